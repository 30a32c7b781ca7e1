#pragma once
// Secure websocket stand-in on 127.0.0.1 for the speech clients' tests.
//
// It reads each upgrade request itself, so a script can look at the path,
// query and headers (signatures, tokens, dates) and either refuse the upgrade
// with an HTTP status (401, 403, 500, ...) and body, or accept it: the socket
// then goes to Qt WebSockets, and sessionStarted() hands the test a connected
// QWebSocket to read frames from and write frames to.
//
// Unlike StubHttpsServer it lives on the caller's thread (the clients it
// serves are asynchronous): handlers and signals run there, so a test can
// drive sessions straight from its slots. The QWebSocket objects belong to the
// server and go when it is destroyed (or when the peer closes).
//
//   StubWebSocketServer ws;
//   QVERIFY(ws.start());
//   ws.setUpgradeHandler([](const StubRequest& r) {
//       return r.header("Authorization").isEmpty() ? StubUpgrade::refuse(401)
//                                                  : StubUpgrade::accept();
//   });
//   connect(&ws, &StubWebSocketServer::sessionStarted, [](QWebSocket* s, const StubRequest&) {
//       QObject::connect(s, &QWebSocket::binaryMessageReceived, ...);
//   });
//   client.open(ws.url("/v1/listen?lang=en"));
//   ...
//   QCOMPARE(ws.received(0).first().text, "start");  // what the client sent
#include "stubhttp.h"
#include "testca.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QSslSocket;
class QTcpServer;
class QWebSocket;
class QWebSocketServer;

// One message a session received, in arrival order.
struct StubWsMessage {
    bool isText = false;
    QString text;
    QByteArray binary;
};

struct StubUpgrade {
    int refuseStatus = 0;     // 0: accept
    QByteArray body;          // body of the refusal
    StubHeaders headers;      // extra headers of the refusal
    static StubUpgrade accept() { return {}; }
    static StubUpgrade refuse(int status, const QByteArray& body = {}, const StubHeaders& headers = {})
    {
        return {status, body, headers};
    }
};

class StubWebSocketServer : public QObject {
    Q_OBJECT
public:
    using UpgradeHandler = std::function<StubUpgrade(const StubRequest& upgrade)>;

    explicit StubWebSocketServer(const TestCa& ca = TestCa::shared(), QObject* parent = nullptr);
    ~StubWebSocketServer() override;

    bool start(quint16 port = 0);
    void stop();
    quint16 port() const;
    // "wss://127.0.0.1:<port>" + pathAndQuery
    QUrl url(const QString& pathAndQuery) const;

    // Decides every upgrade; without one every upgrade is accepted.
    void setUpgradeHandler(UpgradeHandler handler) { m_handler = std::move(handler); }
    // When several services share the server: an upgrade whose path starts
    // with `pathPrefix` goes to `handler` (the longest prefix wins) instead of
    // the handler above. Sessions are still announced to every listener of
    // sessionStarted(), which tells its own by the upgrade's path.
    void routeUpgrades(const QByteArray& pathPrefix, UpgradeHandler handler);

    QList<StubRequest> upgradeRequests() const { return m_upgrades; }
    QList<QWebSocket*> sessions() const;  // connected sessions, oldest first
    // Every message received from the client of a session, in order, kept
    // after the session closes. Sessions are numbered from 0 in start order.
    int sessionCount() const { return int(m_received.size()); }
    QList<StubWsMessage> received(int session) const { return m_received.value(session); }

signals:
    void sessionStarted(QWebSocket* socket, const StubRequest& upgrade);
    void upgradeRefused(const StubRequest& upgrade, int status);

private:
    void onSocket(QSslSocket* socket);
    void onHandshakeBytes(QSslSocket* socket);
    void onWebSocket();

    TestCa m_ca;
    QTcpServer* m_listener = nullptr;
    QWebSocketServer* m_webSockets = nullptr;
    UpgradeHandler m_handler;
    QList<QPair<QByteArray, UpgradeHandler>> m_routes;
    QList<StubRequest> m_upgrades;
    QList<StubRequest> m_acceptedPending;  // accepted, not yet through Qt's handshake
    QList<QWebSocket*> m_sessions;
    QList<QList<StubWsMessage>> m_received;
};
