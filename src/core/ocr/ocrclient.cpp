/*
 * Carries a recognition request from the stored settings to its answer. A subclass builds its
 * request with secureRequest and readImage and hands it to post, which tags the reply with the
 * request id; onOcrFinished later reads that id back and turns the reply into finish or fail.
 * Requests that stop before sending take the same exit through failUnsent. The id lives on the
 * reply and not in the object, so several requests can be under way without mixing up their
 * answers.
 */
#include "core/ocr/ocrclient.h"

#include "core/ocr/ocrreplyparser.h"

#include <QDebug>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace {

// The id of the request a reply answers travels on the reply itself.
const char kRequestIdProperty[] = "zymRequestId";

// Qt's error texts name the address, and a signed address carries its
// authorization in the query.
QString errorTextWithoutQuery(const QNetworkReply* reply)
{
    QString text = reply->errorString();
    const QUrl url = reply->request().url();
    const QString bare = url.toString(QUrl::RemoveQuery);
    // Qt may write the address decoded, for display or fully encoded, so all three spellings are
    // swapped for the one without a query. An empty spelling is skipped because replacing an empty
    // string would insert text between the characters.
    for (const QString& shown : {url.toString(), url.toDisplayString(), url.toString(QUrl::FullyEncoded)})
        if (!shown.isEmpty())
            text.replace(shown, bare);
    // Catches a query that stands in the text apart from its full address, decoded or encoded. The
    // hasQuery test keeps the search strings from being empty for an address without one.
    if (url.hasQuery())
        text.replace(url.query(QUrl::FullyDecoded), QString()).replace(url.query(), QString());
    return text;
}

} // namespace

OcrClient::OcrClient(FailureLog failureLog, QObject* parent)
    : QObject(parent)
    , m_failureLog(failureLog)
    , m_manager(new QNetworkAccessManager(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &OcrClient::onOcrFinished);
}

void OcrClient::setAppInfo(const QString& appId, const QString& apiKey, const QString& apiSecret)
{
    m_appId = appId;
    m_apiKey = apiKey;
    m_apiSecret = apiSecret;
}

void OcrClient::setImageFilePath(const QString& path)
{
    qDebug() << "filePath:" << path;
    m_imagePath = path;
}

QNetworkRequest OcrClient::secureRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    // This is a copy, so the two changes below affect this request alone and keep whatever else
    // the application set as default.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    return request;
}

bool OcrClient::readImage(QByteArray& bytes, const char* failureText) const
{
    QFile file(m_imagePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << failureText << m_imagePath;
        return false;
    }
    bytes = file.readAll();
    // readAll has no failure result of its own: after a read error it returns what it got so far.
    // The error is therefore checked separately, and after false the caller must not use the
    // bytes, which may be partial.
    if (file.error() != QFileDevice::NoError) {
        qWarning() << failureText << m_imagePath << file.errorString();
        return false;
    }
    return true;
}

void OcrClient::post(const QNetworkRequest& request, const QByteArray& body, quint64 requestId)
{
    QNetworkReply* reply = m_manager->post(request, body);
    // The finished signal arrives through the event loop, after this function has returned, so the
    // id is in place before onOcrFinished looks for it.
    reply->setProperty(kRequestIdProperty, requestId);
}

void OcrClient::finish(quint64 requestId, const QString& text)
{
    // Both signals go out for one answer; a receiver connected to both handles it twice.
    emit ocrFinished(text);
    emit ocrFinishedFor(requestId, text);
}

void OcrClient::fail(quint64 requestId, const QString& message)
{
    emit ocrFailed(message);
    emit ocrFailedFor(requestId, message);
}

void OcrClient::failUnsent(quint64 requestId, bool imageUnreadable)
{
    fail(requestId, imageUnreadable ? tr("文字识别失败：无法读取截图") : tr("文字识别失败：识别服务未配置"));
}

void OcrClient::onOcrFinished(QNetworkReply* reply)
{
    // The manager leaves replies to its user to delete. Deletion waits for the event loop, so the
    // reply can still be read below.
    reply->deleteLater();
    const quint64 requestId = reply->property(kRequestIdProperty).toULongLong();
    const QByteArray body = reply->readAll();
    // An HTTP error status counts as an error here too: a 401 for a wrong key is logged and
    // answered with empty text, and its body does not reach the parser.
    if (reply->error() != QNetworkReply::NoError) {
        if (m_failureLog == FailureLog::ErrorText)
            qWarning() << "OCR request failed:" << errorTextWithoutQuery(reply);
        else
            qWarning() << "OCR request failed:" << QString::fromUtf8(body);
        finish(requestId, QString());
        return;
    }
    const OcrReplyParser::Reply parsed = OcrReplyParser::parse(body);
    switch (parsed.outcome) {
    case OcrReplyParser::Reply::Outcome::Text:
        finish(requestId, parsed.text);
        break;
    case OcrReplyParser::Reply::Outcome::Unreadable:
        fail(requestId, tr("文字识别失败：无法读取识别服务的回复"));
        break;
    case OcrReplyParser::Reply::Outcome::ServiceError:
        // The code only: the service's own message may repeat what was sent.
        fail(requestId, tr("文字识别失败：识别服务返回错误码 %1").arg(parsed.serviceCode));
        break;
    }
}
