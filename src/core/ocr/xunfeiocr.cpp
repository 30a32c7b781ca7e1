/*
 * Builds a request whose address proves knowledge of the secret without containing it. performOCR
 * checks the settings, reads the image, takes the time from the clock, and passes host, date and
 * keys to signedUrl, while requestBody wraps the image in JSON. The same host, date and path must
 * go into both the signed text and the address, since the signature covers exactly these. Sending
 * and the reply are left to the base class.
 */
#include "core/ocr/xunfeiocr.h"

#include "core/setting/deploysettings.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// Used for the signed request line and for the address, so that the two cannot drift apart.
const char kPath[] = "/v1/private/hh_ocr_recognize_doc";
}

XunfeiOCR::XunfeiOCR(QObject* parent)
    : OcrClient(FailureLog::ErrorText, parent)
    , m_clock(RequestSigning::systemClock())
{
}

void XunfeiOCR::setClock(RequestSigning::UtcClock clock)
{
    // An empty clock falls back to the system's, so performOCR can call m_clock without a test.
    m_clock = clock ? std::move(clock) : RequestSigning::systemClock();
}

QString XunfeiOCR::host()
{
    return DeploySettings::value(QStringLiteral("xfyunOcrHost"), QStringLiteral("api.xf-yun.com"));
}

QUrl XunfeiOCR::signedUrl(const QString& host, const QString& date, const QString& apiKey,
                          const QString& apiSecret)
{
    // Three lines in a fixed form: host, date, request line, with a newline between them and none
    // at the end. The order matches the headers list in the authorization below, and the method
    // matches the POST that performOCR sends; a change to one needs the same change in the other.
    const QByteArray toSign = "host: " + host.toUtf8() + "\n" + "date: " + date.toUtf8() + "\n"
        + "POST " + kPath + " HTTP/1.1";
    const QByteArray signature = RequestSigning::hmacSha256Base64(apiSecret.toLatin1(), toSign);
    const QByteArray authorization = "api_key=\"" + apiKey.toUtf8()
        + "\", algorithm=\"hmac-sha256\", headers=\"host date request-line\", signature=\""
        + signature + "\"";
    // The authorization is Base64 a second time as a whole, although the signature inside it
    // already is, because its quotes, commas and spaces would not fit a query as they stand. Host
    // and date follow in plain form as the values the signature was made from.
    const QString text = QStringLiteral("https://") + host + QLatin1String(kPath)
        + QStringLiteral("?authorization=") + QString::fromLatin1(authorization.toBase64())
        + QStringLiteral("&host=") + host + QStringLiteral("&date=") + date;
    return QUrl(text, QUrl::TolerantMode);
}

QByteArray XunfeiOCR::requestBody(const QString& appId, const QByteArray& image)
{
    const QJsonObject result{
        {QStringLiteral("encoding"), QStringLiteral("utf8")},
        {QStringLiteral("compress"), QStringLiteral("raw")},
        {QStringLiteral("format"), QStringLiteral("json")},
    };
    // The image is declared as PNG whatever its bytes are, so the caller has to supply a PNG file.
    // The result object above asks for uncompressed UTF-8 JSON, which is what the reply parser
    // decodes from the payload.
    const QJsonObject body{
        {QStringLiteral("header"), QJsonObject{{QStringLiteral("app_id"), appId}, {QStringLiteral("status"), 3}}},
        {QStringLiteral("parameter"),
         QJsonObject{{QStringLiteral("hh_ocr_recognize_doc"),
                      QJsonObject{{QStringLiteral("recognizeDocumentRes"), result}}}}},
        {QStringLiteral("payload"),
         QJsonObject{{QStringLiteral("image"),
                      QJsonObject{{QStringLiteral("encoding"), QStringLiteral("png")},
                                  {QStringLiteral("image"), QString::fromLatin1(image.toBase64())},
                                  {QStringLiteral("status"), 3}}}}},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

void XunfeiOCR::performOCR(quint64 requestId)
{
    // The log line is the same for all four values, but the user's message differs: an empty image
    // path gives the screenshot message, even if credentials are missing too.
    if (m_appId.isEmpty() || m_apiKey.isEmpty() || m_apiSecret.isEmpty() || m_imagePath.isEmpty()) {
        qWarning() << "App info or image file path is not set.";
        failUnsent(requestId, m_imagePath.isEmpty());
        return;
    }
    const QString serviceHost = host();
    if (serviceHost.isEmpty()) {
        qWarning() << "OCR host is not set.";
        failUnsent(requestId, false);
        return;
    }
    QByteArray image;
    if (!readImage(image, "Failed to open image file:")) {
        failUnsent(requestId, true);
        return;
    }

    // Taken once, after the file has been read, and kept as text: a second call to the clock could
    // give another second and a date that differs from the signed one.
    const QString date = RequestSigning::httpDate(m_clock());
    qDebug() << "XunFeiTranslator: date" << date;
    QNetworkRequest request = secureRequest(signedUrl(serviceHost, date, m_apiKey, m_apiSecret));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json,version=1.0");
    request.setRawHeader("Method", "POST");
    post(request, requestBody(m_appId, image), requestId);
}
