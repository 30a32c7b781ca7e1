#pragma once
// Printed text recognition through Azure Computer Vision OCR (version 3.2):
// the raw image bytes are the body, the subscription key a header.
#include "core/ocr/ocrclient.h"

class MicrosoftOCR : public OcrClient {
    Q_OBJECT
public:
    explicit MicrosoftOCR(QObject* parent = nullptr);

    // Sends nothing (a warning and ocrFailed instead) while the key, the
    // image path or the endpoint is missing, or the image cannot be read.
    void performOCR(quint64 requestId = 0);

    // deploy.ini "azureVisionEndpoint" ("https://" + resource host), read at each call.
    static QString endpoint();
    static QUrl requestUrl(const QString& endpoint);
};
