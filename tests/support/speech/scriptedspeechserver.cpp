/*
 * Runs websocket sessions against a script and keeps a record of each. An upgrade first meets any
 * queued refusal, then the subclass's checkUpgrade(); once accepted, it gets an index that names
 * its record, socket and script from then on. Subclasses decode the messages and report back
 * through recordAudio() and recordEnd(), which update the record, emit a signal and run the
 * matching script steps.
 */
#include "scriptedspeechserver.h"

#include <QWebSocket>

// The first match wins; a missing key and a key without a value both give an empty result.
QByteArray AsrConnection::value(const QByteArray& key) const
{
    for (const auto& [k, v] : query)
        if (k == key)
            return v;
    return {};
}

ScriptedSpeechServer::ScriptedSpeechServer(QObject* parent)
    : QObject(parent)
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    m_server.setUpgradeHandler([this](const StubRequest& upgrade) {
        if (!m_refusals.isEmpty()) {
            // Each queued refusal serves one upgrade, oldest first. It counts in refusedUpgrades()
            // but is not listed as a fault, since the test asked for it.
            const auto [status, body] = m_refusals.takeFirst();
            ++m_refused;
            return StubUpgrade::refuse(status, body);
        }
        int status = 401;
        const QString problem = checkUpgrade(upgrade, &status);
        if (problem.isEmpty())
            return StubUpgrade::accept();
        m_upgradeFaults.append(problem);
        ++m_refused;
        return StubUpgrade::refuse(status, refusalBody(problem),
                                   {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}});
    });
    connect(&m_server, &StubWebSocketServer::sessionStarted, this,
            [this](QWebSocket* socket, const StubRequest& upgrade) {
                // Records and sockets are appended together and never removed, so the index fits
                // both lists for the server's whole life.
                const int index = m_connections.size();
                AsrConnection record;
                record.upgrade = upgrade;
                record.query = splitQuery(upgrade.rawQuery);
                m_connections.append(record);
                m_sockets.append(socket);
                // The text is stored before onText() sees it, so texts also holds messages the
                // subclass rejects.
                connect(socket, &QWebSocket::textMessageReceived, this,
                        [this, index](const QString& m) { m_connections[index].texts.append(m); onText(index, m); });
                connect(socket, &QWebSocket::binaryMessageReceived, this,
                        [this, index](const QByteArray& m) { onBinary(index, m); });
                connect(socket, &QWebSocket::disconnected, this, [this, index] {
                    m_connections[index].closed = true;
                    // The record stays readable after the close, while the null socket turns later
                    // sends and closes into no-ops.
                    m_sockets[index] = nullptr;
                    emit connectionClosed(index);
                });
                // Emitted before onOpened(), so a directly connected slot can still set the script
                // whose opening steps run next.
                emit connectionOpened(index);
                onOpened(index);
            });
}

// The subclass part is already destroyed here, so its message handlers must not be called any
// more; cutting the connections also keeps connectionClosed from being emitted.
ScriptedSpeechServer::~ScriptedSpeechServer()
{
    // The sessions close as the server stops; their records go first.
    for (QWebSocket* socket : m_sockets)
        if (socket)
            socket->disconnect(this);
    m_server.disconnect(this);
    m_server.stop();
}

bool ScriptedSpeechServer::start(quint16 port)
{
    return m_server.start(port);
}

void ScriptedSpeechServer::refuseNextUpgrade(int status, const QByteArray& body)
{
    m_refusals.append({status, body});
}

QStringList ScriptedSpeechServer::allFaults() const
{
    QStringList all = m_upgradeFaults;
    for (int i = 0; i < m_connections.size(); ++i)
        for (const QString& f : m_connections[i].faults)
            all.append(QStringLiteral("connection %1: %2").arg(i).arg(f));
    return all;
}

QByteArray ScriptedSpeechServer::allAudio() const
{
    QByteArray all;
    for (const AsrConnection& c : m_connections)
        all += c.audio;
    return all;
}

QList<QPair<QByteArray, QByteArray>> ScriptedSpeechServer::splitQuery(const QByteArray& rawQuery)
{
    // Decoded as a service reads a URL query: percent escapes only; a "+"
    // stays a "+" (Base64 text depends on it).
    QList<QPair<QByteArray, QByteArray>> items;
    for (const QByteArray& pair : rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" separates, so Base64 padding stays in the value: "signature=ab%2B=="
        // gives "signature" and "ab+==".
        const int eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        items.append({QByteArray::fromPercentEncoding(key), QByteArray::fromPercentEncoding(value)});
    }
    return items;
}

void ScriptedSpeechServer::recordAudio(int index, const QByteArray& audio)
{
    AsrConnection& c = m_connections[index];
    // Late audio is a fault, yet it is still collected and counted below.
    if (c.ended)
        fault(index, QStringLiteral("audio after the end"));
    c.audio += audio;
    c.frameSizes.append(audio.size());
    ++c.audioMessages;
    // The signal comes before the script steps, so a directly connected slot sees the new audio
    // before any reply to it is sent.
    emit audioReceived(index);
    runTrigger(index, AsrScriptStep::Trigger::AfterAudio, c.audioMessages);
}

void ScriptedSpeechServer::recordEnd(int index)
{
    // A second end gets no reply, so the end steps or the final reply run once per connection.
    if (m_connections[index].ended) {
        fault(index, QStringLiteral("a second end"));
        return;
    }
    m_connections[index].ended = true;
    emit endReceived(index);
    // Steps for the end replace the default final reply.
    bool scripted = false;
    // One OnEnd step of any action is enough: with closeOnEnd() alone the session closes without a
    // final reply.
    for (const AsrScriptStep& step : scriptFor(index))
        scripted = scripted || step.trigger == AsrScriptStep::Trigger::OnEnd;
    if (scripted)
        runTrigger(index, AsrScriptStep::Trigger::OnEnd);
    else if (m_sockets.value(index))
        sendFinal(index);
}

void ScriptedSpeechServer::fault(int index, const QString& text)
{
    m_connections[index].faults.append(text);
}

void ScriptedSpeechServer::sendText(int index, const QByteArray& text)
{
    if (QWebSocket* s = m_sockets.value(index))
        s->sendTextMessage(QString::fromUtf8(text));
}

void ScriptedSpeechServer::closeSession(int index)
{
    if (QWebSocket* s = m_sockets.value(index))
        s->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

void ScriptedSpeechServer::runTrigger(int index, AsrScriptStep::Trigger trigger, int audioMessages)
{
    for (const AsrScriptStep& step : scriptFor(index)) {
        if (step.trigger != trigger)
            continue;
        // Equality, not "at least": a step set for 3 messages fires on the third and not again on
        // the fourth.
        if (trigger == AsrScriptStep::Trigger::AfterAudio && step.audioMessages != audioMessages)
            continue;
        // Looked up for every step, so the script stops once the connection is gone.
        QWebSocket* socket = m_sockets.value(index);
        if (!socket)
            return;
        switch (step.action) {
        case AsrScriptStep::Action::Send:
            socket->sendTextMessage(QString::fromUtf8(step.text));
            break;
        case AsrScriptStep::Action::Close:
            socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
            return;
        case AsrScriptStep::Action::Drop:
            // Drops the connection without the closing handshake that close() performs. After
            // either, the remaining steps are skipped.
            socket->abort();
            return;
        }
    }
}
