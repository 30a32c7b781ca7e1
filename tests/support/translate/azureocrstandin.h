#pragma once
// Azure Computer Vision OCR 3.2 ("POST /vision/v3.2/ocr"). Checks the
// subscription key, the octet-stream content type and a raw image body.
// Refusals carry {"error": {"code", "message"}} with 401, 415 or 400.
// Default answer: the configured text, one word per entry, in one region and
// one line.
#include "cloudstandin.h"

class AzureOcrStandIn : public CloudStandIn {
public:
    explicit AzureOcrStandIn(const StandInCredentials& credentials,
                             const QString& recognisedText = QStringLiteral("Zym stand-in text"))
        : CloudStandIn(credentials), m_text(recognisedText) {}

    QByteArray path() const override { return "/vision/v3.2/ocr"; }

    // A reply of regions, each a list of lines, each a list of words.
    static StubReply regionsReply(const QList<QList<QStringList>>& regions);

protected:
    Checker checker() const override;
    Answerer defaultAnswerer() const override;

private:
    QString m_text;
};
