#pragma once
// iFlytek document OCR ("POST /v1/private/hh_ocr_recognize_doc"), signed in
// the query. Checks, as the service does: authorization, host and date taken
// from the query as received ("+" kept, not read as a space), the
// authorization's Base64 decoded and its HMAC signature rebuilt over host,
// date and the request line, the host against the Host header, the date
// within five minutes, and the body (app_id, the recognizeDocumentRes
// parameters, a PNG image in Base64). Refusals: 401/403 with a "message" for
// the signature, a 200 reply with a non-zero header code for a bad body.
// Default answer: the configured text as whole_text.
#include "cloudstandin.h"

class XfyunOcrStandIn : public CloudStandIn {
public:
    explicit XfyunOcrStandIn(const StandInCredentials& credentials,
                             const QString& recognisedText = QStringLiteral("Zym stand-in text"))
        : CloudStandIn(credentials), m_text(recognisedText) {}

    QByteArray path() const override { return "/v1/private/hh_ocr_recognize_doc"; }

    // A success reply whose payload text is the Base64 of decodedText.
    static StubReply successReply(const QByteArray& decodedText);
    // A success reply whose decoded text is {"whole_text": text}.
    static StubReply wholeTextReply(const QString& text);
    // A reply whose header carries code and message.
    static StubReply headerReply(int code, const QString& message);

protected:
    Checker checker() const override;
    Answerer defaultAnswerer() const override;

private:
    QString m_text;
};
