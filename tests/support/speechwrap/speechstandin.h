#pragma once
// A stand-in of the speech service's websocket protocol on 127.0.0.1, on a
// thread of its own (the library's End blocks the test's thread). It reads
// the client's messages with its own reader (speechwire.h) and checks what
// the service checks: the subscription key, a 32-hex-digit connection id,
// the framing and headers of every message, speech.config before any audio,
// the RIFF header (16 kHz, mono, 16-bit) opening each turn's audio, request
// ids, the empty audio message that ends a turn, and one telemetry message
// per turn after its turn.end (the Connection metric on a connection's first
// turn), before the next turn's audio. It keeps every connection's audio,
// and answers from a script, in the detailed format when the query asks.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QUrl>

class QJsonObject;
class QWebSocket;

#include <functional>
#include <memory>

class StubWebSocketServer;
struct StubRequest;

struct SpeechScript {
    QByteArray expectedKey;
    int refuseStatus = 0;              // refuse every upgrade with this status
    QStringList hypotheses;            // sent after the first audio of a turn
    QStringList phrases;               // final phrases, sent when the turn's audio ends
    QString speakerId;                 // put in phrases when set
    bool holdTurnEnd = false;          // never answer with turn.end
    int dropFirstConnectionAfterBytes = -1; // close connection 1 after this much audio
    bool dropCleanly = false;          // the drop is a close frame (the 10-minute limit), not an abort
    int answerFirstConnectionAtBytes = -1; // on connection 1, a phrase for the audio up to here
    QString earlyPhrase = QStringLiteral("Part one.");
    int endTurnOfFirstConnectionAfterBytes = -1; // service-side turn.end mid-run on connection 1
    double phraseOffset = 0;           // the "Offset" of every phrase (100 ns units)
};

// One telemetry message as the stand-in read it.
struct SpeechTelemetry {
    QByteArray requestId;
    QStringList received;      // the paths named in ReceivedMessages, in order
    bool connectionMetric = false;
};

struct SpeechConnection {
    QByteArray key;
    QByteArray connectionId;
    QByteArray query;
    QList<QByteArray> paths;   // in arrival order
    QByteArray audio;          // PCM without the RIFF headers
    int turns = 0;
    bool ended = false;        // got the empty audio message
    // What went each way, in order: "> path" from the client (audio only
    // where a turn starts or ends), "< path" from the service.
    QStringList exchange;
    QList<SpeechTelemetry> telemetry;
};

// What a stand-in saw, shared between the server's thread and the test.
struct SpeechStandInRecord {
    SpeechScript script;
    mutable QMutex lock;
    QList<SpeechConnection> connections;
    QStringList violations;
    int refused = 0;
    void addViolation(const QString& what);
};

// The protocol on a websocket server that someone else owns (the stand-in
// program shares one among its services): it takes the upgrades whose path
// starts with kPathPrefix. Lives on the server's thread.
class SpeechService : public QObject {
public:
    static constexpr const char* kPathPrefix = "/speech/";
    SpeechService(StubWebSocketServer& server, std::shared_ptr<SpeechStandInRecord> record,
                  QObject* parent = nullptr);
    const std::shared_ptr<SpeechStandInRecord>& record() const { return m_record; }

private:
    struct Session;
    void onSession(QWebSocket* socket, const StubRequest& upgrade);
    void record(const Session& s, const QByteArray& path);
    void note(const Session& s, const QString& entry);
    void onText(Session& s, const QByteArray& bytes);
    void onTelemetry(Session& s, const QByteArray& requestId, const QByteArray& body);
    void onAudio(QWebSocket* socket, Session& s, const QByteArray& bytes);
    void send(QWebSocket* socket, const Session& s, const QByteArray& path, const QByteArray& requestId,
              const QJsonObject& body);
    void sendPhrases(QWebSocket* socket, const Session& s, const QByteArray& requestId, qint64 turnBytes);
    void endTurn(QWebSocket* socket, Session& s, const QByteArray& requestId);
    void answerEndOfAudio(QWebSocket* socket, Session& s);

    std::shared_ptr<SpeechStandInRecord> m_record;
};

// The stand-in on a server of its own, on a thread of its own.
class SpeechStandIn : public QThread {
    Q_OBJECT
public:
    explicit SpeechStandIn(SpeechScript script);
    ~SpeechStandIn() override;

    // Starts the thread and the server; false when it could not listen.
    bool begin();
    QString origin() const; // wss://127.0.0.1:port

    QList<SpeechConnection> connections() const;
    QStringList violations() const;
    int refusedUpgrades() const;

protected:
    void run() override;

private:
    std::shared_ptr<SpeechStandInRecord> m_record;
    mutable QMutex m_lock;
    quint16 m_port = 0;
    bool m_ready = false;
    bool m_failed = false;
};
