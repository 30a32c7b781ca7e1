#include "stubhttpsserver.h"

#include "tlslistener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpServer>

#include <utility>

namespace {
QByteArray routeKey(const QByteArray& method, const QByteArray& path)
{
    return method.toUpper() + ' ' + path;
}
}

StubHttpsServer::StubHttpsServer(const TestCa& ca, QObject* parent)
    : QObject(parent)
    , m_ca(ca)
{
    qRegisterMetaType<StubRequest>();
    m_thread.setObjectName(QStringLiteral("StubHttpsServer"));
}

StubHttpsServer::~StubHttpsServer()
{
    stop();
}

bool StubHttpsServer::start(quint16 port)
{
    if (m_listener)
        return m_port != 0;
    auto* listener = new TlsListener(m_ca, [this](QSslSocket* socket) {
        auto reader = std::make_shared<StubRequestReader>();
        auto stalled = std::make_shared<bool>(false);
        connect(socket, &QIODevice::readyRead, socket, [this, socket, reader, stalled] {
            reader->feed(socket->readAll());
            if (*stalled)
                return;
            if (reader->wantsContinue())
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            StubRequest request;
            while (reader->takeRequest(request)) {
                request.peerPort = socket->peerPort();
                const StubReply reply = answer(request, record(request));
                if (reply.kind == StubReply::Kind::CloseWithoutReply) {
                    socket->abort();
                    return;
                }
                socket->write(reply.serialize());
                socket->flush();
                if (reply.kind == StubReply::Kind::CloseAfterPartial) {
                    socket->disconnectFromHost();
                    return;
                }
                if (reply.kind == StubReply::Kind::StallAfterPartial) {
                    *stalled = true;
                    return;
                }
                if (request.header("Connection").toLower() == "close") {
                    socket->disconnectFromHost();
                    return;
                }
            }
            if (reader->isBroken()) {
                socket->write(StubReply::text("bad request", 400, "text/plain").serialize());
                socket->disconnectFromHost();
            }
        });
    });
    listener->moveToThread(&m_thread);
    m_thread.start();
    quint16 bound = 0;
    QMetaObject::invokeMethod(listener, [listener, port, &bound] {
        if (listener->listen(QHostAddress::LocalHost, port))
            bound = listener->serverPort();
    }, Qt::BlockingQueuedConnection);
    m_listener = listener;
    m_port = bound;
    if (!bound)
        qWarning() << "stand-in HTTPS server could not listen";
    return bound != 0;
}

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

QString StubHttpsServer::origin() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

QUrl StubHttpsServer::url(const QString& pathAndQuery) const
{
    return QUrl(origin() + pathAndQuery);
}

void StubHttpsServer::route(const QByteArray& method, const QByteArray& path, Handler handler)
{
    QMutexLocker lock(&m_mutex);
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
    m_numbered.insert(index, reply);
}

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
    m_requests.clear();
}

bool StubHttpsServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

quint16 StubHttpsServer::closedPort()
{
    QTcpServer probe;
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
        index = int(m_requests.size());
        m_requests.append(request);
    }
    emit requestReceived(request);
    return index;
}

StubReply StubHttpsServer::answer(const StubRequest& request, int index)
{
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        if (m_numbered.contains(index))
            return m_numbered.value(index);
        if (!m_queued.isEmpty())
            return m_queued.takeFirst();
        handler = m_routes.value(routeKey(request.method, request.path));
        if (!handler)
            handler = m_fallback;
    }
    if (handler)
        return handler(request);
    return StubReply::json(QByteArray(R"({"error":"no such path"})"), 404);
}
