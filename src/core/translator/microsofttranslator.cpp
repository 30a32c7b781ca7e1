/*
 * Posts each text to the Azure Translator and turns the reply into a translation or an error.
 * translate builds the address, headers and body, posts them through the object's one network
 * manager and tags the reply with the request id. finishedSlot, which serves every reply of that
 * manager, reads the id back and hands a successful body to analysisMTFromNet. The object keeps
 * nothing about a single call, so requests may overlap and finish in another order than they were
 * sent.
 */
#include "core/translator/microsofttranslator.h"

#include "core/setting/deploysettings.h"
#include "core/translator/translationreply.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// The id of the request a reply answers travels on the reply itself.
const char kRequestIdProperty[] = "zymRequestId";
}

MicrosoftTranslator::MicrosoftTranslator(const QString& appId, const QString& key,
                                         const QString& secret, QObject* parent)
    : QObject(parent)
    , m_appId(appId)
    , m_key(key)
    , m_secret(secret)
    , m_manager(new QNetworkAccessManager(this))
{
    // One connection covers all replies of this manager, so translate connects nothing per
    // request. The slot receives only the reply, which is why the id has to be stored on it.
    connect(m_manager, &QNetworkAccessManager::finished, this, &MicrosoftTranslator::finishedSlot);
}

void MicrosoftTranslator::setAppInfo(const QString& appId, const QString& key, const QString& secret)
{
    m_appId = appId;
    m_key = key;
    m_secret = secret;
}

QString MicrosoftTranslator::host()
{
    return DeploySettings::value(QStringLiteral("azureTranslatorHost"),
                                 QStringLiteral("api.cognitive.microsofttranslator.com"));
}

QString MicrosoftTranslator::region()
{
    return DeploySettings::value(QStringLiteral("azureTranslatorRegion"), QStringLiteral("southeastasia"));
}

// "zh-Hans" passes through unchanged, while "a&b" becomes "a%26b". The encoded form is pure ASCII,
// so reading it as Latin-1 loses nothing.
QUrl MicrosoftTranslator::requestUrl(const QString& host, const QString& to)
{
    // The language code is a query value: "&", "#" or spaces in it must not
    // add parameters or cut the address.
    return QUrl(QStringLiteral("https://") + host + QStringLiteral("/translate?api-version=3.0&to=")
                + QString::fromLatin1(QUrl::toPercentEncoding(to)));
}

QByteArray MicrosoftTranslator::requestBody(const QString& text)
{
    // The service takes an array of texts; "Hi" is sent as an array holding the single object
    // {"Text": "Hi"}. analysisMTFromNet relies on this when it reads only the first element of the
    // answer.
    return QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("Text"), text}}}).toJson(QJsonDocument::Indented);
}

void MicrosoftTranslator::translate(const QString& text, const QString& from, const QString& to, quint64 requestId)
{
    Q_UNUSED(from)
    const QUrl url = requestUrl(host(), to);
    QNetworkRequest request(url);
    request.setRawHeader("Method", "POST");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=UTF-8"));
    request.setRawHeader("Accept", "application/json,version=1.0");
    request.setRawHeader("Ocp-Apim-Subscription-Region", region().toLatin1());
    request.setRawHeader("Ocp-Apim-Subscription-Key", m_key.toLatin1());
    qDebug() << "wr url:" << url.toString();
    QNetworkReply* reply = m_manager->post(request, requestBody(text));
    // The reply reports its end through the event loop, so the id is in place before finishedSlot
    // looks for it.
    reply->setProperty(kRequestIdProperty, requestId);
}

void MicrosoftTranslator::finishedSlot(QNetworkReply* reply)
{
    // Deletion waits until control is back in the event loop, so the reply stays readable below
    // and the early return needs no cleanup of its own.
    reply->deleteLater();
    const quint64 requestId = reply->property(kRequestIdProperty).toULongLong();
    const QByteArray body = reply->readAll();
    // The body has been read before this test because a failed reply's body becomes part of the
    // error text.
    if (reply->error() != QNetworkReply::NoError) {
        // Header names only: values may echo request details.
        qWarning().noquote() << "(" + QString::fromLatin1(reply->rawHeaderList().join(", ")) + ")";
        qWarning() << QString::fromUtf8(body);
        qWarning() << "finishedSlot errors here";
        qWarning().noquote() << QString::asprintf("found error status code .... code: %d\n", int(reply->error()));
        qWarning() << "Failed:" << reply->errorString();
        const QString error = QStringLiteral("Translation failed: ") + QString::fromUtf8(body);
        emit errorOccurred(error);
        emit errorOccurredFor(requestId, error);
        return;
    }
    // A body without a translation gives an empty text here, and that is still announced as
    // finished, not as an error.
    const QString result = analysisMTFromNet(body);
    emit translationFinished(result);
    emit translationFinishedFor(requestId, result);
}

QString MicrosoftTranslator::analysisMTFromNet(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "json error!";
        return {};
    }
    // Azure answers with an array at the top level, so an object holding "data" marks the iFlytek
    // shape. An object without "data" goes on to the code below and ends as an empty text.
    if (doc.isObject() && doc.object().contains(QStringLiteral("data")))
        return iflytekTranslation(doc.object());
    QString result;
    // No level needs a check: Qt gives an empty array or object for a missing or mistyped one, so
    // the loop then runs zero times.
    const QJsonArray translations =
        doc.array().at(0).toObject().value(QStringLiteral("translations")).toArray();
    // Texts are joined without a separator: translations with the texts "Hallo" and "Welt" give
    // "HalloWelt". Entries that are not objects add nothing to the result.
    for (const QJsonValue& item : translations) {
        if (item.isObject()) {
            const QString text = item.toObject().value(QStringLiteral("text")).toString();
            result += text;
            qDebug() << "Text:" << text;
        } else if (!item.isArray()) {
            qDebug() << "Value:" << item.toVariant().toString();
        }
    }
    qDebug() << "MachineTrans::analysisMTFromNet" << result;
    return result;
}
