/*
 * Runs a scripted HTTP or HTTPS server on a thread of its own. Each connection has a reader that
 * is fed on readyRead; every complete request is recorded and numbered, matched to a reply, and
 * then sent or held. The script, the request log and the held replies are shared between the
 * caller's thread and the server's under one mutex, while socket work is handed to the server's
 * thread by blocking calls. Those calls mean start(), stop() and releaseReply() must not be called
 * from a handler.
 */
#include "stubhttpsserver.h"

#include "tlslistener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>

#include <utility>

namespace {
// The method is matched in any case, but the path must equal the one received, percent escapes
// included: "/a%20b", not "/a b".
QByteArray routeKey(const QByteArray& method, const QByteArray& path)
{
    return method.toUpper() + ' ' + path;
}

// Writes one reply; false when the connection takes no further request.
bool sendReply(QSslSocket* socket, const StubReply& reply, bool close, bool& stalled)
{
    if (reply.kind == StubReply::Kind::CloseWithoutReply) {
        // Drops the connection at once, whereas disconnectFromHost() below lets pending bytes go
        // out first.
        socket->abort();
        return false;
    }
    socket->write(reply.serialize());
    socket->flush();
    if (reply.kind == StubReply::Kind::CloseAfterPartial) {
        socket->disconnectFromHost();
        return false;
    }
    if (reply.kind == StubReply::Kind::StallAfterPartial) {
        // Keeps the connection open but stops its readyRead handler from taking further requests.
        stalled = true;
        return false;
    }
    if (close) {
        socket->disconnectFromHost();
        return false;
    }
    return true;
}
}

// A reply waiting for releaseReply(). The socket pointer turns null if the connection is deleted
// meanwhile, and stalled is the same flag the connection's readyRead handler checks.
struct StubHttpsServer::Held {
    QPointer<QSslSocket> socket;
    StubReply reply;
    bool close = false;
    std::shared_ptr<bool> stalled;
};

StubHttpsServer::StubHttpsServer(const TestCa& ca, QObject* parent)
    : QObject(parent)
    , m_ca(ca)
{
    // Lets requestReceived carry its argument through a queued connection to a receiver on another
    // thread.
    qRegisterMetaType<StubRequest>();
    m_thread.setObjectName(QStringLiteral("StubHttpsServer"));
}

StubHttpsServer::~StubHttpsServer()
{
    // The thread must have ended before the m_thread member is destroyed.
    stop();
}

bool StubHttpsServer::start(quint16 port)
{
    // A second call does not bind again; it reports how the first went. After a failed start,
    // stop() has to come before another try.
    if (m_listener)
        return m_port != 0;
    // Created without a parent, since an object with one cannot be moved to another thread.
    auto* listener = new TlsListener(m_ca, [this](QSslSocket* socket) {
        // Reader and stalled flag exist once per connection and live as long as the handler that
        // captures them.
        auto reader = std::make_shared<StubRequestReader>();
        auto stalled = std::make_shared<bool>(false);
        connect(socket, &QIODevice::readyRead, socket, [this, socket, reader, stalled] {
            reader->feed(socket->readAll());
            // Bytes are still buffered while stalled, so a request that comes early is not lost.
            if (*stalled)
                return;
            if (reader->wantsContinue())
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            StubRequest request;
            while (reader->takeRequest(request)) {
                request.peerPort = socket->peerPort();
                const int index = record(request);
                const StubReply reply = answer(request, index);
                const bool close = request.header("Connection").toLower() == "close";
                {
                    // The lock covers only the hold check and the list; an immediate reply is sent
                    // after it is released.
                    QMutexLocker lock(&m_mutex);
                    if (m_hold) {
                        // Nothing more is read on this connection until the reply went out.
                        *stalled = true;
                        auto held = std::make_shared<Held>(Held {socket, reply, close, stalled});
                        m_held.append(qMakePair(index, held));
                        return;
                    }
                }
                if (!sendReply(socket, reply, close, *stalled))
                    return;
            }
            if (reader->isBroken()) {
                socket->write(StubReply::text("bad request", 400, "text/plain").serialize());
                socket->disconnectFromHost();
            }
        });
    });
    listener->setEncrypted(!m_plain);
    listener->moveToThread(&m_thread);
    m_thread.start();
    quint16 bound = 0;
    // Listening has to happen on the thread the listener now lives on. Blocking until it is done
    // keeps the reference to the local bound valid, and needs the thread to be running already.
    QMetaObject::invokeMethod(listener, [listener, port, &bound] {
        if (listener->listen(QHostAddress::LocalHost, port))
            bound = listener->serverPort();
    }, Qt::BlockingQueuedConnection);
    // Kept even when binding failed, so that stop() can still delete the listener and end the
    // thread.
    m_listener = listener;
    m_port = bound;
    if (!bound)
        qWarning() << "stand-in HTTP server could not listen";
    return bound != 0;
}

// Sockets are aborted on their own thread, and wait() returns once that thread has finished. The
// script and recorded requests survive, so a later start() goes on with them.
void StubHttpsServer::stop()
{
    if (!m_listener)
        return;
    QTcpServer* listener = m_listener;
    QMetaObject::invokeMethod(listener, [listener] {
        listener->close();
        for (QSslSocket* socket : listener->findChildren<QSslSocket*>())
            socket->abort();
        listener->deleteLater();
    }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    m_listener = nullptr;
    m_port = 0;
}

// Without a bound port the result ends in ":0", so call it after start() succeeded.
QString StubHttpsServer::origin() const
{
    return (m_plain ? QStringLiteral("http://127.0.0.1:%1") : QStringLiteral("https://127.0.0.1:%1")).arg(m_port);
}

QUrl StubHttpsServer::url(const QString& pathAndQuery) const
{
    return QUrl(origin() + pathAndQuery);
}

void StubHttpsServer::route(const QByteArray& method, const QByteArray& path, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    // Setting the same method and path again replaces the earlier handler.
    m_routes.insert(routeKey(method, path), std::move(handler));
}

void StubHttpsServer::route(const QByteArray& method, const QByteArray& path, const StubReply& reply)
{
    route(method, path, [reply](const StubRequest&) { return reply; });
}

void StubHttpsServer::setFallback(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_fallback = std::move(handler);
}

void StubHttpsServer::queueReply(const StubReply& reply)
{
    QMutexLocker lock(&m_mutex);
    m_queued.append(reply);
}

void StubHttpsServer::replyToRequest(int index, const StubReply& reply)
{
    QMutexLocker lock(&m_mutex);
    // The entry is not used up: after clearRequests() restarts the numbering, it applies again to
    // the request with that number.
    m_numbered.insert(index, reply);
}

void StubHttpsServer::setHoldReplies(bool hold)
{
    QMutexLocker lock(&m_mutex);
    // Turning this off does not send replies already held; each still needs releaseReply().
    m_hold = hold;
}

bool StubHttpsServer::releaseReply(int index)
{
    // Taken out under the lock but sent after it is released. Blocking on the server's thread with
    // the mutex held would deadlock if that thread were waiting for it in record() or answer().
    std::shared_ptr<Held> held;
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < m_held.size(); ++i) {
            if (m_held[i].first == index) {
                held = m_held.takeAt(i).second;
                break;
            }
        }
    }
    if (!held || !m_listener)
        return false;
    QMetaObject::invokeMethod(m_listener, [held] {
        if (!held->socket)
            return;
        *held->stalled = false;
        // The flag is cleared before sending because a stalling reply sets it again. If the
        // connection can go on, the signal reruns the handler, which takes requests already in the
        // reader's buffer.
        if (sendReply(held->socket, held->reply, held->close, *held->stalled))
            emit held->socket->readyRead();  // a request that arrived meanwhile
    }, Qt::BlockingQueuedConnection);
    return true;
}

QList<int> StubHttpsServer::heldReplies() const
{
    QMutexLocker lock(&m_mutex);
    QList<int> out;
    for (const auto& h : m_held)
        out.append(h.first);
    return out;
}

// Recorded requests, held replies and the hold setting are left alone.
void StubHttpsServer::clearScript()
{
    QMutexLocker lock(&m_mutex);
    m_numbered.clear();
    m_queued.clear();
    m_routes.clear();
    m_fallback = {};
}

QList<StubRequest> StubHttpsServer::requests() const
{
    // Returns a copy, so the caller can walk through it while the server records more.
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int StubHttpsServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_requests.size());
}

StubRequest StubHttpsServer::lastRequest() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.isEmpty() ? StubRequest() : m_requests.last();
}

void StubHttpsServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    // The next request becomes number 0. Held replies keep their old numbers, and releaseReply()
    // takes the oldest match.
    m_requests.clear();
}

// The count includes requests that arrived before the call, so wait for the total, not for the
// number of new ones.
bool StubHttpsServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < count) {
        if (deadline.hasExpired())
            return false;
        // Lets Qt clients on the calling thread make progress; without it their requests might
        // never be sent.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

quint16 StubHttpsServer::closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free one.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

int StubHttpsServer::record(const StubRequest& request)
{
    int index = 0;
    {
        QMutexLocker lock(&m_mutex);
        // The size before appending is the number, so the third request gets 2.
        index = int(m_requests.size());
        m_requests.append(request);
    }
    // Emitted with the mutex released, so a directly connected slot can call requests() without
    // deadlocking.
    emit requestReceived(request);
    return index;
}

StubReply StubHttpsServer::answer(const StubRequest& request, int index)
{
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        // A numbered reply leaves the queue untouched: with one for request 0 and one queued,
        // request 1 gets the queued one.
        if (m_numbered.contains(index))
            return m_numbered.value(index);
        if (!m_queued.isEmpty())
            return m_queued.takeFirst();
        handler = m_routes.value(routeKey(request.method, request.path));
        if (!handler)
            handler = m_fallback;
    }
    // The handler was copied under the lock and runs without it, so it may itself call
    // queueReply() or route().
    if (handler)
        return handler(request);
    return StubReply::json(QByteArray(R"({"error":"no such path"})"), 404);
}
