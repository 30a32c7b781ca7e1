/*
 * Gathers what one recognition request needs, stopping at the first thing missing, and posts it:
 * performOCR takes the key and image path stored in the base class and the address from the
 * deployment settings. An early stop goes through failUnsent, so the caller still gets an answer
 * under its request id; the reply itself is handled in the base class.
 */
#include "core/ocr/microsoftocr.h"

#include "core/setting/deploysettings.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QUrl>

MicrosoftOCR::MicrosoftOCR(QObject* parent)
    : OcrClient(FailureLog::ReplyBody, parent)
{
}

QString MicrosoftOCR::endpoint()
{
    return DeploySettings::value(QStringLiteral("azureVisionEndpoint"),
                                 QStringLiteral("https://southeastasia.api.cognitive.microsoft.com"));
}

QUrl MicrosoftOCR::requestUrl(const QString& endpoint)
{
    QString base = endpoint;
    // A base ending in "//" loses both slashes, so the join with the path below has exactly one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/vision/v3.2/ocr"));
}

void MicrosoftOCR::performOCR(quint64 requestId)
{
    if (m_apiKey.isEmpty() || m_imagePath.isEmpty()) {
        qWarning() << "App info or image file path is not set.";
        // When key and image path are both missing, the user gets the message about the image.
        failUnsent(requestId, m_imagePath.isEmpty());
        return;
    }
    const QString base = endpoint();
    if (base.isEmpty()) {
        qWarning() << "OCR endpoint is not set.";
        failUnsent(requestId, false);
        return;
    }
    QByteArray image;
    if (!readImage(image, "Failed to open image file: ")) {
        failUnsent(requestId, true);
        return;
    }

    QNetworkRequest request = secureRequest(requestUrl(base));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    request.setRawHeader("Ocp-Apim-Subscription-Key", m_apiKey.toLatin1());
    request.setRawHeader("Method", "POST");
    post(request, image, requestId);
}
