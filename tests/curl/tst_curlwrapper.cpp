// The blocking libcurl wrapper against the HTTPS stand-in: what comes back
// for every kind of answer, that verification and the protocol limit hold,
// that multipart forms arrive as built, and that its debug output keeps
// secrets out of the log.
#include "core/setting/deploysettings.h"
#include "curl/curlwrapper.h"
#include "netkit.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QTest>
#include <QtConcurrent>

#include <curl/curl.h>

namespace {
QStringList g_messages;
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

QByteArray failed(CURLcode code)
{
    return QByteArray("curl_easy_perform() failed: ") + curl_easy_strerror(code);
}

QByteArray get(const QUrl& url)
{
    return QByteArray::fromStdString(CurlWrapper::getInterface(url.toString().toStdString()));
}
}

class TstCurlWrapper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void getAnswers_data();
    void getAnswers();
    void closedPortFails();
    void untrustedCertificateFails();
    void certificateForAnotherHostFails();
    void plainHttpIsRefused();
    void stallEndsInTimeout();
    void perCallLimitBoundsTheGet();
    void postSendsFormAsIs();
    void multipartPartsArriveInOrder();
    void multipartWithoutHeadersSendsOnlyLibcurlHeaders();
    void multipartMissingFileFails();
    void multipartStallReturnsBytesSoFar();
    void twoUploadsAtOnceFromPoolThreads();
    void stopEndsRunningAndLaterTransfers_data();
    void stopEndsRunningAndLaterTransfers();
    void debugTextIsRedacted_data();
    void debugTextIsRedacted();
    void debugCallbackLogsLabelsOnly();
    void proxyPasswordStaysOutOfTheLog();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);
    std::unique_ptr<TestEnv> m_env;
    StubHttpsServer m_server;
    CurlWrapper::Timeouts m_defaults;
};

void TstCurlWrapper::initTestCase()
{
    curl_global_init(CURL_GLOBAL_ALL);
    m_env = std::make_unique<TestEnv>();
    QVERIFY(!NetKit::trustTestCa(m_env->appDir()).isEmpty());
    QVERIFY(m_server.start());
    m_defaults = CurlWrapper::timeouts();
}

void TstCurlWrapper::cleanupTestCase()
{
    m_server.stop();
    m_env.reset();
    curl_global_cleanup();
}

void TstCurlWrapper::init()
{
    m_server.clearScript();
    m_server.clearRequests();
    CurlWrapper::setTimeouts(m_defaults);
    CurlWrapper::allowTransfers();
}

QString TstCurlWrapper::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_env->path(name);
    return TestEnv::writeFile(path, bytes) ? path : QString();
}

void TstCurlWrapper::getAnswers_data()
{
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray json(R"({"errCode":0,"data":"ab"})");
    QTest::newRow("200 JSON") << StubReply::json(json) << json;
    QTest::newRow("404 with JSON is a body") << StubReply::json(QByteArray(R"({"error":"nf"})"), 404)
                                             << QByteArray(R"({"error":"nf"})");
    QTest::newRow("500 HTML page") << StubReply::text("<html>busy</html>", 500) << QByteArray("<html>busy</html>");
    QTest::newRow("empty 204") << StubReply::text("", 204) << QByteArray();
    QTest::newRow("partial body, then closed") << StubReply::closeAfterPartial(json, 6)
                                               << json.left(6) + failed(CURLE_PARTIAL_FILE);
    QTest::newRow("closed without a byte") << StubReply::closeWithoutReply() << failed(CURLE_GOT_NOTHING);
}

void TstCurlWrapper::getAnswers()
{
    QFETCH(StubReply, reply);
    QFETCH(QByteArray, expected);
    m_server.queueReply(reply);
    QCOMPARE(get(m_server.url(QStringLiteral("/api/x?a=1"))), expected);
    QCOMPARE(m_server.requestCount(), 1);
    QCOMPARE(m_server.lastRequest().method, QByteArray("GET"));
    QCOMPARE(m_server.lastRequest().rawQuery, QByteArray("a=1"));
}

void TstCurlWrapper::closedPortFails()
{
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/").arg(StubHttpsServer::closedPort()));
    QCOMPARE(get(url), failed(CURLE_COULDNT_CONNECT));
}

void TstCurlWrapper::untrustedCertificateFails()
{
    const TestCa stranger(QStringLiteral("Stranger CA"));
    StubHttpsServer other(stranger);
    QVERIFY(other.start());
    other.setFallback([](const StubRequest&) { return StubReply::json(QByteArray("{}")); });
    QCOMPARE(get(other.url(QStringLiteral("/"))), failed(CURLE_PEER_FAILED_VERIFICATION));
    const std::vector<CurlWrapper::Part> parts = {{"a", "1"}};
    QCOMPARE(CurlWrapper::postMultiInterface(other.url(QStringLiteral("/")).toString().toStdString(), parts, {}),
             std::string());
    QCOMPARE(other.requestCount(), 0);
}

void TstCurlWrapper::certificateForAnotherHostFails()
{
    // Both CAs trusted; the second one's server certificate names another host.
    const TestCa elsewhere(QStringLiteral("Elsewhere CA"), QByteArrayLiteral("DNS:elsewhere.example"));
    StubHttpsServer other(elsewhere);
    QVERIFY(other.start());
    other.setFallback([](const StubRequest&) { return StubReply::json(QByteArray("{}")); });
    m_server.setFallback([](const StubRequest&) { return StubReply::json(QByteArray("{}")); });
    const QString bundle = m_env->path("two-cas.pem");
    QVERIFY(TestEnv::writeFile(bundle, TestCa::shared().caPem() + elsewhere.caPem()));
    DeploySettings::setValue(QStringLiteral("tlsCaFile"), bundle);
    const QByteArray trusted = get(m_server.url(QStringLiteral("/")));
    const QByteArray otherHost = get(other.url(QStringLiteral("/")));
    const std::string otherHostMulti =
        CurlWrapper::postMultiInterface(other.url(QStringLiteral("/")).toString().toStdString(), {{"a", "1"}}, {});
    QVERIFY(!NetKit::trustTestCa(m_env->appDir()).isEmpty());
    QCOMPARE(trusted, QByteArray("{}"));
    QCOMPARE(otherHost, failed(CURLE_PEER_FAILED_VERIFICATION));
    QCOMPARE(otherHostMulti, std::string());
    QCOMPARE(other.requestCount(), 0);
}

void TstCurlWrapper::plainHttpIsRefused()
{
    m_server.setFallback([](const StubRequest&) { return StubReply::json(QByteArray("{}")); });
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.port()));
    QCOMPARE(get(url), failed(CURLE_UNSUPPORTED_PROTOCOL));
    QCOMPARE(m_server.requestCount(), 0);
}

void TstCurlWrapper::stallEndsInTimeout()
{
    CurlWrapper::Timeouts t = m_defaults;
    t.totalMs = 1500;
    CurlWrapper::setTimeouts(t);
    const QByteArray body(R"({"errCode":0,"data":"x"})");
    m_server.queueReply(StubReply::stall(body, 5));
    QCOMPARE(get(m_server.url(QStringLiteral("/slow"))), body.left(5) + failed(CURLE_OPERATION_TIMEDOUT));
}

void TstCurlWrapper::perCallLimitBoundsTheGet()
{
    // The process-wide limits are far away: only the call's own limit can
    // end the stall (a hang shows as the test's time-out).
    CurlWrapper::Timeouts t = m_defaults;
    t.connectMs = 600000;
    t.totalMs = 600000;
    CurlWrapper::setTimeouts(t);
    const QByteArray body(R"({"errCode":0,"data":"x"})");
    m_server.queueReply(StubReply::stall(body, 5));
    const std::string url = m_server.url(QStringLiteral("/slow")).toString().toStdString();
    QCOMPARE(QByteArray::fromStdString(CurlWrapper::getInterface(url, 1500)),
             body.left(5) + failed(CURLE_OPERATION_TIMEDOUT));
    // A shorter process-wide limit still holds over a longer call limit.
    t.totalMs = 1500;
    CurlWrapper::setTimeouts(t);
    m_server.queueReply(StubReply::stall(body, 5));
    QCOMPARE(QByteArray::fromStdString(CurlWrapper::getInterface(url, 600000)),
             body.left(5) + failed(CURLE_OPERATION_TIMEDOUT));
}

void TstCurlWrapper::postSendsFormAsIs()
{
    m_server.route("POST", "/form", StubReply::json(QByteArray(R"({"code":0})")));
    const std::string reply = CurlWrapper::postInterface(m_server.url(QStringLiteral("/form")).toString().toStdString(),
                                                         "filename=Log.txt&path=upload%2Flog%2F");
    QCOMPARE(QByteArray::fromStdString(reply), QByteArray(R"({"code":0})"));
    const StubRequest r = m_server.lastRequest();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.body, QByteArray("filename=Log.txt&path=upload%2Flog%2F"));
    QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.formField(QStringLiteral("path")), QStringLiteral("upload/log/"));
}

void TstCurlWrapper::multipartPartsArriveInOrder()
{
    const QByteArray logBytes("line one\r\n--not-a-boundary\r\n\x01\x02 end", 36);
    const QByteArray audioBytes(QByteArray(3000, '\x7f') + QByteArray(5, '\0'));
    const QString logPath = writeFile(QStringLiteral("Log.txt"), logBytes);
    const QString audioPath = writeFile(QStringLiteral("clip.pcm"), audioBytes);
    m_server.route("POST", "/up", StubReply::json(QByteArray(R"({"hash":"h","key":"k"})")));
    const std::vector<CurlWrapper::Part> parts = {
        {"token", "tok-1"},
        {"file", logPath.toStdString()},
        {"key", "upload/log/Log.txt"},
        {"File", logPath.toStdString()},   // not a file part: case matters
        {"audio", audioPath.toStdString()},
        {"cut", std::string("ab\0cd", 5)}, // data stops at the NUL
    };
    const std::string reply = CurlWrapper::postMultiInterface(m_server.url(QStringLiteral("/up")).toString().toStdString(),
                                                              parts, {"X-Extra: one", "Accept-Language: id"});
    QCOMPARE(QByteArray::fromStdString(reply), QByteArray(R"({"hash":"h","key":"k"})"));
    const StubRequest r = m_server.lastRequest();
    QCOMPARE(r.header("X-Extra"), QByteArray("one"));
    QCOMPARE(r.header("Accept-Language"), QByteArray("id"));
    QCOMPARE(r.parts.size(), 6);
    const QList<QByteArray> names = {"token", "file", "key", "File", "audio", "cut"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(r.parts[i].name, names[i]);
    QCOMPARE(r.parts[0].data, QByteArray("tok-1"));
    QCOMPARE(r.parts[1].fileName, QByteArray("Log.txt"));
    QCOMPARE(r.parts[1].data, logBytes);
    QCOMPARE(r.parts[3].fileName, QByteArray());
    QCOMPARE(r.parts[3].data, logPath.toUtf8());
    QCOMPARE(r.parts[4].fileName, QByteArray("clip.pcm"));
    QCOMPARE(r.parts[4].data, audioBytes);
    QCOMPARE(r.parts[5].data, QByteArray("ab"));
}

void TstCurlWrapper::multipartWithoutHeadersSendsOnlyLibcurlHeaders()
{
    m_server.route("POST", "/up", StubReply::json(QByteArray("{}")));
    CurlWrapper::postMultiInterface(m_server.url(QStringLiteral("/up")).toString().toStdString(), {{"a", "1"}}, {});
    QCOMPARE(m_server.requestCount(), 1);
    const QSet<QByteArray> libcurlOwn = {"host", "accept", "content-length", "content-type", "expect"};
    for (const auto& h : m_server.lastRequest().headers)
        QVERIFY2(libcurlOwn.contains(h.first.toLower()), h.first.constData());
}

void TstCurlWrapper::multipartMissingFileFails()
{
    m_server.route("POST", "/up", StubReply::json(QByteArray(R"({"hash":"h","key":"k"})")));
    const std::vector<CurlWrapper::Part> parts = {{"token", "t"}, {"file", m_env->path("missing.bin").toStdString()}};
    QCOMPARE(CurlWrapper::postMultiInterface(m_server.url(QStringLiteral("/up")).toString().toStdString(), parts, {}),
             std::string());
}

void TstCurlWrapper::multipartStallReturnsBytesSoFar()
{
    CurlWrapper::Timeouts t = m_defaults;
    // libcurl averages the speed over a few seconds, so the total bound keeps
    // the case short; either rule ends the transfer with what arrived.
    t.lowSpeedTimeSeconds = 1;
    t.multiTotalMs = 2500;
    CurlWrapper::setTimeouts(t);
    m_server.queueReply(StubReply::stall(QByteArray(R"({"hash":"abc","key":"k"})"), 7));
    const std::string reply = CurlWrapper::postMultiInterface(
        m_server.url(QStringLiteral("/up")).toString().toStdString(), {{"a", "1"}}, {});
    QCOMPARE(QByteArray::fromStdString(reply), QByteArray(R"({"hash")"));
}

void TstCurlWrapper::twoUploadsAtOnceFromPoolThreads()
{
    // The answer names the file it got, so a mix-up between the two shows.
    m_server.route("POST", "/up", [](const StubRequest& r) {
        const StubPart* file = r.part("file");
        return StubReply::json(file ? QCryptographicHash::hash(file->data, QCryptographicHash::Sha1).toHex()
                                    : QByteArray("none"));
    });
    const QByteArray a(200000, 'a');
    const QByteArray b(1500000, 'b');  // large enough for libcurl's "Expect: 100-continue"
    const std::string url = m_server.url(QStringLiteral("/up")).toString().toStdString();
    const std::string pathA = writeFile(QStringLiteral("a.bin"), a).toStdString();
    const std::string pathB = writeFile(QStringLiteral("b.bin"), b).toStdString();
    QFuture<std::string> first = QtConcurrent::run([url, pathA] {
        return CurlWrapper::postMultiInterface(url, {{"file", pathA}}, {});
    });
    QFuture<std::string> second = QtConcurrent::run([url, pathB] {
        return CurlWrapper::postMultiInterface(url, {{"file", pathB}}, {});
    });
    QCOMPARE(QByteArray::fromStdString(first.result()), QCryptographicHash::hash(a, QCryptographicHash::Sha1).toHex());
    QCOMPARE(QByteArray::fromStdString(second.result()), QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex());
    const QList<StubRequest> requests = m_server.requests();
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests[0].hasHeader("Expect") || requests[1].hasHeader("Expect"));
}

void TstCurlWrapper::stopEndsRunningAndLaterTransfers_data()
{
    QTest::addColumn<bool>("multipart");
    QTest::newRow("form POST") << false;
    QTest::newRow("multipart POST") << true;
}

// What the program's quit does to work on the pool: a transfer stalled well
// inside every time limit (30 s and more) ends soon after the stop, and a
// later one is not even started.
void TstCurlWrapper::stopEndsRunningAndLaterTransfers()
{
    QFETCH(bool, multipart);
    const QByteArray body(R"({"hash":"h","key":"k"})");
    m_server.queueReply(StubReply::stall(body, 7));
    const std::string url = m_server.url(QStringLiteral("/up")).toString().toStdString();
    auto request = [url, multipart] {
        return multipart ? CurlWrapper::postMultiInterface(url, {{"a", "1"}}, {})
                         : CurlWrapper::postInterface(url, "a=1");
    };
    QFuture<std::string> running = QtConcurrent::run(request);
    QVERIFY(m_server.waitForRequests(1));
    CurlWrapper::stopTransfers();
    QTRY_VERIFY_WITH_TIMEOUT(running.isFinished(), 10000);
    const QByteArray aborted = multipart ? QByteArray() : failed(CURLE_ABORTED_BY_CALLBACK);
    // The stop may come before or after the stalled reply's first bytes have
    // reached the client: what arrived is kept, and then the transfer ends.
    const QByteArray result = QByteArray::fromStdString(running.result());
    QVERIFY2(result.endsWith(aborted), result.constData());
    const QByteArray received = result.left(result.size() - aborted.size());
    QVERIFY2(received.size() <= 7 && body.startsWith(received), result.constData());

    QCOMPARE(QByteArray::fromStdString(request()), aborted);
    QCOMPARE(m_server.requestCount(), 1);
    CurlWrapper::allowTransfers();
}

void TstCurlWrapper::debugTextIsRedacted_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("HTTP/2 header dump") << QByteArray("[HTTP/2] [1] [ocp-apim-subscription-key: 5ec2e7k3y]\n")
                                        << QStringLiteral("[HTTP/2] [1] [ocp-apim-subscription-key: <redacted>]");
    QTest::newRow("h2h3 authorization") << QByteArray("h2h3 [authorization: Bearer eyJ0b2tlbg]\n")
                                        << QStringLiteral("h2h3 [authorization: <redacted>]");
    QTest::newRow("h2h3 path with query") << QByteArray("h2h3 [:path: /v1/listen?sig=abc123&ts=1]\n")
                                          << QStringLiteral("h2h3 [:path: <redacted>]");
    QTest::newRow("redirect URL") << QByteArray("Issue another request to this URL: 'https://h.example/p?token=abc'\n")
                                  << QStringLiteral("Issue another request to this URL: 'https://h.example/p?<redacted>'");
    QTest::newRow("proxy from the environment")
        << QByteArray("Uses proxy env variable https_proxy == 'http://alice:pw@x/y@proxy.lan:3128'\n")
        << QStringLiteral("Uses proxy env variable https_proxy == 'http://<redacted>@proxy.lan:3128'");
    QTest::newRow("URL without user information kept")
        << QByteArray("Connected to proxy.lan (10.0.0.1) port 3128 via http://proxy.lan:3128")
        << QStringLiteral("Connected to proxy.lan (10.0.0.1) port 3128 via http://proxy.lan:3128");
    QTest::newRow("header-like secret line") << QByteArray("X-Api-Key: 998877")
                                             << QStringLiteral("X-Api-Key: <redacted>");
    QTest::newRow("key=value") << QByteArray("sending upload_token=abcdef now")
                               << QStringLiteral("sending upload_token= <redacted>");
    QTest::newRow("harmless text kept") << QByteArray("Connected to 127.0.0.1 (127.0.0.1) port 443 (#0)\n")
                                        << QStringLiteral("Connected to 127.0.0.1 (127.0.0.1) port 443 (#0)");
    QTest::newRow("TLS details kept") << QByteArray("SSL connection using TLSv1.3 / TLS_AES_256_GCM_SHA384\n")
                                      << QStringLiteral("SSL connection using TLSv1.3 / TLS_AES_256_GCM_SHA384");
}

void TstCurlWrapper::debugTextIsRedacted()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QCOMPARE(CurlWrapper::redactInfoText(text), expected);
}

void TstCurlWrapper::debugCallbackLogsLabelsOnly()
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    QByteArray info("[HTTP/2] [1] [x-key: zz-secret-1]\n");
    QByteArray header("Authorization: Bearer zz-secret-2\r\n");
    QByteArray body("token=zz-secret-3");
    CurlWrapper::debug(nullptr, CURLINFO_TEXT, info.data(), size_t(info.size()), nullptr);
    CurlWrapper::debug(nullptr, CURLINFO_HEADER_OUT, header.data(), size_t(header.size()), nullptr);
    CurlWrapper::debug(nullptr, CURLINFO_HEADER_IN, header.data(), size_t(header.size()), nullptr);
    CurlWrapper::debug(nullptr, CURLINFO_DATA_OUT, body.data(), size_t(body.size()), nullptr);
    CurlWrapper::debug(nullptr, CURLINFO_DATA_IN, body.data(), size_t(body.size()), nullptr);
    CurlWrapper::debug(nullptr, CURLINFO_SSL_DATA_OUT, body.data(), size_t(body.size()), nullptr);
    CurlWrapper::debug(nullptr, CURLINFO_SSL_DATA_IN, body.data(), size_t(body.size()), nullptr);
    qInstallMessageHandler(previous);
    const QStringList expected = {
        QStringLiteral("[HTTP/2] [1] [x-key: <redacted>]"),
        QStringLiteral("=> Send header"), QStringLiteral("<= Recv header"),
        QStringLiteral("=> Send data"), QStringLiteral("<= Recv data"),
        QStringLiteral("=> Send SSL data"), QStringLiteral("<= Recv SSL data"),
    };
    QCOMPARE(g_messages, expected);
}

void TstCurlWrapper::proxyPasswordStaysOutOfTheLog()
{
    // libcurl's own text names a proxy taken from the environment in full.
    const QByteArray proxy = QByteArrayLiteral("http://alice:zzPROXY-4417@127.0.0.1:")
        + QByteArray::number(StubHttpsServer::closedPort());
    qputenv("https_proxy", proxy);
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    const std::string reply = CurlWrapper::postMultiInterface(m_server.url(QStringLiteral("/up")).toString().toStdString(),
                                                              {{"a", "1"}}, {});
    qInstallMessageHandler(previous);
    qunsetenv("https_proxy");
    QCOMPARE(reply, std::string());
    QCOMPARE(m_server.requestCount(), 0);
    const QString log = g_messages.join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QStringLiteral("https_proxy")), qPrintable(log));  // the line was there to leak
    QVERIFY2(!log.contains(QStringLiteral("zzPROXY-4417")), qPrintable(log));
}

QTEST_GUILESS_MAIN(TstCurlWrapper)
#include "tst_curlwrapper.moc"
