/*
 * Plays the service's side of a speech conversation from a script and notes the client's breaches
 * of the protocol. The upgrade handler admits or refuses a connection; an accepted socket gets a
 * Session, then its text messages go to onText and its binary ones to onAudio, which opens turns,
 * stores the PCM and sends the scripted answers. Sessions are used on the server's thread without
 * a lock, while the record's lists are shared with the test under its mutex. That mutex is not
 * recursive, and record, note, send and addViolation take it, so call none of them while holding
 * it.
 */
#include "speechstandin.h"

#include "speechwire.h"
#include "stubwebsocketserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <QWebSocket>

// The service's per-connection state.
struct SpeechService::Session {
    // Position of this connection in m_record->connections; 0 is the connection that the script's
    // first-connection steps apply to.
    int index = 0;
    QByteArray connectionId;
    bool detailed = false;       // the query asked for format=detailed
    QSet<QByteArray> endedTurns; // audio for these is too late and dropped
    QByteArray unacknowledged;   // a turn ended by turn.end, no telemetry yet
    // Turns whose telemetry has arrived. While it is empty, the next telemetry must carry the
    // Connection metric.
    QSet<QByteArray> acknowledged;
    bool configSeen = false;
    QByteArray requestId;
    // False before the first audio and between turns; the next audio that is not dropped then has
    // to open with a RIFF header.
    bool turnOpen = false;
    // Length of the connection's stored audio when the turn opened. The audio of all turns is kept
    // in one array, so a turn's own size is the total less this.
    qint64 turnStartBytes = 0;
    // Reset for each turn, unlike the two flags below, which allow their answer once per
    // connection.
    bool hypothesesSent = false;
    bool servedTurnEnd = false;
    bool servedEarlyPhrase = false;
};

namespace {

// Frames a service message: header lines, a blank line, then compact JSON. An empty body adds
// nothing after the blank line, as for turn.end.
QByteArray serviceMessage(const QByteArray& path, const QByteArray& requestId, const QJsonObject& body = {})
{
    QByteArray text = "Path: " + path + "\r\nX-RequestId: " + requestId + "\r\nContent-Type: application/json\r\n\r\n";
    if (!body.isEmpty())
        text += QJsonDocument(body).toJson(QJsonDocument::Compact);
    return text;
}

// Accepts a JSON string shaped like 2024-01-02T03:04:05.678Z, with exactly three digits of
// milliseconds. A number or a missing value fails.
bool isTimestamp(const QJsonValue& v)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}Z$"));
    return v.isString() && stamp.match(v.toString()).hasMatch();
}

// The lexical form of a display text: lower case, no punctuation.
QString lexical(const QString& display)
{
    // Spaces stay, so "Part one." becomes "part one".
    QString out;
    for (const QChar c : display)
        if (!c.isPunct())
            out += c.toLower();
    return out;
}

} // namespace

SpeechService::SpeechService(StubWebSocketServer& server, std::shared_ptr<SpeechStandInRecord> record, QObject* parent)
    : QObject(parent)
    , m_record(std::move(record))
{
    // The checks run in a fixed order: scripted refusal, key, connection id. A scripted status
    // therefore wins even when the key is right.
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
        // A bad connection id is logged as a violation and is not added to the refused count. No
        // lock is held here because addViolation takes it.
        if (!hex32.match(QString::fromLatin1(r.header("X-ConnectionId"))).hasMatch()) {
            m_record->addViolation(QStringLiteral("connection id missing or malformed"));
            return StubUpgrade::refuse(400);
        }
        return StubUpgrade::accept();
    });
    // The server may carry other services too, so sessions on other paths are left alone.
    QObject::connect(&server, &StubWebSocketServer::sessionStarted, this,
                     [this](QWebSocket* socket, const StubRequest& upgrade) {
                         if (upgrade.path.startsWith(kPathPrefix))
                             onSession(socket, upgrade);
                     });
}

void SpeechService::onSession(QWebSocket* socket, const StubRequest& upgrade)
{
    // The socket's handlers below share ownership of the session, so it lives as long as one of
    // them is connected.
    auto session = std::make_shared<Session>();
    session->connectionId = upgrade.header("X-ConnectionId");
    session->detailed = QUrlQuery(QString::fromLatin1(upgrade.rawQuery)).queryItemValue(QStringLiteral("format"))
        == QLatin1String("detailed");
    {
        // The block ends the lock before the handlers are connected; they take the same mutex.
        QMutexLocker lock(&m_record->lock);
        SpeechConnection c;
        c.key = upgrade.header("Ocp-Apim-Subscription-Key");
        c.connectionId = session->connectionId;
        c.query = upgrade.rawQuery;
        m_record->connections.append(c);
        // An index is kept rather than a pointer, since a later append can move the list's
        // elements.
        session->index = m_record->connections.size() - 1;
    }
    QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                     [this, session](const QString& text) { onText(*session, text.toUtf8()); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this,
                     [this, socket, session](const QByteArray& bytes) { onAudio(socket, *session, bytes); });
    // Catches the last turn of a connection, which has no following turn to reveal that its
    // telemetry is missing.
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, session] {
        if (!session->unacknowledged.isEmpty())
            m_record->addViolation(QStringLiteral("a turn ended by turn.end was never acknowledged by telemetry"));
    });
}

// Logs the path of a well-formed client message, before its headers are judged, so a message with
// a header problem still shows up in paths.
void SpeechService::record(const Session& s, const QByteArray& path)
{
    QMutexLocker lock(&m_record->lock);
    m_record->connections[s.index].paths.append(path);
}

// Adds to the two-way log, whose order lets a test check how the client's messages and the
// service's answers interleave.
void SpeechService::note(const Session& s, const QString& entry)
{
    QMutexLocker lock(&m_record->lock);
    m_record->connections[s.index].exchange.append(entry);
}

void SpeechService::onText(Session& s, const QByteArray& bytes)
{
    // A message that cannot be parsed is dropped here, whereas a header problem further down is
    // reported and the message is still handled.
    const SpeechWire::Message m = SpeechWire::parseText(bytes);
    if (!m.ok()) {
        m_record->addViolation(QStringLiteral("malformed text message: ") + m.problem);
        return;
    }
    record(s, m.path());
    note(s, QStringLiteral("> ") + QString::fromLatin1(m.path()));
    const QString problem = SpeechWire::clientHeaderProblem(m);
    if (!problem.isEmpty())
        m_record->addViolation(problem);
    if (m.path() == "speech.config") {
        s.configSeen = true;
        // A body that is not a JSON object parses to an empty object, so it is reported here as
        // well.
        if (QJsonDocument::fromJson(m.body).object().value(QStringLiteral("context")).isUndefined())
            m_record->addViolation(QStringLiteral("speech.config without context"));
    } else if (m.path() == "telemetry") {
        onTelemetry(s, m.header("X-RequestId"), m.body);
    }
}

// Checks one telemetry message in three steps: the received paths and their times, the Connection
// metric, then whether the turn was due for it. The message is stored even when it broke a rule.
void SpeechService::onTelemetry(Session& s, const QByteArray& requestId, const QByteArray& body)
{
    SpeechTelemetry t;
    t.requestId = requestId;
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    const QJsonValue received = json.value(QStringLiteral("ReceivedMessages"));
    if (!received.isArray())
        m_record->addViolation(QStringLiteral("telemetry without ReceivedMessages"));
    for (const QJsonValue& entry : received.toArray()) {
        const QJsonObject o = entry.toObject();
        // The size must be exactly one before o.begin() is read below, as an empty object has no
        // first entry.
        if (o.size() != 1) {
            m_record->addViolation(QStringLiteral("telemetry entry that is not one path and its times"));
            continue;
        }
        const QJsonValue times = o.begin().value();
        // The times may be a single stamp or an array of them. An empty array fails, and so does
        // an array with one bad element.
        bool timed = isTimestamp(times);
        if (times.isArray()) {
            timed = !times.toArray().isEmpty();
            for (const QJsonValue& time : times.toArray())
                timed = timed && isTimestamp(time);
        }
        if (!timed)
            m_record->addViolation(QStringLiteral("telemetry times of %1 not in timestamp form").arg(o.begin().key()));
        t.received.append(o.begin().key());
    }
    const QJsonArray metrics = json.value(QStringLiteral("Metrics")).toArray();
    for (const QJsonValue& metric : metrics) {
        const QJsonObject o = metric.toObject();
        // Other metrics are skipped without a check.
        if (o.value(QStringLiteral("Name")).toString() != QLatin1String("Connection"))
            continue;
        t.connectionMetric = true;
        if (o.value(QStringLiteral("Id")).toString().toLatin1() != s.connectionId)
            m_record->addViolation(QStringLiteral("Connection metric with another connection's id"));
        if (!isTimestamp(o.value(QStringLiteral("Start"))) || !isTimestamp(o.value(QStringLiteral("End"))))
            m_record->addViolation(QStringLiteral("Connection metric without its start and end"));
    }
    // Telemetry is due for the turn that endTurn closed last. A repeated id is told apart from an
    // early one by looking in acknowledged.
    if (requestId != s.unacknowledged) {
        m_record->addViolation(s.acknowledged.contains(requestId)
                                   ? QStringLiteral("second telemetry for a turn")
                                   : QStringLiteral("telemetry for a turn that has not ended"));
    } else {
        // Both sides must agree: the first acknowledged turn needs the metric, and later ones must
        // not have it. This has to run before the insert below, which ends the first-turn state.
        if (t.connectionMetric != s.acknowledged.isEmpty())
            m_record->addViolation(QStringLiteral("Connection metric not on the connection's first turn alone"));
        if (!t.received.contains(QStringLiteral("turn.start")) || !t.received.contains(QStringLiteral("turn.end")))
            m_record->addViolation(QStringLiteral("telemetry that does not name turn.start and turn.end"));
        s.acknowledged.insert(requestId);
        // Clears the debt, so the next turn can open without a violation.
        s.unacknowledged.clear();
    }
    // Locked only now, because the addViolation calls above take the same mutex.
    QMutexLocker lock(&m_record->lock);
    m_record->connections[s.index].telemetry.append(t);
}

// Sends one service message and logs it. The log entry takes the record's mutex, so callers must
// have released it.
void SpeechService::send(QWebSocket* socket, const Session& s, const QByteArray& path, const QByteArray& requestId,
                         const QJsonObject& body)
{
    socket->sendTextMessage(QString::fromUtf8(serviceMessage(path, requestId, body)));
    note(s, QStringLiteral("< ") + QString::fromLatin1(path));
}

// Handles one audio message: checks it, opens a turn if needed, stores the PCM, then gives
// whatever answers the byte count has made due. The scripted steps come in the order early phrase,
// drop, service-side turn end, and a drop returns before the turn end.
void SpeechService::onAudio(QWebSocket* socket, Session& s, const QByteArray& bytes)
{
    const SpeechWire::Message m = SpeechWire::parseBinary(bytes);
    if (!m.ok()) {
        m_record->addViolation(QStringLiteral("malformed binary message: ") + m.problem);
        return;
    }
    record(s, m.path());
    if (m.path() != "audio") {
        m_record->addViolation(QStringLiteral("binary message that is not audio"));
        return;
    }
    const QString problem = SpeechWire::clientHeaderProblem(m);
    if (!problem.isEmpty())
        m_record->addViolation(problem);
    if (!s.configSeen)
        m_record->addViolation(QStringLiteral("audio before speech.config"));
    if (m.body.size() > SpeechWire::kMaxAudioBody)
        m_record->addViolation(QStringLiteral("audio message over 8192 bytes"));
    const QByteArray requestId = m.header("X-RequestId");
    // Checked before a turn can open; otherwise late audio of an ended turn would look like a new
    // turn without a RIFF header.
    if (s.endedTurns.contains(requestId))
        return; // the service ended that turn; the client must send it again
    QByteArray pcm = m.body;
    if (!s.turnOpen || requestId != s.requestId) {
        // A new turn: the one before must be acknowledged, and its first
        // audio opens with the RIFF header.
        if (!s.unacknowledged.isEmpty())
            m_record->addViolation(QStringLiteral("a new turn before the last one's telemetry"));
        const QString wave = SpeechWire::waveHeaderProblem(pcm);
        if (!wave.isEmpty())
            m_record->addViolation(wave);
        // Keeps the 44 header bytes out of the stored audio and the byte counts. A message holding
        // the header alone leaves pcm empty.
        pcm = pcm.mid(SpeechWire::kWaveHeaderBytes);
        s.turnOpen = true;
        s.requestId = requestId;
        s.hypothesesSent = false;
        // Comes before the lock because note takes it too.
        note(s, QStringLiteral("> audio"));
        QMutexLocker lock(&m_record->lock);
        ++m_record->connections[s.index].turns;
        // With 64000 bytes stored from earlier turns this becomes 64000, and a total of 96000
        // later gives a turn of 32000 bytes.
        s.turnStartBytes = m_record->connections[s.index].audio.size();
    }
    const SpeechScript& script = m_record->script;
    // Tests the message's body, not pcm: a message with just the RIFF header also has empty pcm
    // but does not end the audio.
    if (m.body.isEmpty()) {
        note(s, QStringLiteral("> audio end"));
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
        // Counts the whole connection, so the script's byte thresholds run across turns.
        total = m_record->connections[s.index].audio.size();
    }
    // Waits for real samples, so a header-only first message brings no turn.start yet.
    if (!s.hypothesesSent && !pcm.isEmpty()) {
        s.hypothesesSent = true;
        send(socket, s, "turn.start", requestId,
             QJsonObject {{QStringLiteral("context"), QJsonObject {{QStringLiteral("serviceTag"), QStringLiteral("stand-in")}}}});
        for (const QString& h : script.hypotheses)
            send(socket, s, "speech.hypothesis", requestId,
                 QJsonObject {{QStringLiteral("Text"), h}, {QStringLiteral("Offset"), 100000}, {QStringLiteral("Duration"), 200000}});
    }
    // A negative threshold switches the step off. Messages may overshoot the threshold, hence the
    // comparison with >= and the flag that stops a second phrase.
    if (s.index == 0 && !s.servedEarlyPhrase && script.answerFirstConnectionAtBytes >= 0
        && total >= script.answerFirstConnectionAtBytes) {
        // The service has settled the start of the turn; what follows is
        // still open when the connection goes.
        s.servedEarlyPhrase = true;
        // Duration up to the threshold itself, not to the bytes received, in 100 ns units. With a
        // threshold of 32000 and a turn starting at 0 it is 32000 * 10000000 / 32000 = 10000000,
        // one second.
        const qint64 units = qint64(script.answerFirstConnectionAtBytes - s.turnStartBytes) * 10000000LL
            / SpeechWire::kBytesPerSecond;
        send(socket, s, "speech.phrase", requestId,
             QJsonObject {{QStringLiteral("RecognitionStatus"), QStringLiteral("Success")},
                          {QStringLiteral("DisplayText"), script.earlyPhrase},
                          {QStringLiteral("Offset"), 0},
                          {QStringLiteral("Duration"), double(units)}});
    }
    if (s.index == 0 && script.dropFirstConnectionAfterBytes >= 0 && total >= script.dropFirstConnectionAfterBytes) {
        if (script.dropCleanly) {
            // Messages can still arrive after the close has begun; with the id listed here, the
            // check at the top drops them.
            s.endedTurns.insert(requestId); // audio still in flight is not heard
            socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("connection time limit"));
        } else {
            // Cuts the connection without a closing handshake, so the client sees a failure and
            // not a normal close.
            socket->abort();
        }
        return;
    }
    if (s.index == 0 && !s.servedTurnEnd && script.endTurnOfFirstConnectionAfterBytes >= 0
        && total >= script.endTurnOfFirstConnectionAfterBytes) {
        s.servedTurnEnd = true;
        // The phrases must go out before endTurn, which marks the turn as ended and makes its
        // telemetry due.
        sendPhrases(socket, s, requestId, total - s.turnStartBytes);
        endTurn(socket, s, requestId);
    }
}

void SpeechService::sendPhrases(QWebSocket* socket, const Session& s, const QByteArray& requestId, qint64 turnBytes)
{
    const SpeechScript& script = m_record->script;
    // Turns bytes into 100 ns units: 64000 bytes give 20000000, two seconds. Each phrase gets the
    // full length of the turn, however many there are.
    const qint64 units = turnBytes * 10000000LL / SpeechWire::kBytesPerSecond;
    for (const QString& p : script.phrases) {
        QJsonObject body {{QStringLiteral("RecognitionStatus"), QStringLiteral("Success")},
                          {QStringLiteral("Offset"), script.phraseOffset},
                          {QStringLiteral("Duration"), double(units)}};
        if (s.detailed) {
            // The n-best list, best first, in place of DisplayText.
            const auto entry = [](double confidence, const QString& display) {
                return QJsonObject {{QStringLiteral("Confidence"), confidence},
                                    {QStringLiteral("Lexical"), lexical(display)},
                                    {QStringLiteral("ITN"), lexical(display)},
                                    {QStringLiteral("MaskedITN"), lexical(display)},
                                    {QStringLiteral("Display"), display}};
            };
            // The second entry has a lower confidence and different text, so a client that picks
            // the wrong one is noticed.
            body.insert(QStringLiteral("NBest"), QJsonArray {entry(0.93, p), entry(0.41, p + QStringLiteral(" maybe"))});
        } else {
            body.insert(QStringLiteral("DisplayText"), p);
        }
        if (!script.speakerId.isEmpty())
            body.insert(QStringLiteral("SpeakerId"), script.speakerId);
        send(socket, s, "speech.phrase", requestId, body);
    }
    // Without scripted phrases the turn still gets one final result.
    if (script.phrases.isEmpty())
        send(socket, s, "speech.phrase", requestId, QJsonObject {{QStringLiteral("RecognitionStatus"), QStringLiteral("NoMatch")}});
}

// Ends a turn from the service's side. From here on audio with this id is dropped, and its
// telemetry must arrive before another turn opens or the connection closes.
void SpeechService::endTurn(QWebSocket* socket, Session& s, const QByteArray& requestId)
{
    send(socket, s, "turn.end", requestId, {});
    s.turnOpen = false;
    s.endedTurns.insert(requestId);
    s.unacknowledged = requestId;
}

void SpeechService::answerEndOfAudio(QWebSocket* socket, Session& s)
{
    // Measured in a block of its own so that the lock is released before sendPhrases, which locks
    // again through note.
    qint64 turnBytes = 0;
    {
        QMutexLocker lock(&m_record->lock);
        turnBytes = m_record->connections[s.index].audio.size() - s.turnStartBytes;
    }
    sendPhrases(socket, s, s.requestId, turnBytes);
    // When turn.end is held back, the turn is closed without entering unacknowledged, so no
    // telemetry is due and any that comes for it is a violation.
    if (!m_record->script.holdTurnEnd)
        endTurn(socket, s, s.requestId);
    else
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
    // Set before the thread starts, which is why the service can read the script without the lock.
    m_record->script = std::move(script);
}

// Stops the event loop and waits for run to return, as the thread uses this object's members and a
// QThread must not be destroyed while running.
SpeechStandIn::~SpeechStandIn()
{
    quit();
    wait();
}

// Polls for the outcome that run publishes, up to 1000 times with 10 ms between, so about ten
// seconds before giving up. The lock is released before each sleep so that run can get in.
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

// The port is known once begin has returned true; before that it reads 0.
QString SpeechStandIn::origin() const
{
    QMutexLocker lock(&m_lock);
    return QStringLiteral("wss://127.0.0.1:%1").arg(m_port);
}

// Returns a copy taken under the lock, so the test can inspect it while the server's thread keeps
// adding.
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
    // Built here and not in the constructor, so that both objects belong to this thread and their
    // handlers run in its event loop. The service goes first on return, before the server it
    // refers to.
    StubWebSocketServer server;
    SpeechService service(server, m_record);
    const bool listening = server.start();
    {
        // Port and outcome are set under one lock, so begin cannot report ready before the port is
        // in place.
        QMutexLocker lock(&m_lock);
        m_port = server.port();
        m_ready = listening;
        m_failed = !listening;
    }
    // Without a listening server there is nothing to wait for, and the thread ends at once.
    if (listening)
        exec();
}
