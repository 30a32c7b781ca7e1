#pragma once
// A stand-in of the speech service's websocket protocol on 127.0.0.1, on a
// thread of its own (the library's End blocks the test's thread). It checks
// what the service checks: the subscription key, a 32-hex-digit connection id,
// speech.config before any audio, the RIFF header opening each turn's audio,
// request ids, the empty audio message that ends a turn; it keeps every
// connection's audio, and answers from a script.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <functional>

struct SpeechScript {
    QByteArray expectedKey;
    int refuseStatus = 0;              // refuse every upgrade with this status
    QStringList hypotheses;            // sent after the first audio of a turn
    QStringList phrases;               // final phrases, sent when the turn's audio ends
    QString speakerId;                 // put in phrases when set
    bool holdTurnEnd = false;          // never answer with turn.end
    int dropFirstConnectionAfterBytes = -1; // close connection 1 after this much audio
    int endTurnOfFirstConnectionAfterBytes = -1; // service-side turn.end mid-run on connection 1
};

struct SpeechConnection {
    QByteArray key;
    QByteArray connectionId;
    QByteArray query;
    QList<QByteArray> paths;   // in arrival order
    QByteArray audio;          // PCM without the RIFF headers
    int turns = 0;
    bool ended = false;        // got the empty audio message
};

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
    friend class SpeechStandInServer;
    void addViolation(const QString& what);

    SpeechScript m_script;
    mutable QMutex m_lock;
    QList<SpeechConnection> m_connections;
    QStringList m_violations;
    int m_refused = 0;
    quint16 m_port = 0;
    bool m_ready = false;
    bool m_failed = false;
};
