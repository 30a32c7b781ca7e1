/*
 * Plays the server side of a signed dictation session on top of ScriptedSpeechServer.
 * checkUpgrade() verifies the signed query and notes which app id the key belongs to; the first
 * frame must then name that same app id. Text and binary messages both end in onFrame(), which
 * checks each frame and hands its audio or the end to the base class, where the scripts run.
 * Violations are either noted as faults or, through reject(), also answered with an error and a
 * close.
 */
#include "iflytekstandin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

IFlytekStandin::IFlytekStandin(QObject* parent)
    : ScriptedSpeechServer(parent)
{
}

// Only the accepted keys change; sessions already upgraded keep the app id noted for them.
void IFlytekStandin::setCredentials(const QString& appId, const QString& apiKey, const QString& apiSecret)
{
    m_credentials.clear();
    addCredentials(appId, apiKey, apiSecret);
}

void IFlytekStandin::addCredentials(const QString& appId, const QString& apiKey, const QString& apiSecret)
{
    m_credentials.insert(apiKey, {appId, apiSecret});
}

QByteArray IFlytekStandin::refusalBody(const QString& fault) const
{
    return QJsonDocument(QJsonObject{{QStringLiteral("message"), fault}}).toJson(QJsonDocument::Compact);
}

// Returns an empty string to accept, or the fault text to refuse. Past the path check the status
// is 401 unless a date check sets 403, so the order of checks decides which status a request with
// several faults gets.
QString IFlytekStandin::checkUpgrade(const StubRequest& upgrade, int* status)
{
    if (upgrade.path != "/v2/iat") {
        *status = 404;
        return QStringLiteral("unknown path");
    }
    // Values are percent-decoded with "+" kept, as the Base64 authorization needs. If an item is
    // repeated, the last one counts.
    const auto query = splitQuery(upgrade.rawQuery);
    QByteArray authorization, date, host;
    for (const auto& [k, v] : query) {
        if (k == "authorization") authorization = v;
        else if (k == "date") date = v;
        else if (k == "host") host = v;
    }
    *status = 401;
    const QByteArray expectedHost = "wss://" + upgrade.header("Host") + "/v2/iat";
    if (host != expectedHost)
        return QStringLiteral("host does not name this service");
    // The C locale reads the English day and month names whatever locale the test runs under.
    const QDateTime signedAt = QLocale::c().toDateTime(QString::fromLatin1(date),
                                                        QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!signedAt.isValid()) {
        *status = 403;
        return QStringLiteral("a valid date is required");
    }
    // The pattern treats GMT as literal text, so the parsed time counts as local. Changing the
    // spec keeps the digits and only relabels them: 10:00:00 stays 10:00:00, now in UTC, instead
    // of being shifted by the machine's offset.
    QDateTime utc = signedAt;
    utc.setTimeSpec(Qt::UTC);
    // The limit itself passes, early or late: with the default window of 300 seconds, 300 is
    // accepted and 301 refused.
    if (qAbs(utc.secsTo(now())) > windowSeconds()) {
        *status = 403;
        return QStringLiteral("date outside the clock window");
    }
    // api_key="..", algorithm="..", headers="..", signature=".."
    const QString text = QString::fromLatin1(QByteArray::fromBase64(authorization));
    // Values run to the next quote, so the "=", "+" and "/" of a Base64 signature stay intact.
    static const QRegularExpression field(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    QHash<QString, QString> fields;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        fields.insert(m.captured(1), m.captured(2));
    }
    const QString apiKey = fields.value(QStringLiteral("api_key"));
    if (!m_credentials.contains(apiKey))
        return QStringLiteral("unknown api key");
    // The lookup follows the contains() check because operator[] would insert an empty entry for
    // an unknown key.
    const Credentials& credentials = m_credentials[apiKey];
    if (fields.value(QStringLiteral("algorithm")) != QLatin1String("hmac-sha256")
        || fields.value(QStringLiteral("headers")) != QLatin1String("host date request-line"))
        return QStringLiteral("unsupported signature form");
    // The signed text must match the client's byte for byte: three lines joined by "\n", none
    // after the last, with host and date exactly as they arrived in the query.
    const QByteArray signedText = "host: " + host + "\ndate: " + date + "\nGET /v2/iat HTTP/1.1";
    const QByteArray expected = QMessageAuthenticationCode::hash(signedText, credentials.apiSecret.toUtf8(),
                                                                 QCryptographicHash::Sha256)
                                    .toBase64();
    if (fields.value(QStringLiteral("signature")).toLatin1() != expected)
        return QStringLiteral("HMAC signature does not match");
    // No connection index exists yet during the upgrade, so the peer's port links this key to the
    // first frame. A port used again simply overwrites its entry.
    m_appIdByPeer.insert(upgrade.peerPort, credentials.appId);
    return {};
}

void IFlytekStandin::onText(int index, const QString& message)
{
    onFrame(index, message.toUtf8());
}

void IFlytekStandin::onBinary(int index, const QByteArray& message)
{
    onFrame(index, message);
}

// The error goes out before the close, as nothing can be sent after it. If the socket is already
// gone, only the fault remains.
void IFlytekStandin::reject(int index, int code, const QString& why)
{
    fault(index, why);
    sendText(index, errorReply(code, why));
    closeSession(index);
}

void IFlytekStandin::onFrame(int index, const QByteArray& message)
{
    AsrConnection& c = connection(index);
    // Text that is not a JSON object parses to an empty one, which the check below rejects.
    const QJsonObject frame = QJsonDocument::fromJson(message).object();
    const QJsonObject data = frame.value(QLatin1String("data")).toObject();
    if (frame.isEmpty() || !data.value(QLatin1String("status")).isDouble())
        return reject(index, 10160, QStringLiteral("frame is not JSON with data.status"));
    const int status = data.value(QLatin1String("status")).toInt();
    if (c.ended)
        return reject(index, 10160, QStringLiteral("frame after the last frame"));
    // Status 0 must come first and only once. A first frame with 1 gives true != false and is
    // rejected, as is a second 0; 1 after 0 gives false != false and passes.
    if (c.statuses.isEmpty() != (status == 0))
        return reject(index, 10160, QStringLiteral("status %1 out of order").arg(status));
    if (status < 0 || status > 2)
        return reject(index, 10160, QStringLiteral("unknown status"));
    c.statuses.append(status);
    if (status == 0) {
        // Stored before the checks, so a test can also read what a rejected first frame carried.
        m_appIds.insert(index, frame.value(QLatin1String("common")).toObject().value(QLatin1String("app_id")).toString());
        m_business.insert(index, frame.value(QLatin1String("business")).toObject());
        if (m_appIds.value(index) != m_appIdByPeer.value(c.upgrade.peerPort))
            return reject(index, 10313, QStringLiteral("invalid app id"));
        const QJsonObject b = m_business.value(index);
        for (const char* key : {"language", "domain", "accent"})
            if (!b.value(QLatin1String(key)).isString())
                return reject(index, 10106, QStringLiteral("business.%1 missing").arg(QLatin1String(key)));
    } else if (frame.contains(QLatin1String("common")) || frame.contains(QLatin1String("business"))) {
        // Only noted: the frame is still processed and the session goes on.
        fault(index, QStringLiteral("common or business after the first frame"));
    }
    // Applies to the last frame too, even though it should carry no audio.
    if (data.value(QLatin1String("format")).toString() != QLatin1String("audio/L16;rate=16000")
        || data.value(QLatin1String("encoding")).toString() != QLatin1String("raw"))
        return reject(index, 10106, QStringLiteral("unsupported audio format"));
    const QByteArray audio = QByteArray::fromBase64(data.value(QLatin1String("audio")).toString().toLatin1());
    if (status == 2) {
        // Audio here is a fault and is not collected, but the end still counts and gets its reply.
        if (!audio.isEmpty())
            fault(index, QStringLiteral("audio in the last frame"));
        recordEnd(index);
        return;
    }
    if (audio.isEmpty())
        return reject(index, 10160, QStringLiteral("audio frame without audio"));
    recordAudio(index, audio);
}

void IFlytekStandin::sendFinal(int index)
{
    // An empty text leaves "ws" an empty array, so the client gets a closing result without words.
    sendText(index, piece(1, QString(), true, 2));
}

QByteArray IFlytekStandin::piece(unsigned sn, const QString& text, bool last, int status,
                                 const QString& pgs, QList<int> rg)
{
    QJsonArray ws;
    if (!text.isEmpty()) {
        ws.append(QJsonObject{{QStringLiteral("bg"), 0},
                              {QStringLiteral("cw"), QJsonArray{QJsonObject{{QStringLiteral("sc"), 0},
                                                                            {QStringLiteral("w"), text}}}}});
    }
    QJsonObject result{{QStringLiteral("sn"), int(sn)}, {QStringLiteral("ls"), last},
                       {QStringLiteral("bg"), 0}, {QStringLiteral("ed"), 0}, {QStringLiteral("ws"), ws}};
    // "pgs" and "rg" are left out unless given; with "rpl" and {1, 2} the result gains "pgs":"rpl"
    // and "rg":[1,2].
    if (!pgs.isEmpty())
        result.insert(QStringLiteral("pgs"), pgs);
    if (!rg.isEmpty()) {
        QJsonArray range;
        for (int v : rg)
            range.append(v);
        result.insert(QStringLiteral("rg"), range);
    }
    const QJsonObject reply{
        {QStringLiteral("code"), 0},
        {QStringLiteral("message"), QStringLiteral("success")},
        {QStringLiteral("sid"), QStringLiteral("iat000000@standin")},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("result"), result}}},
    };
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QByteArray IFlytekStandin::errorReply(int code, const QString& message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), code},
                                     {QStringLiteral("message"), message},
                                     {QStringLiteral("sid"), QStringLiteral("iat000000@standin")}})
        .toJson(QJsonDocument::Compact);
}
