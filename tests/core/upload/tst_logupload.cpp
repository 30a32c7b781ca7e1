// The log upload against the vendor stand-in: result codes and how many
// requests each path makes, the uploader id chain, and the files stored.
#include "core/setting/deploysettings.h"
#include "core/upload/logupload.h"
#include "netkit.h"
#include "testenv.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"
#include "utils/systemutils.h"
#include "vendorstandin.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>

#include <curl/curl.h>

namespace {
// Fixed so that the folder in the expected paths is 20261218 on whatever day the test runs.
const QDate kToday(2026, 12, 18);

// Stands for a recording under way: while on, every log line (libcurl's
// debug lines among them, written as the upload sends) adds audio to sound.pcm.
std::atomic<bool> g_recording {false};
// Opens and closes the file for each line, so the new bytes are in it before the upload goes on.
// They are 0x22 where the recording made by the test is 0x11. Nothing here may log, as that would
// call the handler again.
void growRecordingOnEveryLine(QtMsgType, const QMessageLogContext&, const QString&)
{
    if (!g_recording)
        return;
    QFile pcm(AppPaths::soundPcm());
    if (pcm.open(QIODevice::WriteOnly | QIODevice::Append))
        pcm.write(QByteArray(3200, '\x22'));
}
}

class TstLogUpload : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void resultCodes_data();
    void resultCodes();
    void idChain_data();
    void idChain();
    void serverUnreachable();
    void logWrittenDuringUploadIsStored();
    void machineIdStaysOnTheMachine();
    void recordingGrowingDuringUploadIsStored();

private:
    std::unique_ptr<TestEnv> m_env;
    StubHttpsServer m_server;
    std::unique_ptr<VendorStandIn> m_vendor;
};

void TstLogUpload::initTestCase()
{
    // libcurl's global setup is done once, before the first upload, and undone after the last.
    curl_global_init(CURL_GLOBAL_ALL);
    QVERIFY(m_server.start());
}

void TstLogUpload::cleanupTestCase()
{
    m_server.stop();
    curl_global_cleanup();
}

void TstLogUpload::init()
{
    // Made first, because the test certificate is put into its application folder.
    m_env = std::make_unique<TestEnv>();
    QVERIFY(!NetKit::trustTestCa(m_env->appDir()).isEmpty());
    // The server outlives the tests. Without clearing, a scripted reply that was not used would
    // hit the next test, and request numbers and counts would not start from zero.
    m_server.clearScript();
    m_server.clearRequests();
    m_vendor = std::make_unique<VendorStandIn>();
    m_vendor->registerOn(m_server);
    m_vendor->applyDeploySettings(m_server);
    // With no machine id and no interface, the serial is the only id left. Tests about the other
    // ids replace these sources.
    LogUpload::IdSources sources;
    sources.machineUuid = [] { return QString(); };
    sources.interfaceAddresses = [] { return QStringList(); };
    sources.today = [] { return kToday; };
    LogUpload::setIdSources(sources);
}

void TstLogUpload::cleanup()
{
    // The sources are global to the uploader and have to go back before another test sets its own.
    LogUpload::resetIdSources();
    m_vendor.reset();
    m_env.reset();
}

// A full run makes four requests: 0 asks for the log's token, 1 stores the log, 2 asks for the
// recording's token, 3 stores the recording. replacedRequest names the one that gets the
// replacement, and -1 leaves them as they are.
void TstLogUpload::resultCodes_data()
{
    QTest::addColumn<bool>("hasLog");
    QTest::addColumn<QString>("recording");  // "none", "file" or "folder"
    QTest::addColumn<int>("replacedRequest");
    QTest::addColumn<StubReply>("replacement");
    // 0 means that the log was stored, 1 that its upload failed, 2 that there was no log to send.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("stored");
    const StubReply page = StubReply::text("<html>maintenance</html>", 503);
    const QString log = QStringLiteral("upload/log/20261218/SN1/Log.txt");
    const QString pcm = QStringLiteral("upload/log/20261218/SN1/sound.pcm");
    // The recording is there, but without a log nothing is sent at all.
    QTest::newRow("no log file") << false << "file" << -1 << StubReply() << 2 << 0 << QStringList();
    QTest::newRow("log and recording") << true << "file" << -1 << StubReply() << 0 << 4 << QStringList{log, pcm};
    QTest::newRow("log, no recording") << true << "none" << -1 << StubReply() << 0 << 2 << QStringList{log};
    // A reply that is not JSON ends the upload at once, after one request.
    QTest::newRow("token reply is a page") << true << "file" << 0 << page << 1 << 1 << QStringList();
    // A JSON refusal without a token does not stop the upload there. The empty token is sent on
    // and storage turns it down, hence two requests.
    QTest::newRow("token refused: empty token fails at storage")
        << true << "file" << 0 << StubReply::json(QByteArray(R"({"code":500,"msg":"busy"})")) << 1 << 2 << QStringList();
    QTest::newRow("storage answers only an error")
        << true << "file" << 1 << StubReply::json(QByteArray(R"({"error":"expired"})"), 401) << 1 << 2 << QStringList();
    QTest::newRow("storage answers a page") << true << "file" << 1 << page << 1 << 2 << QStringList();
    // The connection closes after 8 bytes of the body, so storage has answered but the answer is
    // not whole.
    QTest::newRow("storage half a body") << true << "file" << 1
                                         << StubReply::closeAfterPartial(R"({"hash":"h","key":"k"})", 8) << 1 << 2 << QStringList();
    // From here on the log is already stored. Whatever happens to the recording, the result stays
    // 0.
    QTest::newRow("second token request fails") << true << "file" << 2 << page << 0 << 3 << QStringList{log};
    QTest::newRow("recording upload fails") << true << "file" << 3 << page << 0 << 4 << QStringList{log};
    // The token is still asked for, as the third request, but a folder cannot be read and so no
    // fourth follows.
    QTest::newRow("recording is not a readable file") << true << "folder" << -1 << StubReply() << 0 << 3 << QStringList{log};
}

void TstLogUpload::resultCodes()
{
    QFETCH(bool, hasLog);
    QFETCH(QString, recording);
    QFETCH(int, replacedRequest);
    QFETCH(StubReply, replacement);
    QFETCH(int, result);
    QFETCH(int, requests);
    QFETCH(QStringList, stored);
    const QByteArray logBytes("2026-12-18 line one\r\n");
    // 643 bytes ending in three zero bytes. Code that took the recording for text would cut it at
    // the first of them.
    const QByteArray pcmBytes(QByteArray(640, '\x11') + QByteArray(3, '\0'));
    if (hasLog)
        QVERIFY(TestEnv::writeFile(AppPaths::logFile(), logBytes));
    if (recording == QLatin1String("file"))
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcmBytes));
    else if (recording == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(AppPaths::soundPcm()));
    // Counted from 0 since init() cleared the server, and set before the upload starts.
    if (replacedRequest >= 0)
        m_server.replyToRequest(replacedRequest, replacement);

    QCOMPARE(logUpload(QStringLiteral("SN1")), result);
    QCOMPARE(m_server.requestCount(), requests);
    const QHash<QString, QByteArray> objects = m_vendor->storedObjects();
    QStringList keys = objects.keys();
    keys.sort();
    // Compared as a whole list, so a file too many fails as well as one too few. The keys are
    // sorted because a hash has no order; "Log.txt" sorts before "sound.pcm".
    QCOMPARE(keys, stored);
    for (const QString& key : stored)
        QCOMPARE(objects.value(key), key.endsWith(QLatin1String("Log.txt")) ? logBytes : pcmBytes);
    // Rows that stop at the token have no second request to look at, and those that replace the
    // token reply are left out too.
    if (requests >= 2 && replacedRequest != 0) {
        // The storage form: token, file, key, in this order.
        const StubRequest upload = m_server.requests().at(1);
        QCOMPARE(upload.parts.size(), 3);
        QCOMPARE(upload.parts[0].name, QByteArray("token"));
        QCOMPARE(upload.parts[1].name, QByteArray("file"));
        QCOMPARE(upload.parts[1].fileName, QByteArray("Log.txt"));
        QCOMPARE(upload.parts[2].name, QByteArray("key"));
    }
}

// The ids are tried in the order serial, machine id, first network interface, nothing. Rows fill
// in later ids as well, to show that the earlier one wins.
void TstLogUpload::idChain_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("path");
    // The space, "&" and "=" would break a form field that is not encoded, so the path has to
    // arrive exactly as it was.
    QTest::newRow("serial first") << "SN 1&x=2" << "m-1" << QStringList{"aa:bb"} << "upload/log/20261218/SN 1&x=2/";
    // HMAC-SHA256 under the program's key, first 32 hex digits (computed with openssl).
    QTest::newRow("machine id without serial: its keyed hash")
        << "" << "0f1e2d" << QStringList{"aa:bb"} << "upload/log/20261218/030dc4346d3ef3276b7dba0f0021b276/";
    QTest::newRow("first interface, upper case") << "" << "" << QStringList{"aa:bb:cc:dd:ee:0f", "11:22:33:44:55:66"}
                                                << "upload/log/20261218/AA:BB:CC:DD:EE:0F/";
    // With no id its part of the path is empty, but both slashes stay.
    QTest::newRow("nothing: two slashes") << "" << "" << QStringList() << "upload/log/20261218//";
}

void TstLogUpload::idChain()
{
    QFETCH(QString, serial);
    QFETCH(QString, machine);
    QFETCH(QStringList, addresses);
    QFETCH(QString, path);
    LogUpload::IdSources sources;
    // Captured by value, since the uploader keeps these functions until cleanup() and the locals
    // of this test are gone by then.
    sources.machineUuid = [machine] { return machine; };
    sources.interfaceAddresses = [addresses] { return addresses; };
    sources.today = [] { return kToday; };
    LogUpload::setIdSources(sources);
    QVERIFY(TestEnv::writeFile(AppPaths::logFile(), "log\n"));
    const int result = logUpload(serial);
    // The first request asks for the log's token, and its form carries the folder and the file
    // name separately.
    QCOMPARE(m_server.requests().first().formField(QStringLiteral("path")), path);
    QCOMPARE(m_server.requests().first().formField(QStringLiteral("filename")), QStringLiteral("Log.txt"));
    // The stand-in refuses a path that does not end in "/", so every row uploads.
    QCOMPARE(result, 0);
    QCOMPARE(m_server.requestCount(), 2);  // no recording: one token, one upload
    QVERIFY(m_vendor->storedObjects().contains(path + QStringLiteral("Log.txt")));
}

void TstLogUpload::serverUnreachable()
{
    // Only the address for the token request points to a port where nobody listens, so the upload
    // ends before it gets to storage.
    DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                             QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
    QVERIFY(TestEnv::writeFile(AppPaths::logFile(), "log\n"));
    // No connection gives the same code as a refused upload.
    QCOMPARE(logUpload(QStringLiteral("SN1")), 1);
    QCOMPARE(m_server.requestCount(), 0);
}

void TstLogUpload::logWrittenDuringUploadIsStored()
{
    // With the file log on, the upload's own debug lines land in Log.txt
    // while it is being sent.
    ZymLog::installFileHandler();
    // Writes the first line through the handler, which is what creates the log here: no file was
    // written beforehand, and without one the result would be 2.
    qDebug() << "line before the upload";
    const int result = logUpload(QStringLiteral("SN1"));
    // Taken out before the checks, so that a failing one does not leave the handler in place for
    // later tests.
    ZymLog::restoreDefaultHandler();
    QCOMPARE(result, 0);
    const QByteArray stored = m_vendor->storedObjects().value(QStringLiteral("upload/log/20261218/SN1/Log.txt"));
    QVERIFY(stored.contains("line before the upload"));
    // The file may have grown after it was read for sending. What was stored must therefore be its
    // beginning, not the whole of it.
    QVERIFY(TestEnv::readFile(AppPaths::logFile()).startsWith(stored));
}

void TstLogUpload::machineIdStaysOnTheMachine()
{
    // The real chain below the test's id sources: the machine-id file's text.
    const QByteArray raw("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    // The line break stands for the one at the end of the file. It must not get into the hash, or
    // the folder below would be another.
    setMachineIdSource([raw] { return raw + '\n'; });
    LogUpload::IdSources sources;
    sources.interfaceAddresses = [] { return QStringList{QStringLiteral("aa:bb:cc:dd:ee:ff")}; };
    sources.today = [] { return kToday; };
    LogUpload::setIdSources(sources);
    QVERIFY(TestEnv::writeFile(AppPaths::logFile(), "log\n"));
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), QByteArray(640, '\x11')));
    // Uploaded twice with a log and a recording, to see that the id comes out the same both times.
    const int first = logUpload(QString());
    const int second = logUpload(QString());
    // Reset before the checks, because cleanup() does not do it.
    setMachineIdSource({});
    QCOMPARE(first, 0);
    QCOMPARE(second, 0);

    const QString folder = QStringLiteral("upload/log/20261218/e3cea24e94a9012e309aa8b32d23bcca/");
    const QList<StubRequest> requests = m_server.requests();
    // Two uploads of four requests each.
    QCOMPARE(requests.size(), 8);
    int tokenRequests = 0;
    for (const StubRequest& r : requests) {
        // Looks at the bodies and the addresses of all requests, those to storage included, and
        // not just at the path field.
        QVERIFY2(!r.body.contains(raw) && !r.target.contains(raw), r.body.constData());
        if (r.path == "/api/package/uploadToken") {
            ++tokenRequests;
            QCOMPARE(r.formField(QStringLiteral("path")), folder);
        }
    }
    // One token for each of two files, in each of two uploads.
    QCOMPARE(tokenRequests, 4);
    QVERIFY(m_vendor->storedObjects().contains(folder + QStringLiteral("sound.pcm")));
}

// The recording is made to grow while it is being sent. What is stored has to hold everything
// recorded before the upload and be an unbroken beginning of the file as it is afterwards.
void TstLogUpload::recordingGrowingDuringUploadIsStored()
{
    const QByteArray recorded(64000, '\x11');
    QVERIFY(TestEnv::writeFile(AppPaths::logFile(), "log\n"));
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), recorded));
    // The recording goes on from the moment its token is asked for.
    QObject::connect(&m_server, &StubHttpsServer::requestReceived, &m_server, [](const StubRequest& r) {
        // The token request for Log.txt comes first and carries another file name, so the file
        // starts to grow only when its own turn has come.
        if (r.formField(QStringLiteral("filename")) == QLatin1String("sound.pcm"))
            g_recording = true;
    }, Qt::DirectConnection);
    const QtMessageHandler previous = qInstallMessageHandler(growRecordingOnEveryLine);
    const int result = logUpload(QStringLiteral("SN1"));
    // The old handler goes back before the checks, so that their own messages do not add to the
    // file.
    qInstallMessageHandler(previous);
    g_recording = false;
    // The server is shared by the tests, so the connection would stay and switch the recording on
    // in later ones.
    QObject::disconnect(&m_server, &StubHttpsServer::requestReceived, &m_server, nullptr);
    QCOMPARE(result, 0);

    const QByteArray stored = m_vendor->storedObjects().value(QStringLiteral("upload/log/20261218/SN1/sound.pcm"));
    const QByteArray now = TestEnv::readFile(AppPaths::soundPcm());
    // If no line was logged during the upload, the two checks below would pass without showing
    // anything.
    QVERIFY2(now.size() > recorded.size(), "the recording did not grow during the upload");
    QVERIFY(stored.startsWith(recorded));
    // Together with the line above: at least the 64000 bytes of 0x11, then perhaps some of the
    // 0x22 blocks, with no gap between them.
    QVERIFY(now.startsWith(stored));
}

QTEST_GUILESS_MAIN(TstLogUpload)
#include "tst_logupload.moc"
