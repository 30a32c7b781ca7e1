/*
 * Streams PCM to the service and turns its JSON replies into asrResult signals. The caller hands
 * in a socket with setWebSocket, then recognitionStart opens it on a URL from encodeEncrypt, and
 * sendAudio passes audio on while the link is up. recognitionEnd sets m_end, which stops the audio
 * and turns later partial results from Continue into Confirm. onTextMessageReceived keeps the
 * sentences in m_sentences and reports their joined text, until a reply marked final closes the
 * link.
 */
#include "core/speech/tencentcloudspeech.h"

#include "core/setting/deploysettings.h"
#include "core/speech/replycode.h"
#include "core/speech/sharedaudio.h"
#include "core/speech/tencentsignature.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QUrl>
#include <QUuid>
#include <QWebSocket>

#include <cmath>

using Kind = XFYunWebApiDomestic::TVASRResultType;

TencentCloudSpeech::TencentCloudSpeech(QObject* parent)
    : QObject(parent)
{
    // The setters skip empty values, so a setting that reads empty leaves its field as it was.
    setAppId(DeploySettings::value(QStringLiteral("tencentAsrAppId")));
    setSecretId(DeploySettings::value(QStringLiteral("tencentAsrSecretId")));
    setSecretKey(DeploySettings::value(QStringLiteral("tencentAsrSecretKey")));
}

QWebSocket* TencentCloudSpeech::webSocket() const
{
    return m_socket;
}

void TencentCloudSpeech::setWebSocket(QWebSocket* socket)
{
    // The old socket may live on with its caller, so its signals are cut off first; its replies
    // would otherwise mix into the new recognition.
    if (m_socket)
        m_socket->disconnect(this);
    m_socket = socket;
    if (!socket)
        return;
    connect(socket, &QWebSocket::connected, this, &TencentCloudSpeech::onConnected);
    connect(socket, &QWebSocket::disconnected, this, &TencentCloudSpeech::onDisConnected);
    connect(socket, &QWebSocket::textMessageReceived, this, &TencentCloudSpeech::onTextMessageReceived);
    connect(socket, &QWebSocket::binaryMessageReceived, this, &TencentCloudSpeech::onBinaryMessageReceived);
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &TencentCloudSpeech::onError);
    // setAudioSource sets the flag even for null, so passing null beforehand keeps the shared
    // mouse out.
    if (!m_audioSourceChosen)
        setAudioSource(sharedMouseAudio());
}

void TencentCloudSpeech::setAudioSource(QObject* source)
{
    if (m_audioSource)
        disconnect(m_audioSource, SIGNAL(onAudioData(QByteArray)), this, SLOT(sendAudio(QByteArray)));
    m_audioSource = source;
    m_audioSourceChosen = true;
    // Connected by signal name because the source is known only as a QObject; without that signal
    // connect fails and the source is logged.
    if (source && !connect(source, SIGNAL(onAudioData(QByteArray)), this, SLOT(sendAudio(QByteArray)),
                           Qt::UniqueConnection))
        qWarning() << "audio source has no onAudioData signal";
}

void TencentCloudSpeech::setAppId(const QString& appId)
{
    if (appId.isEmpty())
        return;
    // The "?" is stored with the id so that host path, id and query can simply be strung together:
    // "123" becomes "123?", and "123?" stays.
    m_appId = appId.endsWith(QLatin1Char('?')) ? appId : appId + QLatin1Char('?');
}

void TencentCloudSpeech::setSecretId(const QString& secretId)
{
    if (!secretId.isEmpty())
        m_secretId = secretId;
}

void TencentCloudSpeech::setSecretKey(const QString& secretKey)
{
    if (!secretKey.isEmpty())
        m_secretKey = secretKey;
}

std::string TencentCloudSpeech::hostPath() const
{
    return DeploySettings::value(QStringLiteral("tencentAsrHost"), QStringLiteral("asr.cloud.tencent.com"))
               .toStdString()
        + "/asr/v2/";
}

QString TencentCloudSpeech::encodeEncrypt(const QString& engineModelType)
{
    qDebug() << "TencentCloudSpeech::encodeEncrypt" << ": ";
    const qint64 timestamp = m_clock.utcNow().toSecsSinceEpoch();
    TencentSignature::Query query;
    query["secretid"] = m_secretId.toStdString();
    query["timestamp"] = std::to_string(timestamp);
    // A timestamp of 1700000000 gives 1705184000 here.
    query["expired"] = std::to_string(timestamp + kExpirySeconds);
    query["needvad"] = "1";
    query["nonce"] = std::to_string(m_clock.randomUpTo(kNonceMax));
    query["engine_model_type"] = engineModelType.toStdString();
    query["voice_id"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    query["voice_format"] = "1";

    const std::string text = hostPath() + m_appId.toStdString() + TencentSignature::joinQuery(query);
    const QByteArray signature =
        TencentSignature::encodedSignature(m_secretKey.toUtf8(), QByteArray::fromStdString(text));
    if (signature.isEmpty()) {
        qWarning() << "err";
        return {};
    }
    return QString::fromStdString(text) + QStringLiteral("&signature=") + QString::fromLatin1(signature);
}

void TencentCloudSpeech::recognitionStart(const QString& engineModelType)
{
    if (!m_socket) {
        qWarning() << "TencentCloudSpeech::recognitionStart without a websocket";
        return;
    }
    const QString url = QStringLiteral("wss://") + encodeEncrypt(engineModelType);
    QSslConfiguration tls = m_socket->sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(tls);
    // Strict parsing: the query is already encoded and must arrive unchanged.
    m_socket->open(QUrl(url, QUrl::StrictMode));
    // open only starts the handshake, so these resets are in place before a reply of the new
    // connection can be handled.
    m_end = false;
    m_sentences.clear();
    m_openSentence = 0;
}

void TencentCloudSpeech::recognitionEnd()
{
    // Set before the message goes out: from here sendAudio drops PCM.
    m_end = true;
    if (m_socket)
        m_socket->sendTextMessage(QStringLiteral("{\"type\": \"end\"}"));
}

void TencentCloudSpeech::sendAudio(const QByteArray& pcm)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // The mouse's last reports may still arrive after the key is let go;
    // the service takes no audio after the end message.
    if (m_end) {
        qDebug() << "TencentCloudSpeech: audio after the end message dropped," << pcm.size() << "bytes";
        return;
    }
    m_socket->sendBinaryMessage(pcm);
}

void TencentCloudSpeech::onConnected()
{
    qDebug() << "TencentCloudSpeech::onConnected";
}

void TencentCloudSpeech::onDisConnected()
{
    qDebug() << "TencentCloudSpeech::onDisConnected";
}

void TencentCloudSpeech::onBinaryMessageReceived(const QByteArray& message)
{
    qDebug() << "TencentCloudSpeech::onBinaryMessageReceived" << message.size();
}

void TencentCloudSpeech::onError(QAbstractSocket::SocketError error)
{
    qWarning() << "TencentCloudSpeech::onError" << int(error)
               << (m_socket ? m_socket->errorString() : QString());
}

// The checks run in order: bad JSON and non-objects are dropped, an error code is reported and
// ends the handling, then result and final are read independently, since one reply may carry both.
void TencentCloudSpeech::onTextMessageReceived(const QString& message)
{
    qDebug() << "TencentCloudSpeech::onTextMessageReceived" << message;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "JSON 解析错误:" << error.errorString();
        return;
    }
    if (!doc.isObject()) {
        qWarning() << "recognition reply is not a JSON object; dropped";
        return;
    }
    const QJsonObject reply = doc.object();
    const QString code = replyErrorCode(reply.value(QLatin1String("code")));
    if (!code.isEmpty()) {
        emit asrResult(true, QStringLiteral("error: code=") + code, Kind::Error);
        return;
    }
    const QJsonValue result = reply.value(QLatin1String("result"));
    if (result.isObject()) {
        const QJsonObject sentence = result.toObject();
        const QJsonValue text = sentence.value(QLatin1String("voice_text_str"));
        if (text.isString()) {
            const int index = sentenceIndex(sentence);
            // insert replaces the earlier text under that index: "he" then "hello" at 0 leaves
            // "hello". If an earlier sentence closes late, qMax keeps the open number from going
            // back: with 3 open, closing 1 leaves 3.
            m_sentences.insert(index, text.toString());
            // Slice type 2 closes the sentence; the next one opens after it.
            if (sentence.value(QLatin1String("slice_type")).toDouble() == 2)
                m_openSentence = qMax(m_openSentence, index + 1);
            const QString whole = wholeText();
            emit asrResult(true, whole, m_end ? Kind::Confirm : Kind::Continue);
            emit asrResult(true, whole, Kind::ShowText);
        } else {
            qWarning() << "recognition result without a text; ignored";
        }
    }
    // A missing final reads as 0. The full text goes out once more as Finish, or ShowTextEmpty
    // when no words came in.
    if (reply.value(QLatin1String("final")).toDouble() == 1) {
        if (m_socket)
            m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        const QString whole = wholeText();
        if (whole.isEmpty())
            emit asrResult(true, QString(), Kind::ShowTextEmpty);
        else
            emit asrResult(true, whole, Kind::Finish);
    }
}

// A missing or non-numeric index reads as -1 and falls back to the open sentence, as do 2.5 and
// 1000001. The range is checked before the cast to int.
int TencentCloudSpeech::sentenceIndex(const QJsonObject& result)
{
    const double index = result.value(QLatin1String("index")).toDouble(-1);
    if (index >= 0 && index <= 1000000 && index == std::floor(index))
        return int(index);
    qWarning() << "recognition result without a usable sentence index; taken as the open sentence";
    return m_openSentence;
}

// QMap iterates by ascending key, so sentences join by index whatever order they arrived in, with
// nothing put between them.
QString TencentCloudSpeech::wholeText() const
{
    QString text;
    for (const QString& sentence : m_sentences)
        text += sentence;
    return text;
}
