/*
 * Sends signed translation requests to the iFlytek service and reports each reply as a translation
 * or an error. translate fixes host, date and body first, digests the body, signs a text made of
 * these parts, and then sends the same values as headers. The order matters, because the signature
 * depends on the digest and the digest on the finished body. onReplyFinished sorts the outcome and
 * passes it to finish or fail, which emit each answer both with and without the request id.
 */
#include "core/translator/xunfeitranslator.h"

#include "core/setting/deploysettings.h"
#include "core/translator/translationreply.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// Used for the address and for the signed request line, so the two stay equal when the path
// changes.
const char kPath[] = "/v2/ots";
}

XunFeiTranslator::XunFeiTranslator(const QString& appId, const QString& apiKey,
                                   const QString& apiSecret, QObject* parent)
    : QObject(parent)
    , m_appId(appId)
    , m_apiKey(apiKey)
    , m_apiSecret(apiSecret)
    , m_manager(new QNetworkAccessManager(this))
    , m_clock(RequestSigning::systemClock())
{
}

void XunFeiTranslator::setAppInfo(const QString& appId, const QString& apiKey, const QString& apiSecret)
{
    m_appId = appId;
    m_apiKey = apiKey;
    m_apiSecret = apiSecret;
}

// An empty clock brings back the system clock, so translate can call m_clock without testing it
// first.
void XunFeiTranslator::setClock(RequestSigning::UtcClock clock)
{
    m_clock = clock ? std::move(clock) : RequestSigning::systemClock();
}

QString XunFeiTranslator::host()
{
    return DeploySettings::value(QStringLiteral("xfyunTranslateHost"), QStringLiteral("ntrans.xfyun.cn"));
}

// The text travels as Base64 of its UTF-8 bytes: "Hi" becomes "SGk=". Base64 is ASCII, so the
// Latin-1 conversion changes nothing.
QByteArray XunFeiTranslator::requestBody(const QString& appId, const QString& text,
                                         const QString& from, const QString& to)
{
    const QJsonObject body{
        {QStringLiteral("common"), QJsonObject{{QStringLiteral("app_id"), appId}}},
        {QStringLiteral("business"), QJsonObject{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}}},
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("text"), QString::fromLatin1(text.toUtf8().toBase64())}}},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

// Lines are separated by a single "\n" and the last one, the digest, has none after it. The
// signature covers these exact bytes, so a change in spacing, case or order gives a different
// signature.
QByteArray XunFeiTranslator::signatureText(const QString& host, const QString& date, const QByteArray& digest)
{
    return "host: " + host.toUtf8() + "\n" + "date: " + date.toUtf8() + "\n"
        + "POST " + kPath + " HTTP/1.1\n" + "digest: " + digest;
}

// The "headers" list names the signed parts in the order in which signatureText writes them;
// change both together. The signature is inserted as given and must already be Base64.
QByteArray XunFeiTranslator::authorization(const QString& apiKey, const QByteArray& signature)
{
    return "api_key=\"" + apiKey.toUtf8() + "\", algorithm=\"hmac-sha256\", "
        + "headers=\"host date request-line digest\", signature=\"" + signature + "\"";
}

void XunFeiTranslator::translate(const QString& text, const QString& from, const QString& to, quint64 requestId)
{
    // Read once per request, so that the address, the signed text and the Host header agree even
    // if the setting changes between calls.
    const QString serviceHost = host();
    const QUrl url(QStringLiteral("https://%1%2").arg(serviceHost, QLatin1String(kPath)));
    // The clock is also asked only once: a second reading could fall into the next second, and the
    // Date header would then differ from the signed date.
    const QString date = RequestSigning::httpDate(m_clock());
    qDebug() << "XunFeiTranslator: date" << date;

    // These bytes are both digested and posted. Any change to the body after this point would make
    // the Digest header, and with it the signature, wrong.
    const QByteArray body = requestBody(m_appId, text, from, to);
    const QByteArray digest = RequestSigning::sha256Digest(body);
    const QByteArray toSign = signatureText(serviceHost, date, digest);
    qDebug() << "signature_org:" << toSign;
    const QByteArray signature = RequestSigning::hmacSha256Base64(m_apiSecret.toLatin1(), toSign);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json,version=1.0");
    request.setRawHeader("Date", date.toLatin1());
    request.setRawHeader("Method", "POST");
    request.setRawHeader("Host", serviceHost.toUtf8());
    request.setRawHeader("Digest", digest);
    request.setRawHeader("Authorization", authorization(m_apiKey, signature));
    qDebug() << "XunFeiTranslator:" << url.toString();

    QNetworkReply* reply = m_manager->post(request, body);
    // The lambda carries the id to the handler, so nothing has to be stored on the reply. With
    // this object as context, the connection ends when the translator is destroyed and the lambda
    // cannot run on a dead object.
    connect(reply, &QNetworkReply::finished, this, [this, reply, requestId] { onReplyFinished(reply, requestId); });
}

void XunFeiTranslator::finish(quint64 requestId, const QString& result)
{
    emit translationFinished(result);
    emit translationFinishedFor(requestId, result);
}

// The counterpart of finish: every failure leaves through here, so both error signals carry the
// same text. A receiver connected to both hears of each failure twice.
void XunFeiTranslator::fail(quint64 requestId, const QString& error)
{
    emit errorOccurred(error);
    emit errorOccurredFor(requestId, error);
}

void XunFeiTranslator::onReplyFinished(QNetworkReply* reply, quint64 requestId)
{
    // Only schedules the deletion, so the reply can still be read in the rest of this function.
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    // Qt also reports HTTP error statuses such as 401 here, so a refused request ends in this
    // branch with the service's answer in the error text.
    if (reply->error() != QNetworkReply::NoError) {
        fail(requestId, QStringLiteral("Server error: ") + QString::fromUtf8(body));
        return;
    }
    qDebug() << "XunFeiTranslator000:" << QString::fromUtf8(body);
    // A body that is no JSON object reads as one without "data" or "message".
    const QJsonObject top = QJsonDocument::fromJson(body).object();
    // The presence of "data" alone decides success. If it lacks the inner text, an empty
    // translation is reported as finished.
    if (top.contains(QStringLiteral("data"))) {
        finish(requestId, iflytekTranslation(top));
        return;
    }
    // A body of {"message": "busy"} gives "Result error: busy"; without a message, only the prefix
    // remains.
    fail(requestId, QStringLiteral("Result error: ") + top.value(QStringLiteral("message")).toString());
}
