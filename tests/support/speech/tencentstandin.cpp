/*
 * Plays the server side of one recognition session per connection index. The upgrade is judged by
 * its path alone; the signed query is checked once the websocket is open, and the outcome decides
 * between an error with a close and a greeting followed by the base class's script. Connections
 * that fail are remembered in m_rejected, which the text and audio handlers consult before they
 * act. Credentials must be set before a client connects, since the path and signature checks
 * compare against them.
 */
#include "tencentstandin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

#include <algorithm>

TencentStandin::TencentStandin(QObject* parent)
    : ScriptedSpeechServer(parent)
{
}

void TencentStandin::setCredentials(const QString& appId, const QString& secretId, const QString& secretKey)
{
    m_appId = appId;
    m_secretId = secretId;
    m_secretKey = secretKey;
}

QByteArray TencentStandin::refusalBody(const QString& fault) const
{
    return errorReply(4002, fault);
}

// Sets status only when it refuses; an empty result lets the upgrade go on, even with a wrong app
// id, which checkQuery reports later.
QString TencentStandin::checkUpgrade(const StubRequest& upgrade, int* status)
{
    // Only an unknown path is refused before the upgrade; the service answers
    // a bad signature over the websocket.
    if (!upgrade.path.startsWith("/asr/v2/")) {
        *status = 404;
        return QStringLiteral("unknown path");
    }
    return {};
}

// Returns the first problem found, so the order of the checks decides which message a request with
// several faults gets. The signature comes before the single values: a changed timestamp that was
// not signed again is reported as a signature mismatch.
QString TencentStandin::checkQuery(const AsrConnection& c) const
{
    if (c.upgrade.path != "/asr/v2/" + m_appId.toUtf8())
        return QStringLiteral("unknown app id");
    // A copy, so that taking the signature out leaves the connection's own query whole for the
    // later value() calls.
    auto items = c.query;
    QByteArray signature;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].first == "signature") {
            // The signature cannot cover itself, so it is left out of the signed text. takeAt
            // shifts the later items, hence the break straight after it.
            signature = items.takeAt(i).second;
            break;
        }
    }
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray sorted;
    for (const auto& [k, v] : items)
        sorted += (sorted.isEmpty() ? "" : "&") + k + "=" + v;
    // No scheme and no separator: the text starts with the Host header as received, so a port in
    // that header is signed too.
    const QByteArray text = c.upgrade.header("Host") + c.upgrade.path + "?" + sorted;
    const QByteArray expected =
        QMessageAuthenticationCode::hash(text, m_secretKey.toUtf8(), QCryptographicHash::Sha1).toBase64();
    if (signature != expected)
        return QStringLiteral("signature does not match");
    if (c.value("secretid") != m_secretId.toUtf8())
        return QStringLiteral("unknown secretid");
    bool ok = false;
    const qint64 timestamp = c.value("timestamp").toLongLong(&ok);
    // The window reaches both ways and includes its ends: with 300 seconds, a timestamp 300
    // seconds off passes and one 301 off fails.
    if (!ok || qAbs(timestamp - now().toSecsSinceEpoch()) > windowSeconds())
        return QStringLiteral("timestamp outside the clock window");
    // A missing or unreadable expiry counts as 0 and so fails against any current timestamp.
    if (c.value("expired").toLongLong() <= timestamp)
        return QStringLiteral("expired before it was signed");
    // A lone 0 passes, but leading zeros do not: 42 is accepted, 042 is refused.
    static const QRegularExpression nonce(QStringLiteral("^(0|[1-9][0-9]{0,9})$"));
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    if (!nonce.match(QString::fromLatin1(c.value("nonce"))).hasMatch())
        return QStringLiteral("nonce is not a number of at most ten digits");
    if (!uuid.match(QString::fromLatin1(c.value("voice_id"))).hasMatch())
        return QStringLiteral("voice_id is not a UUID");
    if (c.value("engine_model_type").isEmpty() || c.value("voice_format") != "1" || c.value("needvad") != "1")
        return QStringLiteral("engine_model_type, voice_format or needvad missing");
    return {};
}

void TencentStandin::onOpened(int index)
{
    const QString problem = checkQuery(connection(index));
    if (!problem.isEmpty()) {
        // Marked before anything is sent, so messages the client already has on the way are
        // ignored instead of being recorded or answered with a second error.
        m_rejected.insert(index, true);
        fault(index, problem);
        sendText(index, errorReply(4002, problem));
        closeSession(index);
        return;
    }
    // The greeting echoes the client's own voice_id. It goes out before the base class takes over,
    // so scripted replies come after it.
    sendText(index, QJsonDocument(QJsonObject{{QStringLiteral("code"), 0},
                                              {QStringLiteral("message"), QStringLiteral("success")},
                                              {QStringLiteral("voice_id"), QString::fromLatin1(connection(index).value("voice_id"))}})
                        .toJson(QJsonDocument::Compact));
    ScriptedSpeechServer::onOpened(index);
}

void TencentStandin::onText(int index, const QString& message)
{
    if (m_rejected.value(index))
        return;
    const QJsonObject end = QJsonDocument::fromJson(message.toUtf8()).object();
    // Text that is not a JSON object parses to an empty one, has no type and ends up here as well.
    if (end.value(QLatin1String("type")).toString() != QLatin1String("end")) {
        fault(index, QStringLiteral("unknown text message"));
        sendText(index, errorReply(4008, QStringLiteral("unknown message")));
        closeSession(index);
        return;
    }
    recordEnd(index);
}

void TencentStandin::onBinary(int index, const QByteArray& message)
{
    // value() gives false for an index that was never inserted, so only refused connections lose
    // their audio.
    if (!m_rejected.value(index))
        recordAudio(index, message);
}

void TencentStandin::sendFinal(int index)
{
    sendText(index, finalReply());
}

// Times are made up from the index so that sentences follow each other without overlap: index 0
// covers 0 to 1000, index 1 covers 2000 to 3000. The voice_id is a constant, as a static method
// has no connection to take it from.
QByteArray TencentStandin::resultReply(const QString& text, int sliceType, int index)
{
    const QJsonObject result{{QStringLiteral("slice_type"), sliceType},
                             {QStringLiteral("index"), index},
                             {QStringLiteral("start_time"), index * 2000},
                             {QStringLiteral("end_time"), index * 2000 + 1000},
                             {QStringLiteral("voice_text_str"), text},
                             {QStringLiteral("word_size"), 0}};
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0},
                                     {QStringLiteral("message"), QStringLiteral("success")},
                                     {QStringLiteral("voice_id"), QStringLiteral("standin")},
                                     {QStringLiteral("result"), result}})
        .toJson(QJsonDocument::Compact);
}

// Carries final instead of a result, so it adds no text to the session.
QByteArray TencentStandin::finalReply()
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0},
                                     {QStringLiteral("message"), QStringLiteral("success")},
                                     {QStringLiteral("voice_id"), QStringLiteral("standin")},
                                     {QStringLiteral("final"), 1}})
        .toJson(QJsonDocument::Compact);
}

QByteArray TencentStandin::errorReply(int code, const QString& message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}})
        .toJson(QJsonDocument::Compact);
}
