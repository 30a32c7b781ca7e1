#include "speechstandin.h"

#include "azure/azuremessages.h"
#include "stubwebsocketserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QWebSocket>

// The service's per-connection state.
struct SpeechService::Session {
    int index = 0;
    QSet<QByteArray> endedTurns; // audio for these is too late and dropped
    bool configSeen = false;
    QByteArray requestId;
    bool turnOpen = false;
    qint64 turnStartBytes = 0;
    bool hypothesesSent = false;
    bool servedTurnEnd = false;
    bool servedEarlyPhrase = false;
};

namespace {

QByteArray serviceMessage(const QByteArray& path, const QByteArray& requestId, const QJsonObject& body = {})
{
    QByteArray text = "Path: " + path + "\r\nX-RequestId: " + requestId + "\r\nContent-Type: application/json\r\n\r\n";
    if (!body.isEmpty())
        text += QJsonDocument(body).toJson(QJsonDocument::Compact);
    return text;
}

} // namespace

SpeechService::SpeechService(StubWebSocketServer& server, std::shared_ptr<SpeechStandInRecord> record, QObject* parent)
    : QObject(parent)
    , m_record(std::move(record))
{
    server.routeUpgrades(kPathPrefix, [this](const StubRequest& r) {
        if (m_record->script.refuseStatus) {
            QMutexLocker lock(&m_record->lock);
            ++m_record->refused;
            return StubUpgrade::refuse(m_record->script.refuseStatus, "{\"error\":\"refused\"}");
        }
        if (r.header("Ocp-Apim-Subscription-Key") != m_record->script.expectedKey) {
            QMutexLocker lock(&m_record->lock);
            ++m_record->refused;
            return StubUpgrade::refuse(401, "{\"error\":\"invalid subscription key\"}");
        }
        static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
        if (!hex32.match(QString::fromLatin1(r.header("X-ConnectionId"))).hasMatch()) {
            m_record->addViolation(QStringLiteral("connection id missing or malformed"));
            return StubUpgrade::refuse(400);
        }
        return StubUpgrade::accept();
    });
    QObject::connect(&server, &StubWebSocketServer::sessionStarted, this,
                     [this](QWebSocket* socket, const StubRequest& upgrade) {
                         if (upgrade.path.startsWith(kPathPrefix))
                             onSession(socket, upgrade);
                     });
}

void SpeechService::onSession(QWebSocket* socket, const StubRequest& upgrade)
{
    auto session = std::make_shared<Session>();
    {
        QMutexLocker lock(&m_record->lock);
        SpeechConnection c;
        c.key = upgrade.header("Ocp-Apim-Subscription-Key");
        c.connectionId = upgrade.header("X-ConnectionId");
        c.query = upgrade.rawQuery;
        m_record->connections.append(c);
        session->index = m_record->connections.size() - 1;
    }
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this, socket, session](const QString& text) {
        const azure::Message m = azure::parseTextMessage(text.toUtf8());
        record(*session, m.path());
        if (m.path() == "speech.config") {
            session->configSeen = true;
            if (QJsonDocument::fromJson(m.body).object().value(QStringLiteral("context")).isUndefined())
                m_record->addViolation(QStringLiteral("speech.config without context"));
        }
        (void)socket;
    });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this,
                     [this, socket, session](const QByteArray& bytes) { onAudio(socket, *session, bytes); });
}

void SpeechService::record(const Session& s, const QByteArray& path)
{
    QMutexLocker lock(&m_record->lock);
    m_record->connections[s.index].paths.append(path);
}

void SpeechService::onAudio(QWebSocket* socket, Session& s, const QByteArray& bytes)
{
    const azure::Message m = azure::parseBinaryMessage(bytes);
    record(s, m.path());
    if (!m.valid || m.path() != "audio") {
        m_record->addViolation(QStringLiteral("binary message that is not audio"));
        return;
    }
    if (!s.configSeen)
        m_record->addViolation(QStringLiteral("audio before speech.config"));
    if (m.body.size() > azure::kMaxAudioBody)
        m_record->addViolation(QStringLiteral("audio message over 8192 bytes"));
    const QByteArray requestId = m.header("X-RequestId");
    if (requestId.size() != 32)
        m_record->addViolation(QStringLiteral("audio without a request id"));
    if (s.endedTurns.contains(requestId))
        return; // the service ended that turn; the client must send it again
    QByteArray pcm = m.body;
    if (!s.turnOpen || requestId != s.requestId) {
        // A new turn: its first audio opens with the RIFF header.
        if (!pcm.startsWith("RIFF") || pcm.mid(8, 4) != "WAVE" || pcm.size() < 44)
            m_record->addViolation(QStringLiteral("turn audio without a RIFF header"));
        pcm = pcm.mid(44);
        s.turnOpen = true;
        s.requestId = requestId;
        s.hypothesesSent = false;
        QMutexLocker lock(&m_record->lock);
        ++m_record->connections[s.index].turns;
        s.turnStartBytes = m_record->connections[s.index].audio.size();
    }
    const SpeechScript& script = m_record->script;
    if (m.body.isEmpty()) {
        {
            QMutexLocker lock(&m_record->lock);
            m_record->connections[s.index].ended = true;
        }
        answerEndOfAudio(socket, s);
        return;
    }
    qint64 total = 0;
    {
        QMutexLocker lock(&m_record->lock);
        m_record->connections[s.index].audio += pcm;
        total = m_record->connections[s.index].audio.size();
    }
    if (!s.hypothesesSent && !pcm.isEmpty()) {
        s.hypothesesSent = true;
        socket->sendTextMessage(QString::fromUtf8(serviceMessage("turn.start", requestId,
            QJsonObject {{QStringLiteral("context"), QJsonObject {{QStringLiteral("serviceTag"), QStringLiteral("stand-in")}}}})));
        for (const QString& h : script.hypotheses)
            socket->sendTextMessage(QString::fromUtf8(serviceMessage("speech.hypothesis", requestId,
                QJsonObject {{QStringLiteral("Text"), h}, {QStringLiteral("Offset"), 100000}, {QStringLiteral("Duration"), 200000}})));
    }
    if (s.index == 0 && !s.servedEarlyPhrase && script.answerFirstConnectionAtBytes >= 0
        && total >= script.answerFirstConnectionAtBytes) {
        // The service has settled the start of the turn; what follows is
        // still open when the connection goes.
        s.servedEarlyPhrase = true;
        const qint64 units = qint64(script.answerFirstConnectionAtBytes - s.turnStartBytes) * 10000000LL
            / azure::kBytesPerSecond;
        socket->sendTextMessage(QString::fromUtf8(serviceMessage("speech.phrase", requestId,
            QJsonObject {{QStringLiteral("RecognitionStatus"), QStringLiteral("Success")},
                         {QStringLiteral("DisplayText"), script.earlyPhrase},
                         {QStringLiteral("Offset"), 0},
                         {QStringLiteral("Duration"), double(units)}})));
    }
    if (s.index == 0 && script.dropFirstConnectionAfterBytes >= 0 && total >= script.dropFirstConnectionAfterBytes) {
        if (script.dropCleanly) {
            s.endedTurns.insert(requestId); // audio still in flight is not heard
            socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("connection time limit"));
        } else {
            socket->abort();
        }
        return;
    }
    if (s.index == 0 && !s.servedTurnEnd && script.endTurnOfFirstConnectionAfterBytes >= 0
        && total >= script.endTurnOfFirstConnectionAfterBytes) {
        s.servedTurnEnd = true;
        sendPhrases(socket, requestId, total - s.turnStartBytes);
        socket->sendTextMessage(QString::fromUtf8(serviceMessage("turn.end", requestId)));
        s.turnOpen = false;
        s.endedTurns.insert(requestId);
    }
}

void SpeechService::sendPhrases(QWebSocket* socket, const QByteArray& requestId, qint64 turnBytes)
{
    const SpeechScript& script = m_record->script;
    const qint64 units = turnBytes * 10000000LL / azure::kBytesPerSecond;
    for (const QString& p : script.phrases) {
        QJsonObject body {{QStringLiteral("RecognitionStatus"), QStringLiteral("Success")},
                          {QStringLiteral("DisplayText"), p},
                          {QStringLiteral("Offset"), 0},
                          {QStringLiteral("Duration"), double(units)}};
        if (!script.speakerId.isEmpty())
            body.insert(QStringLiteral("SpeakerId"), script.speakerId);
        socket->sendTextMessage(QString::fromUtf8(serviceMessage("speech.phrase", requestId, body)));
    }
    if (script.phrases.isEmpty())
        socket->sendTextMessage(QString::fromUtf8(serviceMessage("speech.phrase", requestId,
            QJsonObject {{QStringLiteral("RecognitionStatus"), QStringLiteral("NoMatch")}})));
}

void SpeechService::answerEndOfAudio(QWebSocket* socket, Session& s)
{
    qint64 turnBytes = 0;
    {
        QMutexLocker lock(&m_record->lock);
        turnBytes = m_record->connections[s.index].audio.size() - s.turnStartBytes;
    }
    sendPhrases(socket, s.requestId, turnBytes);
    if (!m_record->script.holdTurnEnd)
        socket->sendTextMessage(QString::fromUtf8(serviceMessage("turn.end", s.requestId)));
    s.turnOpen = false;
}


void SpeechStandInRecord::addViolation(const QString& what)
{
    QMutexLocker l(&lock);
    violations.append(what);
}

SpeechStandIn::SpeechStandIn(SpeechScript script)
    : m_record(std::make_shared<SpeechStandInRecord>())
{
    m_record->script = std::move(script);
}

SpeechStandIn::~SpeechStandIn()
{
    quit();
    wait();
}

bool SpeechStandIn::begin()
{
    start();
    for (int i = 0; i < 1000; ++i) {
        {
            QMutexLocker lock(&m_lock);
            if (m_ready || m_failed)
                return m_ready;
        }
        QThread::msleep(10);
    }
    return false;
}

QString SpeechStandIn::origin() const
{
    QMutexLocker lock(&m_lock);
    return QStringLiteral("wss://127.0.0.1:%1").arg(m_port);
}

QList<SpeechConnection> SpeechStandIn::connections() const
{
    QMutexLocker lock(&m_record->lock);
    return m_record->connections;
}

QStringList SpeechStandIn::violations() const
{
    QMutexLocker lock(&m_record->lock);
    return m_record->violations;
}

int SpeechStandIn::refusedUpgrades() const
{
    QMutexLocker lock(&m_record->lock);
    return m_record->refused;
}

void SpeechStandIn::run()
{
    StubWebSocketServer server;
    SpeechService service(server, m_record);
    const bool listening = server.start();
    {
        QMutexLocker lock(&m_lock);
        m_port = server.port();
        m_ready = listening;
        m_failed = !listening;
    }
    if (listening)
        exec();
}
