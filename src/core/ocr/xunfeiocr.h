#pragma once
// Document text recognition through iFlytek's "hh_ocr_recognize_doc"
// service: the image goes Base64 in a JSON body, the signature in the query.
#include "core/ocr/ocrclient.h"
#include "utils/requestsigning.h"

class XunfeiOCR : public OcrClient {
    Q_OBJECT
public:
    explicit XunfeiOCR(QObject* parent = nullptr);

    // Sends nothing (a warning and ocrFailed instead) while a credential, the
    // image path or the host is missing, or the image cannot be read.
    void performOCR(quint64 requestId = 0);

    void setClock(RequestSigning::UtcClock clock);

    // deploy.ini "xfyunOcrHost", read at each call.
    static QString host();
    // The signed address; "+", "/" and "=" of the Base64 authorization stay
    // as they are, the spaces of the date become %20.
    static QUrl signedUrl(const QString& host, const QString& date, const QString& apiKey,
                          const QString& apiSecret);
    static QByteArray requestBody(const QString& appId, const QByteArray& image);

private:
    RequestSigning::UtcClock m_clock;
};
