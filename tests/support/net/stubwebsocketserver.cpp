/*
 * Runs a TLS listener on the loopback address and reads each connection's HTTP upgrade request
 * before Qt WebSockets does. A socket goes from onSocket() to onHandshakeBytes(), which records
 * the request, asks a handler and either answers with an HTTP error or hands the socket on. Once
 * Qt has finished its own handshake, onWebSocket() pairs the session with the recorded request by
 * the client's port. From then on the messages are logged by session number, and the log outlives
 * the session.
 */
#include "stubwebsocketserver.h"

#include "tlslistener.h"

#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <utility>

namespace {
// Upper limit for one peek. A request that fills all 65536 bytes without a blank line is answered
// with 400 instead of being waited on further.
constexpr int kMaxUpgradeBytes = 64 * 1024;
}

StubWebSocketServer::StubWebSocketServer(const TestCa& ca, QObject* parent)
    : QObject(parent)
    , m_ca(ca)
{
    // Both types are arguments of this class's signals, so they must be registered for queued
    // connections to carry them.
    qRegisterMetaType<StubRequest>();
    qRegisterMetaType<QWebSocket*>();
}

StubWebSocketServer::~StubWebSocketServer()
{
    stop();
}

bool StubWebSocketServer::start(quint16 port)
{
    // A second call opens nothing and ignores port. After a failed listen the listener object
    // stays, so stop() has to run before another attempt.
    if (m_listener)
        return m_listener->isListening();
    // The TLS layer is ours; Qt WebSockets sees an already encrypted stream.
    m_webSockets = new QWebSocketServer(QStringLiteral("zym-stub"), QWebSocketServer::NonSecureMode, this);
    connect(m_webSockets, &QWebSocketServer::newConnection, this, &StubWebSocketServer::onWebSocket);
    m_listener = new TlsListener(m_ca, [this](QSslSocket* s) { onSocket(s); }, this);
    if (!m_listener->listen(QHostAddress::LocalHost, port)) {
        qWarning() << "stand-in websocket server could not listen";
        return false;
    }
    return true;
}

void StubWebSocketServer::routeUpgrades(const QByteArray& pathPrefix, UpgradeHandler handler)
{
    m_routes.append(qMakePair(pathPrefix, std::move(handler)));
}

void StubWebSocketServer::stop()
{
    // The member list is emptied first, so code that runs during the loop finds no half-deleted
    // sessions in it.
    const QList<QWebSocket*> sessions = std::exchange(m_sessions, {});
    for (QWebSocket* s : sessions) {
        // Without this, abort() would trigger the disconnected handler, which schedules a second
        // deletion of a session deleted right here.
        disconnect(s, nullptr, this, nullptr);
        s->abort();
        delete s;
    }
    // Takes the sockets still waiting for their upgrade with it, as they are its children.
    // Recorded upgrades and messages stay readable, and session numbers continue after a restart.
    delete m_listener;
    m_listener = nullptr;
    delete m_webSockets;
    m_webSockets = nullptr;
}

quint16 StubWebSocketServer::port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

QUrl StubWebSocketServer::url(const QString& pathAndQuery) const
{
    // The path is filled in last, so a "%20" in it is not mistaken for a place marker.
    return QUrl(QStringLiteral("wss://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

QList<QWebSocket*> StubWebSocketServer::sessions() const
{
    return m_sessions;
}

void StubWebSocketServer::onSocket(QSslSocket* socket)
{
    connect(socket, &QIODevice::readyRead, this, [this, socket] { onHandshakeBytes(socket); });
}

void StubWebSocketServer::onHandshakeBytes(QSslSocket* socket)
{
    // Peek, not read: an accepted upgrade must still be in the socket's buffer
    // for Qt WebSockets to answer it.
    const QByteArray buffered = socket->peek(kMaxUpgradeBytes);
    // The head may arrive in several pieces. Since nothing is consumed, each readyRead looks at
    // the whole buffer again from its start.
    const qsizetype headEnd = buffered.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffered.size() >= kMaxUpgradeBytes) {
            socket->write(StubReply::text("upgrade too large", 400, "text/plain").serialize());
            socket->disconnectFromHost();
        }
        return;
    }
    // The request is complete, so this slot must not run again: the readyRead raised after the
    // handover, and later websocket frames, belong to Qt.
    disconnect(socket, &QIODevice::readyRead, this, nullptr);
    StubRequest upgrade;
    if (!StubRequestReader::parseHead(buffered.left(headEnd), upgrade)) {
        socket->write(StubReply::text("bad request", 400, "text/plain").serialize());
        socket->disconnectFromHost();
        return;
    }
    // The client's port tells simultaneous loopback connections apart, and onWebSocket() uses it
    // to find this request again.
    upgrade.peerPort = socket->peerPort();
    m_upgrades.append(upgrade);
    UpgradeHandler handler = m_handler;
    int matched = -1;
    for (const auto& route : std::as_const(m_routes)) {
        // With prefixes "/v1" and "/v1/listen", the path "/v1/listen" first matches with 3 and is
        // then taken over with 10. Equal lengths keep the route added first, and without a match
        // m_handler stays in charge.
        if (upgrade.path.startsWith(route.first) && int(route.first.size()) > matched) {
            matched = int(route.first.size());
            handler = route.second;
        }
    }
    // With routes, a path no service claims does not exist.
    const StubUpgrade decision = handler ? handler(upgrade)
                               : m_routes.isEmpty() ? StubUpgrade::accept()
                                                    : StubUpgrade::refuse(404, "no such path");
    if (decision.refuseStatus != 0) {
        socket->readAll();
        StubReply reply = StubReply::text(decision.body, decision.refuseStatus, "text/plain");
        reply.headers.append(decision.headers);
        reply.headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
        socket->write(reply.serialize());
        socket->disconnectFromHost();
        emit upgradeRefused(upgrade, decision.refuseStatus);
        return;
    }
    m_acceptedPending.append(upgrade);
    // Removes the deleteLater() connection made by TlsListener, because the socket's lifetime is
    // now up to Qt WebSockets.
    disconnect(socket, &QAbstractSocket::disconnected, socket, nullptr);
    socket->setParent(nullptr);  // Qt WebSockets takes it over
    m_webSockets->handleConnection(socket);
    // The upgrade bytes arrived before Qt WebSockets listened for them.
    QMetaObject::invokeMethod(socket, "readyRead", Qt::QueuedConnection);
}

void StubWebSocketServer::onWebSocket()
{
    while (QWebSocket* session = m_webSockets->nextPendingConnection()) {
        session->setParent(this);
        StubRequest upgrade;
        for (int i = 0; i < m_acceptedPending.size(); ++i) {
            if (m_acceptedPending[i].peerPort == session->peerPort()) {
                upgrade = m_acceptedPending.takeAt(i);
                break;
            }
        }
        m_sessions.append(session);
        // The handlers keep an index, not a reference, because appending may move the lists.
        // m_received never shrinks, so session 1 keeps index 1 even after session 0 has left
        // m_sessions.
        const int index = int(m_received.size());
        m_received.append(QList<StubWsMessage>());
        connect(session, &QWebSocket::textMessageReceived, this, [this, index](const QString& text) {
            m_received[index].append({true, text, {}});
        });
        connect(session, &QWebSocket::binaryMessageReceived, this, [this, index](const QByteArray& bytes) {
            m_received[index].append({false, {}, bytes});
        });
        connect(session, &QWebSocket::disconnected, this, [this, session] {
            m_sessions.removeOne(session);
            session->deleteLater();
        });
        // Comes after the connections above. Slots run in connection order, so received() already
        // holds a message when a test's directly connected slot sees it.
        emit sessionStarted(session, upgrade);
    }
}
