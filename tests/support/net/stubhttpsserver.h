#pragma once
// HTTPS stand-in server on 127.0.0.1 for the cloud clients' tests and the
// zym-standins program.
//
// It runs on its own thread, so a client that blocks the calling thread (the
// libcurl wrapper) and one that needs the caller's event loop (Qt network,
// websockets) both work against it. Every request is recorded as it arrived
// (method, path, raw query, headers, body, form fields, multipart parts).
//
// Answers come from a script, tried in this order:
//   0. a reply set with replyToRequest() for this request's number;
//   1. replies queued with queueReply(), one per request, oldest first;
//   2. a route for the exact method and path (path without the query);
//   3. the fallback handler;
//   4. otherwise 404 with a small JSON body.
// Handlers run on the server's thread: they must only touch thread-safe state
// (or state captured by value). Replies can be JSON, any page, any status, a
// stall after part of the body (the connection then stays silent until the
// server stops), part of the body and then a close, or a close without a
// byte. closedPort() gives a port nothing listens on.
//
// setPlainHttp(true) before start() makes it speak plain HTTP instead, for
// the local tools that know no TLS; everything else stays the same.
//
//   StubHttpsServer server;            // certificate from TestCa::shared()
//   QVERIFY(server.start());
//   server.route("POST", "/v1/token", [](const StubRequest& r) {
//       return r.formField("id").isEmpty() ? StubReply::json("{}", 400)
//                                          : StubReply::json(R"({"token":"t"})");
//   });
//   ... client call against server.url("/v1/token") ...
//   QCOMPARE(server.requestCount(), 1);
#include "stubhttp.h"
#include "testca.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>

class QTcpServer;

class StubHttpsServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<StubReply(const StubRequest&)>;

    explicit StubHttpsServer(const TestCa& ca = TestCa::shared(), QObject* parent = nullptr);
    ~StubHttpsServer() override;

    // Plain HTTP instead of HTTPS; takes effect at the next start().
    void setPlainHttp(bool plain) { m_plain = plain; }
    bool isPlainHttp() const { return m_plain; }
    // Listens on 127.0.0.1 (port 0: any free port). False if it cannot.
    bool start(quint16 port = 0);
    void stop();
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "https://127.0.0.1:<port>" ("http://" in plain HTTP)
    QString origin() const;
    // origin() + pathAndQuery (which starts with "/").
    QUrl url(const QString& pathAndQuery) const;

    void route(const QByteArray& method, const QByteArray& path, Handler handler);
    void route(const QByteArray& method, const QByteArray& path, const StubReply& reply);
    void setFallback(Handler handler);
    void queueReply(const StubReply& reply);
    // The request with this number (0-based, counted since the last
    // clearRequests()) gets reply, whatever the rest of the script says;
    // e.g. to fail only the third of four requests.
    void replyToRequest(int index, const StubReply& reply);
    void clearScript();  // drops numbered and queued replies, routes and the fallback
    // While on, every reply is worked out as usual but held back until
    // releaseReply() sends it, so a test can answer requests in any order.
    void setHoldReplies(bool hold);
    // Sends the held reply of request `index`; false when it holds none.
    bool releaseReply(int index);
    QList<int> heldReplies() const;  // request numbers, oldest first

    QList<StubRequest> requests() const;
    int requestCount() const;
    StubRequest lastRequest() const;  // empty request if none
    void clearRequests();
    // Runs the caller's event loop until count requests have arrived in all.
    bool waitForRequests(int count, int timeoutMs = 10000);

    // A loopback port with no listener (bound, then released).
    static quint16 closedPort();

signals:
    // Emitted on the server's thread for every recorded request.
    void requestReceived(const StubRequest& request);

private:
    StubReply answer(const StubRequest& request, int index);
    struct Held;
    int record(const StubRequest& request);  // returns the request's number

    TestCa m_ca;
    QThread m_thread;
    QTcpServer* m_listener = nullptr;  // lives on m_thread
    quint16 m_port = 0;
    bool m_plain = false;
    mutable QMutex m_mutex;
    QList<StubRequest> m_requests;
    QList<StubReply> m_queued;
    QHash<int, StubReply> m_numbered;
    QHash<QByteArray, Handler> m_routes;  // "METHOD path"
    Handler m_fallback;
    bool m_hold = false;
    QList<QPair<int, std::shared_ptr<Held>>> m_held;
};
