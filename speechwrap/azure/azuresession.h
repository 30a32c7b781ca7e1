#pragma once
// One recognition run's conversation with the service, on the recognizer's
// own thread: connects, sends speech.config and the audio of each turn,
// turns the service's messages into events, and reconnects when the service
// ends a connection before the run is over (its 10-minute limit, a drop),
// sending again the audio it had not yet answered for.
#include "azure/azuremessages.h"
#include "speechbackend.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class QWebSocket;

namespace sorvanta {

// What the caller's thread and the session share.
struct SessionShared {
    std::mutex lock;
    std::condition_variable changed;
    QByteArray pending;      // pushed, not yet sent
    bool streamClosed = false;
    enum Phase { Idle, Connecting, Running, Failed, Finished } phase = Idle;
    std::atomic<bool> stopping {false}; // no event once set
};

class AzureSession : public QObject {
    Q_OBJECT
public:
    AzureSession(RecognizerConfig config, RecognizerEvents events, std::shared_ptr<SessionShared> shared);
    ~AzureSession() override;

    static QUrl endpointFor(const RecognizerConfig& config);

public slots:
    void connectToService();
    void pump();
    void shutdown();

private:
    void onConnected();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void onTextMessage(const QString& message);
    void startTurn();
    // Acknowledges the turn that the service has just ended.
    void sendTelemetry();
    void requeueUnanswered();
    void sendAudio(const QByteArray& pcm);
    void onPhrase(const QByteArray& body);
    void fail(int errorCode, const std::string& details);
    void finish();
    void setPhase(SessionShared::Phase phase);
    bool eventsAllowed() const { return !m_shared.stopping.load(); }

    RecognizerConfig m_config;
    RecognizerEvents m_events;
    // Shared with the recognizer, and kept alive by both: a session whose
    // thread outlives a stop that timed out still has it.
    std::shared_ptr<SessionShared> m_sharedOwner;
    SessionShared& m_shared;
    QWebSocket* m_socket = nullptr;
    QByteArray m_connectionId;
    QByteArray m_connectStarted; // timestamps of the current connection
    QByteArray m_connectedAt;
    bool m_connectionReported = false; // its Connection metric went out
    QByteArray m_requestId;
    azure::TurnTelemetry m_turnHeard;
    QByteArray m_turnAudio;      // audio sent in the current turn
    qint64 m_answeredBytes = 0;  // of m_turnAudio, covered by final phrases
    bool m_headerSent = false;
    bool m_endSent = false;
    bool m_everConnected = false;
    bool m_finished = false;
    int m_lastHttpStatus = 0;
    int m_reconnects = 0;
};

} // namespace sorvanta
