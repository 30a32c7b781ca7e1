#pragma once
// What both speech stand-ins share: a secure websocket stand-in on 127.0.0.1,
// a clock with a window for signed dates, a record of every connection (the
// upgrade as received, the audio collected, protocol faults seen) and a script
// of replies per connection, triggered by the audio received or by the end of
// the client's stream.
#include "stubwebsocketserver.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

struct AsrScriptStep {
    enum class Trigger { OnOpen, AfterAudio, OnEnd };
    enum class Action { Send, Drop, Close };
    Trigger trigger = Trigger::OnEnd;
    int audioMessages = 0;   // AfterAudio: after this many audio messages
    Action action = Action::Send;
    QByteArray text;         // Send: the text message

    static AsrScriptStep sendOnOpen(const QByteArray& text) { return {Trigger::OnOpen, 0, Action::Send, text}; }
    static AsrScriptStep sendAfter(int audioMessages, const QByteArray& text)
    {
        return {Trigger::AfterAudio, audioMessages, Action::Send, text};
    }
    static AsrScriptStep sendOnEnd(const QByteArray& text) { return {Trigger::OnEnd, 0, Action::Send, text}; }
    static AsrScriptStep dropAfter(int audioMessages) { return {Trigger::AfterAudio, audioMessages, Action::Drop, {}}; }
    static AsrScriptStep closeOnEnd() { return {Trigger::OnEnd, 0, Action::Close, {}}; }
};
using AsrScript = QList<AsrScriptStep>;

struct AsrConnection {
    StubRequest upgrade;
    QList<QPair<QByteArray, QByteArray>> query; // raw query, values percent-decoded ("+" kept)
    QList<int> statuses;        // iFlytek: data.status of every frame, in order
    QList<int> frameSizes;      // audio bytes of every audio message
    QByteArray audio;           // all audio collected, in order
    int audioMessages = 0;
    QStringList texts;          // every text message, exactly as it arrived
    bool ended = false;         // the client's end arrived (last frame / end message)
    bool closed = false;
    QStringList faults;         // protocol faults the stand-in saw
    QByteArray value(const QByteArray& key) const;
};

class ScriptedSpeechServer : public QObject {
    Q_OBJECT
public:
    explicit ScriptedSpeechServer(QObject* parent = nullptr);
    ~ScriptedSpeechServer() override;

    bool start(quint16 port = 0);
    void stop() { m_server.stop(); }
    quint16 port() const { return m_server.port(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    // The stand-in's own time (default: the system's) and how far a signed
    // date may be from it.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setClockWindowSeconds(int seconds) { m_windowSeconds = seconds; }

    // The next upgrade is refused with this HTTP status (before any check).
    void refuseNextUpgrade(int status, const QByteArray& body = {});
    // Replies for connection `index` (0 first); others get the default script.
    void setScript(int index, const AsrScript& script) { m_scripts.insert(index, script); }
    void setDefaultScript(const AsrScript& script) { m_defaultScript = script; }

    const QList<AsrConnection>& connections() const { return m_connections; }
    int refusedUpgrades() const { return m_refused; }
    QStringList upgradeFaults() const { return m_upgradeFaults; }
    // Every fault seen: refused signatures, dates and protocol errors.
    QStringList allFaults() const;
    // The audio of every connection, in order.
    QByteArray allAudio() const;

    static QList<QPair<QByteArray, QByteArray>> splitQuery(const QByteArray& rawQuery);

signals:
    void connectionOpened(int index);
    void connectionClosed(int index);
    void audioReceived(int index);
    void endReceived(int index);

protected:
    // Checks an upgrade; a fault text refuses it (status in *status).
    virtual QString checkUpgrade(const StubRequest& upgrade, int* status) = 0;
    // A connection is open: greet, or reject after the upgrade.
    virtual void onOpened(int index) { runTrigger(index, AsrScriptStep::Trigger::OnOpen); }
    virtual void onText(int index, const QString& message) = 0;
    virtual void onBinary(int index, const QByteArray& message) = 0;
    // The client's end arrived and the script has no steps for it: the final reply.
    virtual void sendFinal(int index) = 0;
    virtual QByteArray refusalBody(const QString& fault) const = 0;

    void recordAudio(int index, const QByteArray& audio);
    void recordEnd(int index);
    void fault(int index, const QString& text);
    void sendText(int index, const QByteArray& text);
    void closeSession(int index);
    void runTrigger(int index, AsrScriptStep::Trigger trigger, int audioMessages = 0);
    QDateTime now() const { return m_now(); }
    int windowSeconds() const { return m_windowSeconds; }
    AsrConnection& connection(int index) { return m_connections[index]; }

private:
    AsrScript scriptFor(int index) const { return m_scripts.value(index, m_defaultScript); }

    StubWebSocketServer m_server;
    std::function<QDateTime()> m_now;
    int m_windowSeconds = 300;
    QList<QPair<int, QByteArray>> m_refusals;
    int m_refused = 0;
    QStringList m_upgradeFaults;
    QHash<int, AsrScript> m_scripts;
    AsrScript m_defaultScript;
    QList<AsrConnection> m_connections;
    QList<QWebSocket*> m_sockets;
};
