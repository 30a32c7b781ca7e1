// The network test kit itself: the stand-ins must record exactly what
// arrived and answer exactly what the script says, or every client test
// built on them proves nothing.
#include "netkit.h"
#include "testenv.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

class TstNetKit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recordsQueryHeadersAndForm();
    void recordsMultipartInOrder();
    void scriptOrderAndStatus();
    void untrustedCaIsRefused();
    void plainHttpRecordsAndAnswers();
    void websocketAcceptAndEcho();
    void websocketRefusedWithStatus();

private:
    QNetworkReply* waitFor(QNetworkReply* reply);
    QNetworkAccessManager m_nam;
};

void TstNetKit::initTestCase()
{
    // The environment lasts only for this method. The later cases depend on Qt's default TLS
    // configuration, which belongs to the whole process.
    TestEnv env;
    QVERIFY(TestCa::shared().isValid());
    QVERIFY(!NetKit::trustTestCa(env.appDir()).isEmpty());
}

QNetworkReply* TstNetKit::waitFor(QNetworkReply* reply)
{
    // A reply that has already finished won't emit finished() again, so entering the loop then
    // would hang. The same pointer is returned, which lets callers wrap the call in a unique_ptr.
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return reply;
}

void TstNetKit::recordsQueryHeadersAndForm()
{
    StubHttpsServer server;
    QVERIFY(server.start());
    server.route("POST", "/form", StubReply::json(QByteArray(R"({"ok":1})")));
    // The escaped slash and the plus sign show whether the query is kept as sent: rawQuery has to
    // hold %2F and 1+2, not their decoded forms.
    QNetworkRequest request(server.url(QStringLiteral("/form?a=%2Fx&b=1+2")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("X-Token", "abc");
    // Form fields, unlike the raw query, are decoded: %C3%BC is the UTF-8 for one letter, ü, and
    // a+b becomes "a b". The field without a value still counts, which makes three.
    std::unique_ptr<QNetworkReply> reply(waitFor(m_nam.post(request, "name=J%C3%BCrgen&empty=&plus=a+b")));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray(R"({"ok":1})"));
    const StubRequest r = server.lastRequest();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, QByteArray("/form"));
    QCOMPARE(r.rawQuery, QByteArray("a=%2Fx&b=1+2"));
    // Sent as X-Token and asked for in lower case, because HTTP header names ignore case.
    QCOMPARE(r.header("x-token"), QByteArray("abc"));
    QCOMPARE(r.formField("name"), QStringLiteral("J\u00fcrgen"));
    QCOMPARE(r.formField("plus"), QStringLiteral("a b"));
    QCOMPARE(r.formFields.size(), 3);
}

void TstNetKit::recordsMultipartInOrder()
{
    StubHttpsServer server;
    QVERIFY(server.start());
    server.setFallback([](const StubRequest&) { return StubReply::text("done"); });
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"first\"");
    field.setBody("1");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"file\"; filename=\"a.bin\"");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The line break followed by two dashes resembles the start of a multipart boundary, so a
    // careless parser would cut the part there.
    const QByteArray bytes("\x00\x01\r\n--\xff", 7);
    file.setBody(bytes);
    multi->append(field);
    multi->append(file);
    QNetworkReply* raw = m_nam.post(QNetworkRequest(server.url(QStringLiteral("/up"))), multi);
    // The multipart object has to live as long as the upload; as a child of the reply it is
    // deleted along with it.
    multi->setParent(raw);
    std::unique_ptr<QNetworkReply> reply(waitFor(raw));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const StubRequest r = server.lastRequest();
    QCOMPARE(r.parts.size(), 2);
    QCOMPARE(r.parts[0].name, QByteArray("first"));
    QCOMPARE(r.parts[0].data, QByteArray("1"));
    QCOMPARE(r.parts[1].name, QByteArray("file"));
    QCOMPARE(r.parts[1].fileName, QByteArray("a.bin"));
    QCOMPARE(r.parts[1].data, bytes);
    // formField() has to find the plain fields of a multipart body as well as those of a
    // URL-encoded one.
    QCOMPARE(r.formField("first"), QStringLiteral("1"));
}

void TstNetKit::scriptOrderAndStatus()
{
    StubHttpsServer server;
    QVERIFY(server.start());
    server.route("GET", "/p", StubReply::text("<html>routed</html>"));
    // A queued reply goes ahead of a matching route and is used once: the first request for /p
    // gets the 503, the second gets the routed page.
    server.queueReply(StubReply::json(QByteArray(R"({"e":1})"), 503));
    std::unique_ptr<QNetworkReply> first(waitFor(m_nam.get(QNetworkRequest(server.url(QStringLiteral("/p"))))));
    QCOMPARE(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    QCOMPARE(first->readAll(), QByteArray(R"({"e":1})"));
    // The route was given as /p, so this also shows that the query takes no part in the match.
    std::unique_ptr<QNetworkReply> second(waitFor(m_nam.get(QNetworkRequest(server.url(QStringLiteral("/p?x"))))));
    QCOMPARE(second->readAll(), QByteArray("<html>routed</html>"));
    std::unique_ptr<QNetworkReply> third(waitFor(m_nam.get(QNetworkRequest(server.url(QStringLiteral("/none"))))));
    QCOMPARE(third->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    // The request answered with 404 is recorded like the others.
    QCOMPARE(server.requestCount(), 3);
}

void TstNetKit::untrustedCaIsRefused()
{
    // This CA is not added to the trusted ones, so the client has to reject the server's
    // certificate.
    const TestCa stranger(QStringLiteral("Unknown CA"));
    StubHttpsServer server(stranger);
    QVERIFY(server.start());
    std::unique_ptr<QNetworkReply> reply(waitFor(m_nam.get(QNetworkRequest(server.url(QStringLiteral("/"))))));
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    // The handshake fails before any HTTP is sent, so there must be nothing to record.
    QCOMPARE(server.requestCount(), 0);
}

// The plain-HTTP mode: the same recording and script, without TLS.
void TstNetKit::plainHttpRecordsAndAnswers()
{
    StubHttpsServer server;
    server.setPlainHttp(true);
    QVERIFY(server.start());
    // Only the scheme and address are compared, as the port is not fixed by the test.
    QVERIFY(server.origin().startsWith(QStringLiteral("http://127.0.0.1:")));
    server.route("POST", "/upload", StubReply::json(QByteArray(R"({"success":true})")));
    QNetworkRequest request(server.url(QStringLiteral("/upload")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // An empty body must still complete the request, and is recorded as empty rather than left
    // waiting for data.
    std::unique_ptr<QNetworkReply> reply(waitFor(m_nam.post(request, QByteArray())));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray(R"({"success":true})"));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.lastRequest().method, QByteArray("POST"));
    QCOMPARE(server.lastRequest().body, QByteArray());

    // The order of the script holds without TLS too: the queued 503 wins over the /upload route,
    // which answered the request before it.
    server.queueReply(StubReply::text("<html>busy</html>", 503));
    std::unique_ptr<QNetworkReply> queued(waitFor(m_nam.post(request, QByteArray())));
    QCOMPARE(queued->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    QCOMPARE(queued->readAll(), QByteArray("<html>busy</html>"));
    QCOMPARE(server.requestCount(), 2);
}

void TstNetKit::websocketAcceptAndEcho()
{
    StubWebSocketServer ws;
    QVERIFY(ws.start());
    // The inner connection uses the session's socket as its context, so it ends with that socket.
    // The added "!" tells the server's answer apart from the text the client sent.
    connect(&ws, &StubWebSocketServer::sessionStarted, this, [](QWebSocket* s, const StubRequest&) {
        connect(s, &QWebSocket::textMessageReceived, s, [s](const QString& t) { s->sendTextMessage(t + "!"); });
    });
    QWebSocket client;
    // The spies are in place before open(), so no signal can be missed.
    QSignalSpy started(&ws, &StubWebSocketServer::sessionStarted);
    QSignalSpy text(&client, &QWebSocket::textMessageReceived);
    // Messages can be sent only once the connection is up. The binary one goes first, so that the
    // order in the record can be checked.
    connect(&client, &QWebSocket::connected, &client, [&client] {
        client.sendBinaryMessage(QByteArray("\x00\x01", 2));
        client.sendTextMessage("hi");
    });
    client.open(ws.url(QStringLiteral("/listen?k=v")));
    // Server and client share this thread, and the macro keeps its event loop running. A websocket
    // delivers messages in order, so once the echo of the second is back the first has arrived
    // too, and the checks below need no further waiting.
    QTRY_COMPARE(text.size(), 1);
    QCOMPARE(text.first().first().toString(), QStringLiteral("hi!"));
    QCOMPARE(started.size(), 1);
    // The upgrade request is the signal's second argument, hence index 1.
    const StubRequest upgrade = started.first().at(1).value<StubRequest>();
    QCOMPARE(upgrade.rawQuery, QByteArray("k=v"));
    QCOMPARE(ws.upgradeRequests().size(), 1);
    QCOMPARE(ws.upgradeRequests().first().path, QByteArray("/listen"));
    QCOMPARE(ws.sessionCount(), 1);
    const QList<StubWsMessage> got = ws.received(0);
    QCOMPARE(got.size(), 2);
    QVERIFY(!got[0].isText);
    QCOMPARE(got[0].binary, QByteArray("\x00\x01", 2));
    QCOMPARE(got[1].text, QStringLiteral("hi"));
}

void TstNetKit::websocketRefusedWithStatus()
{
    StubWebSocketServer ws;
    QVERIFY(ws.start());
    ws.setUpgradeHandler([](const StubRequest&) { return StubUpgrade::refuse(401, "no key"); });
    QWebSocket client;
    QSignalSpy refused(&ws, &StubWebSocketServer::upgradeRefused);
    // In Qt 5 the name error is both a getter and a signal, so the overload has to be chosen by
    // its argument.
    QSignalSpy errors(&client, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error));
    QSignalSpy connected(&client, &QWebSocket::connected);
    client.open(ws.url(QStringLiteral("/listen")));
    QTRY_COMPARE(refused.size(), 1);
    // The server knows of the refusal before the client does, so the client's side is awaited
    // separately. Either an error signal or a return to the unconnected state is accepted as its
    // end.
    QTRY_VERIFY(errors.size() >= 1 || client.state() == QAbstractSocket::UnconnectedState);
    QCOMPARE(refused.first().at(1).toInt(), 401);
    // Checked only after the client has given up, so a count of zero means the connection did not
    // open at all.
    QCOMPARE(connected.size(), 0);
}

// Uses a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TstNetKit)
#include "tst_netkit.moc"
