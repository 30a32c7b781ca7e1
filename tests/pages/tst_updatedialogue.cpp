// The update window against the vendor stand-in: every kind of check reply,
// the installer download with its SHA-256 and signature check, the installer
// started (a script that leaves a marker) or refused, what reaches the log,
// and pictures of the window in each state.
#include "boxrecorder.h"
#include "core/setting/deploysettings.h"
#include "imageprobe.h"
#include "systemsetting.h"
#include "testenv.h"
#include "updatedialogue.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"
#include "vendorcase.h"
#include "widget/el/button.h"
#include "widgettestkit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// A real shell script, so running it can be observed. It writes to a relative path, so the file
// lands in whatever folder the installer was started from and also records that folder's name. The
// newline that echo adds is what waitForMarker() looks for.
const QByteArray kInstaller = "#!/bin/sh\n# zym installer stand-in\necho \"ran in $(pwd)\" > installer-ran.txt\n";
// Counts as 5053 in the vendor's numbering, so release 5053 is "the same" and 5054 is newer
// throughout these tests.
const QString kVersion = QStringLiteral("5.0.53");

// Gives 64 lower-case hex digits, used both for true hashes and, fed with other bytes, for
// well-formed hashes that cannot match the installer.
QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

StubReply updateReply(const QJsonObject& lastRecord)
{
    return StubReply::json(QJsonDocument(QJsonObject{
        {"code", 200}, {"msg", "success"}, {"data", QJsonObject{{"p_id", 7}, {"last_record", lastRecord}}}}));
}

// The whole body in chunks, and no size announced.
StubReply chunked(const QByteArray& body)
{
    // There is no Content-Length here, so the client cannot know the total size and cannot work
    // out a percentage while it downloads.
    QByteArray wire = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each chunk is its length in hex, a line break, the bytes and another line break. The 76
    // bytes of kInstaller give four chunks headed "10" (16 bytes) and a last one headed "c" (12
    // bytes), because mid() stops at the end of the body.
    for (int at = 0; at < body.size(); at += 16) {
        const QByteArray chunk = body.mid(at, 16);
        wire += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    // A chunk of length zero followed by an empty line ends the body; without it the client would
    // go on waiting for more data.
    return StubReply::raw(wire + "0\r\n\r\n");
}

// The label and the button are found by object name, so renaming either in the window makes these
// return null and the tests that dereference them crash.
QLabel* statusLabel(UpdateDialogue& d) { return d.findChild<QLabel*>(QStringLiteral("statusLabel")); }
el::Button* downloadButton(UpdateDialogue& d) { return d.findChild<el::Button*>(QStringLiteral("downloadButton")); }
// Found by type alone, which relies on the progress bar being the one these tests mean; a second
// bar in the window could be picked instead.
QProgressBar* progressBar(UpdateDialogue& d) { return d.findChild<QProgressBar*>(); }
}

// Each test gets a fresh vendor case, box recorder and quit counter from init(), while the HTTPS
// server lives for the whole run. A test first shapes the vendor's answers or the deploy settings,
// then drives the shared window through check() or download(), and last compares the window's
// texts, the requests the server saw, the files in the program folder and the marker left by the
// installer. Replies must be set up before the check starts, since they are matched to requests by
// index.
class TstUpdateDialogue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void versionToInt_data();
    void versionToInt();
    void checkReplies_data();
    void checkReplies();
    void downloads_data();
    void downloads();
    void folderInPlaceOfTheInstaller();
    void logHoldsNoKeyNorAddress();
    void picturesOfEachState();
    void updateFromThePage_data();
    void updateFromThePage();

private:
    // Starts a check and waits for its answer.
    bool check(UpdateDialogue& dialogue);
    // A check that finds 5054, then the download button; waits for the end.
    bool download(UpdateDialogue& dialogue);
    QStringList installerFiles() const;
    QString marker() const { return m_case->env.path(QStringLiteral("installer-ran.txt")); }
    // The started installer has written its whole line.
    bool waitForMarker() const
    {
        // The shell creates the file before echo writes to it, so its mere existence is not
        // enough: a reader could find it empty. The final newline shows that the line is complete.
        return QTest::qWaitFor([this] { return TestEnv::readFile(marker()).endsWith('\n'); }, 10000);
    }

    // Declared before m_case so that it is destroyed after it, as the case is built on a reference
    // to this server.
    StubHttpsServer m_server;
    std::unique_ptr<VendorCase> m_case;
    std::unique_ptr<BoxRecorder> m_boxes;
    // Number of times the window called its quit handler in this test. download() takes a rise as
    // the sign that the installer was accepted and started.
    int m_quits = 0;
};

void TstUpdateDialogue::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QCoreApplication::setApplicationVersion(kVersion);
    QVERIFY(m_server.start());
}

void TstUpdateDialogue::cleanupTestCase()
{
    // The window goes first, while the server it may still be talking to is running.
    UpdateDialogue::releaseInstance();
    m_server.stop();
}

void TstUpdateDialogue::init()
{
    // Release 5054 with the genuine installer is the default, so a test that changes nothing finds
    // an update that passes its checks.
    m_case = std::make_unique<VendorCase>(m_server, [](VendorStandIn& vendor) { vendor.setLatestRelease(5054, kInstaller); });
    QVERIFY(m_case->isValid());
    m_boxes = std::make_unique<BoxRecorder>();
    m_quits = 0;
    // The handler only counts, so the test process carries on after the window asks to quit. It
    // captures this and is set on the shared window, so it must be set again after each
    // releaseInstance().
    UpdateDialogue::instance()->setQuitHandler([this] { ++m_quits; });
}

void TstUpdateDialogue::cleanup()
{
    // Reverse order of init(): the window is released while the box recorder and the test's
    // folders and settings still exist.
    UpdateDialogue::releaseInstance();
    m_boxes.reset();
    m_case.reset();
}

bool TstUpdateDialogue::check(UpdateDialogue& dialogue)
{
    // The status must have moved to Checking, or straight to NetworkError, as soon as
    // startversion() returns. Otherwise a result left by an earlier check, such as NewVersion,
    // would satisfy the wait below at once and pass for the new answer.
    dialogue.startversion(kVersion);
    if (dialogue.status() != UpdateDialogue::Status::Checking && dialogue.status() != UpdateDialogue::Status::NetworkError)
        return false;
    return QTest::qWaitFor([&] { return dialogue.status() != UpdateDialogue::Status::Checking; }, 20000);
}

bool TstUpdateDialogue::download(UpdateDialogue& dialogue)
{
    // Clicking is meaningful only with a newer version found; in other states the button does
    // something else or is hidden.
    if (!check(dialogue) || dialogue.status() != UpdateDialogue::Status::NewVersion)
        return false;
    // A test may download more than once, so the end is a rise above this count and not a count of
    // one. picturesOfEachState() starts its second download with m_quits already at 1.
    const int quitsBefore = m_quits;
    downloadButton(dialogue)->click();
    // True means that the download ended, not that it succeeded: a refused installer also ends the
    // wait. Callers tell the two apart by m_quits or the status.
    return QTest::qWaitFor(
        [&] { return m_quits > quitsBefore || dialogue.status() == UpdateDialogue::Status::CheckFailed; }, 20000);
}

QStringList TstUpdateDialogue::installerFiles() const
{
    // The trailing star also catches files named after the installer with something appended, so a
    // leftover partial download is noticed. Folders and hidden entries count too.
    return QDir(m_case->env.appDir()).entryList({QStringLiteral("Update.exe*")}, QDir::AllEntries | QDir::Hidden);
}

void TstUpdateDialogue::versionToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // The dots drop out and the digits join: 5.0.53 becomes 5053, which compares correctly with
    // the vendor's plain 5054.
    QTest::newRow("program version") << "5.0.53" << 5053;
    QTest::newRow("no dots") << "5054" << 5054;
    // Text that is not wholly a number gives 0, which is lower than any real release, instead of
    // the digits before the letters.
    QTest::newRow("letters") << "5.0.53-beta" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TstUpdateDialogue::versionToInt()
{
    QFETCH(QString, text);
    QTEST(UpdateDialogue::versionToInt(text), "number");
}

void TstUpdateDialogue::checkReplies_data()
{
    // The reply column is only a key that checkReplies() turns into a server set-up; the others
    // are what the window must show afterwards. hasAddress says whether downloadUrl() may hold the
    // installer's address, which is so only when the reply gave an https one.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<bool>("hasAddress");
    // Being up to date is the one outcome that hides the button, although the address is still
    // kept.
    QTest::newRow("same version 5053") << "5053" << "已经是最新的了" << false << true;
    QTest::newRow("newer version 5054") << "5054" << "检测到有最新的版本：5054" << true << true;
    // The number shown is the code in the JSON body here, the HTTP status when the body is no use
    // (200 for a web page, 302 for a redirect), and Qt's network error number when no HTTP status
    // decides it: 1 for a refused connection, 5 for a cancelled request.
    QTest::newRow("code 500") << "code500" << "网络错误：500" << true << false;
    QTest::newRow("wrong product key: 401") << "wrongKey" << "网络错误：401" << true << false;
    QTest::newRow("no installer address") << "noUrl" << "检测到有最新的版本：5054" << true << false;
    QTest::newRow("http installer address") << "httpUrl" << "检测到有最新的版本：5054" << true << false;
    QTest::newRow("not JSON") << "page" << "网络错误：200" << true << false;
    QTest::newRow("HTTP 503") << "503" << "网络错误：503" << true << false;
    QTest::newRow("closed port") << "closed" << "网络错误：1" << true << false;
    QTest::newRow("redirect to http") << "redirect" << "网络错误：302" << true << false;
    QTest::newRow("server stalls") << "stall" << "网络错误：5" << true << false;
}

void TstUpdateDialogue::checkReplies()
{
    QFETCH(QString, reply);
    QFETCH(QString, status);
    QFETCH(bool, buttonShown);
    QFETCH(bool, hasAddress);
    QSharedPointer<UpdateDialogue> dialogue = UpdateDialogue::instance();
    const QString installer = m_server.origin() + QLatin1String(VendorStandIn::kInstallerPath);
    // Replies given with replyToRequest(0, ...) replace the vendor's answer to the first request
    // only, which is the check itself.
    if (reply == QLatin1String("5053"))
        m_case->vendor.setLatestRelease(5053, kInstaller);
    else if (reply == QLatin1String("code500"))
        m_server.replyToRequest(0, StubReply::json(QByteArray(R"({"code":500,"msg":"busy"})")));
    else if (reply == QLatin1String("wrongKey"))
        m_case->vendor.setProductKey(QStringLiteral("OTHER00000"));
    else if (reply == QLatin1String("noUrl"))
        m_server.replyToRequest(0, updateReply({{"versions", 5054}, {"sha256", sha256Hex(kInstaller)}}));
    else if (reply == QLatin1String("httpUrl"))
        m_server.replyToRequest(0, updateReply({{"versions", 5054}, {"sha256", sha256Hex(kInstaller)},
                                                {"apk_url", QString(installer).replace("https:", "http:")}}));
    else if (reply == QLatin1String("page"))
        m_server.replyToRequest(0, StubReply::text("<html>welcome</html>"));
    else if (reply == QLatin1String("503"))
        m_server.replyToRequest(0, StubReply::text("<html>maintenance</html>", 503));
    else if (reply == QLatin1String("closed"))
        DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                                 QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
    else if (reply == QLatin1String("redirect"))
        m_server.replyToRequest(0, StubReply::text("", 302).withHeader(
                                       "Location", QStringLiteral("http://127.0.0.1:%1/api/app/v1/packageUpdate")
                                                       .arg(m_server.port()).toLatin1()));
    else if (reply == QLatin1String("stall")) {
        // The body starts as valid JSON and then stops arriving, so only the window's own timeout
        // can end the check. It is shortened so that this happens well within the 20 seconds
        // check() allows.
        m_server.replyToRequest(0, StubReply::stall("{\"code\":200,", 4));
        dialogue->setCheckTimeout(300);
    }

    QVERIFY(check(*dialogue));
    QVERIFY(dialogue->isVisible());
    QCOMPARE(statusLabel(*dialogue)->text(), status);
    QCOMPARE(downloadButton(*dialogue)->isVisible(), buttonShown);
    QVERIFY(progressBar(*dialogue)->isHidden());
    QCOMPARE(dialogue->downloadUrl(), hasAddress ? installer : QString());
    // With a closed port nothing reaches the server, and first() on an empty request list would be
    // invalid.
    if (reply != QLatin1String("closed")) {
        const StubRequest request = m_server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/api/app/v1/packageUpdate"));
        QCOMPARE(request.queryItem(QStringLiteral("p_key")), QStringLiteral("ZYM0LINUX5"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(m_server.requestCount(), 1);  // no redirect followed to http
    }
    // Covers the failed checks as well as the replies without a usable address: the button is
    // there, but pressing it must warn and leave no file behind.
    if (buttonShown && !hasAddress) {
        downloadButton(*dialogue)->click();
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, MessageBoxSeam::Box::Warning);
        QCOMPARE(m_boxes->boxes.first().title, QStringLiteral("错误"));
        QCOMPARE(m_boxes->boxes.first().text, QStringLiteral("地址错误"));
        QVERIFY(installerFiles().isEmpty());
    }
}

void TstUpdateDialogue::downloads_data()
{
    // In the rows marked false the installer must be neither kept nor run. The signature is
    // demanded only once a public key is configured, which is why "good hash" passes without one.
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("started");
    QTest::newRow("good hash") << "plain" << true;
    QTest::newRow("good hash and signature") << "signed" << true;
    QTest::newRow("no size, chunked") << "chunked" << true;
    QTest::newRow("signed by another key") << "otherKey" << false;
    QTest::newRow("key set, no signature") << "unsigned" << false;
    QTest::newRow("wrong hash") << "wrongHash" << false;
    QTest::newRow("no hash") << "noHash" << false;
    QTest::newRow("cut short") << "cutShort" << false;
    QTest::newRow("installer not found") << "404" << false;
}

void TstUpdateDialogue::downloads()
{
    QFETCH(QString, variant);
    QFETCH(bool, started);
    QSharedPointer<UpdateDialogue> dialogue = UpdateDialogue::instance();
    const QByteArray path = VendorStandIn::kInstallerPath;
    VendorStandIn otherVendor;
    // A second vendor with a key of its own supplies a valid public key that does not belong to
    // the vendor serving the installer.
    otherVendor.useSigningKey();
    if (variant == QLatin1String("signed")) {
        m_case->vendor.useSigningKey();
        m_case->vendor.applyDeploySettings(m_server);
        // If the key had not reached the settings, this row would quietly test the same thing as
        // "good hash".
        QVERIFY(!DeploySettings::value(QStringLiteral("updatePublicKey")).isEmpty());
    } else if (variant == QLatin1String("otherKey")) {
        m_case->vendor.useSigningKey();
        DeploySettings::setValue(QStringLiteral("updatePublicKey"), otherVendor.updatePublicKey());
    } else if (variant == QLatin1String("unsigned")) {
        // The key is configured but the serving vendor was never told to sign, so a correct hash
        // alone must not be enough.
        DeploySettings::setValue(QStringLiteral("updatePublicKey"), otherVendor.updatePublicKey());
    } else if (variant == QLatin1String("wrongHash")) {
        m_case->vendor.setAnnouncedSha256(sha256Hex("something else"));
    } else if (variant == QLatin1String("noHash")) {
        m_case->vendor.setAnnouncedSha256(QString());
    } else if (variant == QLatin1String("cutShort")) {
        m_server.route("GET", path, StubReply::closeAfterPartial(kInstaller, 20));
    } else if (variant == QLatin1String("chunked")) {
        m_server.route("GET", path, chunked(kInstaller));
    } else if (variant == QLatin1String("404")) {
        // The body is the genuine installer, so its hash would match; the refusal has to come from
        // the 404 status.
        m_server.route("GET", path, StubReply::text(kInstaller, 404));
    }
    // Must exist before the download starts, or early changes of the bar would be missed.
    QSignalSpy progress(progressBar(*dialogue), &QProgressBar::valueChanged);

    QVERIFY(download(*dialogue));
    QCOMPARE(m_server.requests().last().path, path);
    // Neither outcome opens a message box; a refusal is reported in the status label.
    QVERIFY(m_boxes->boxes.isEmpty());
    if (started) {
        QCOMPARE(m_quits, 1);
        QCOMPARE(progressBar(*dialogue)->value(), 100);
        QCOMPARE(TestEnv::readFile(AppPaths::updateExe()), kInstaller);
        QVERIFY(QFileInfo(AppPaths::updateExe()).isExecutable());
        // Exactly one entry: the finished installer, with no temporary file beside it.
        QCOMPARE(installerFiles(), QStringList{QStringLiteral("Update.exe")});
        // Started in the program's folder.
        QVERIFY(waitForMarker());
        // canonicalPath() resolves symbolic links, so the folder is compared by its real location
        // even if the temporary directory is reached through a link.
        QCOMPARE(TestEnv::readFile(marker()).trimmed(),
                 QByteArray("ran in ") + QFile::encodeName(QDir(m_case->env.appDir()).canonicalPath()));
        if (variant == QLatin1String("chunked")) {
            // Without a size the bar waits, then jumps to the end.
            QCOMPARE(progress.count(), 1);
            QCOMPARE(progress.first().first().toInt(), 100);
        }
    } else {
        QCOMPARE(m_quits, 0);
        QCOMPARE(statusLabel(*dialogue)->text(), QStringLiteral("安装包校验失败"));
        QCOMPARE(progressBar(*dialogue)->value(), 0);
        QVERIFY2(installerFiles().isEmpty(), qPrintable(installerFiles().join(' ')));
        // A script started by mistake would run in the background, so it gets a moment to leave
        // its marker before the absence is checked.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker()));
    }
}

void TstUpdateDialogue::folderInPlaceOfTheInstaller()
{
    // A folder under the installer's own name makes creating the file fail, whatever rights the
    // user running the test has.
    QVERIFY(QDir().mkpath(AppPaths::updateExe()));
    QSharedPointer<UpdateDialogue> dialogue = UpdateDialogue::instance();
    QVERIFY(check(*dialogue));
    // Clicked directly and not through download(), since here neither a quit nor CheckFailed
    // follows and that wait would run to its limit.
    downloadButton(*dialogue)->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().title, QStringLiteral("错误"));
    QCOMPARE(m_boxes->boxes.first().text, QStringLiteral("无法创建文件"));
    QCOMPARE(m_boxes->boxes.first().parent, dialogue.data());
    QVERIFY(progressBar(*dialogue)->isVisible());
    QCOMPARE(m_server.requestCount(), 1);  // the check alone, no download
    QVERIFY(QFileInfo(AppPaths::updateExe()).isDir());
    QCOMPARE(m_quits, 0);
}

void TstUpdateDialogue::logHoldsNoKeyNorAddress()
{
    // An unusual value, so that finding it in the log can only mean that the key was written
    // there.
    const QString key = QStringLiteral("zzPKEY0042");
    m_case->vendor.setProductKey(key);
    m_case->vendor.applyDeploySettings(m_server);
    ZymLog::installFileHandler();
    // A known line that proves below that the log file was in use.
    qDebug() << "update log check starts";
    QSharedPointer<UpdateDialogue> dialogue = UpdateDialogue::instance();
    QVERIFY(download(*dialogue));
    QCOMPARE(m_quits, 1);
    QVERIFY(waitForMarker());
    // An error page that echoes the request, and Qt's error text that names it.
    m_server.replyToRequest(m_server.requestCount(),
                            StubReply::text("no such page: /api/app/v1/packageUpdate?p_key=" + key.toLatin1(), 404));
    QVERIFY(check(*dialogue));
    QCOMPARE(statusLabel(*dialogue)->text(), QStringLiteral("网络错误：404"));
    // The file handler is taken out before the file is read, so later messages no longer go to it.
    ZymLog::restoreDefaultHandler();

    const QByteArray log = TestEnv::readFile(AppPaths::logFile());
    // These lines must be present first: an empty log would pass the two checks for absence that
    // follow. They show that the messages about the address and the failed request were really
    // logged, just without the key or the installer path.
    QVERIFY(log.contains("update log check starts"));
    QVERIFY(log.contains("aiui:"));
    QVERIFY(log.contains("updataurl"));
    QVERIFY(log.contains("found error status code"));
    QVERIFY(log.contains("Failed: "));
    QVERIFY2(!log.contains(key.toLatin1()), log.constData());
    QVERIFY2(!log.contains(VendorStandIn::kInstallerPath), log.constData());
}

void TstUpdateDialogue::picturesOfEachState()
{
    const QString dir = WidgetTestKit::outputDir(QStringLiteral("update-dialogue"));
    QSharedPointer<UpdateDialogue> dialogue = UpdateDialogue::instance();
    QStringList written;
    // Draws the window into an image without needing a screen grab. Pending events are handled
    // first so that the picture shows the current state. A name is recorded only if its file was
    // saved.
    auto shoot = [&](const QString& name) {
        QCoreApplication::processEvents();
        QImage picture(dialogue->size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);  // shown on white, as on a light desktop
        // DrawChildren alone leaves out the window's own background, so the white fill stays
        // visible behind the widgets.
        dialogue->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        if (picture.save(QDir(dir).filePath(name + QStringLiteral(".png"))))
            written << name;
        return picture;
    };
    // Taken before any check, so it shows the window as it is first built.
    const QImage found = shoot(QStringLiteral("0-found"));

    // With replies held back the window stays in Checking, and later in downloading, for as long
    // as a picture takes. waitForRequests() takes a count while releaseReply() takes an index, so
    // the first request is 1 for the one and 0 for the other.
    m_server.setHoldReplies(true);
    dialogue->startversion(kVersion);
    QVERIFY(m_server.waitForRequests(1));
    QCOMPARE(statusLabel(*dialogue)->text(), QStringLiteral("正在检查..."));
    const QImage checking = shoot(QStringLiteral("1-checking"));
    QVERIFY(m_server.releaseReply(0));
    QTRY_COMPARE(dialogue->status(), UpdateDialogue::Status::NewVersion);
    const QImage newer = shoot(QStringLiteral("2-new-version"));

    downloadButton(*dialogue)->click();
    QVERIFY(m_server.waitForRequests(2));
    QVERIFY(progressBar(*dialogue)->isVisible());
    const QImage downloading = shoot(QStringLiteral("3-downloading"));
    // Turned off before the installer is released, so that the checks further down are answered
    // without being released by hand.
    m_server.setHoldReplies(false);
    QVERIFY(m_server.releaseReply(1));
    QTRY_COMPARE(m_quits, 1);
    QVERIFY(waitForMarker());

    m_case->vendor.setLatestRelease(5053, kInstaller);
    QVERIFY(check(*dialogue));
    const QImage latest = shoot(QStringLiteral("4-latest"));
    // The current count is the index of the next request, so this answers the check that follows
    // and no other.
    m_server.replyToRequest(m_server.requestCount(), StubReply::text("<html>maintenance</html>", 503));
    QVERIFY(check(*dialogue));
    const QImage error = shoot(QStringLiteral("5-network-error"));

    m_case->vendor.setLatestRelease(5054, kInstaller);
    // The announced hash no longer fits the bytes served, which leads to the refused state.
    m_case->vendor.setAnnouncedSha256(sha256Hex("tampered"));
    QVERIFY(download(*dialogue));
    QCOMPARE(dialogue->status(), UpdateDialogue::Status::CheckFailed);
    const QImage refused = shoot(QStringLiteral("6-installer-refused"));

    // Also guards the loop below, where written[i] names pictures[i]; a failed save would shift
    // the names or run past the end.
    QCOMPARE(written.size(), 7);
    // Each state looks different from the others, and text is drawn in each.
    const QList<QImage> pictures{found, checking, newer, downloading, latest, error, refused};
    // The ink test looks at the area where the status text is drawn. The inner loop starts at i +
    // 1, so each pair is compared once: 21 pairs for seven pictures.
    for (int i = 0; i < pictures.size(); ++i) {
        QVERIFY2(ImageProbe::inkPixels(pictures[i], QRect(20, 60, 260, 80), Qt::white) > 100, qPrintable(written[i]));
        for (int j = i + 1; j < pictures.size(); ++j)
            QVERIFY2(pictures[i] != pictures[j], qPrintable(written[i] + " = " + written[j]));
    }
    qInfo().noquote() << "update window pictures in" << dir;
}

void TstUpdateDialogue::updateFromThePage_data()
{
    QTest::addColumn<bool>("tampered");
    QTest::newRow("found, downloaded, verified and started") << false;
    QTest::newRow("tampered installer refused") << true;
}

void TstUpdateDialogue::updateFromThePage()
{
    QFETCH(bool, tampered);
    const QString dir = WidgetTestKit::outputDir(QStringLiteral("update-from-page-") + (tampered ? "tampered" : "genuine"));
    // Both rows use a configured key, so the genuine installer has to pass the signature check as
    // well as the hash.
    m_case->vendor.useSigningKey();
    m_case->vendor.applyDeploySettings(m_server);
    if (tampered) {
        // The vendor vouches for the genuine installer; the download host serves another.
        const QByteArray other = QByteArray(kInstaller).replace("ran in", "tampered in");
        m_server.route("GET", VendorStandIn::kInstallerPath, StubReply::text(other, 200, "application/octet-stream"));
    }
    SystemSetting page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Starts the check as a user would, through the settings page; the test never calls
    // startversion() here.
    page.findChild<el::Button*>(QStringLiteral("checkUpdateButton"))->click();
    QSharedPointer<UpdateDialogue> dialogue = UpdateDialogue::instance();
    QVERIFY(dialogue->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(dialogue->status(), UpdateDialogue::Status::NewVersion, 20000);
    QCOMPARE(statusLabel(*dialogue)->text(), QStringLiteral("检测到有最新的版本：5054"));
    QVERIFY(dialogue->grab().save(QDir(dir).filePath(QStringLiteral("found.png"))));
    downloadButton(*dialogue)->click();
    // init() set the counter to zero and this test downloads once, so any quit belongs to this
    // download. Either outcome ends the wait, and the branches below tell which was due.
    QTRY_VERIFY_WITH_TIMEOUT(m_quits > 0 || dialogue->status() == UpdateDialogue::Status::CheckFailed, 20000);
    QVERIFY(dialogue->grab().save(QDir(dir).filePath(QStringLiteral("finished.png"))));
    if (tampered) {
        QCOMPARE(m_quits, 0);
        QCOMPARE(statusLabel(*dialogue)->text(), QStringLiteral("安装包校验失败"));
        QVERIFY(installerFiles().isEmpty());
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker()));
    } else {
        QCOMPARE(m_quits, 1);
        QVERIFY(waitForMarker());
        // The altered script would have written "tampered in", so this also shows which installer
        // ran.
        QVERIFY(TestEnv::readFile(marker()).startsWith("ran in "));
    }
}

QTEST_MAIN(TstUpdateDialogue)
#include "tst_updatedialogue.moc"
