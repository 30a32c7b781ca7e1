// The control centre built against the stand-ins: the key set fetched from
// the vendor stand-in reaches every client (each then accepted by a stand-in
// that knows only the key set), a failed or bad fetch changes no credential,
// an offline start returns within its bound, nothing of the key set reaches
// the log, the one shared instance, and the screen capture it opens.
#include "controlcentrerig.h"
#include "core/config/keysetcodec.h"
#include "core/setting/deploysettings.h"
#include "curl/curlwrapper.h"
#include "speechfixture.h"
#include "utils/apppaths.h"
#include "widget/capture/camainwindow.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>


namespace {
// An undefined errCode is left out of the reply; a null one, as QJsonValue() gives, is sent as
// null. The "no data" row therefore sends both errCode and data as null.
QByteArray keySetReply(const QJsonValue& errCode, const QJsonValue& data)
{
    QJsonObject o{{QStringLiteral("msg"), QStringLiteral("success")}, {QStringLiteral("data"), data}};
    if (!errCode.isUndefined())
        o.insert(QStringLiteral("errCode"), errCode);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Gives the text the vendor puts into "data": the compact JSON run through the codec with its
// default scramble byte. The rows below damage this text in one place each.
QByteArray encoded(const QJsonObject& keySet)
{
    return KeySetCodec::encode(QJsonDocument(keySet).toJson(QJsonDocument::Compact), KeySetCodec::kDefaultScrambleByte);
}

// Reads the file afresh on each call, so a check sees what was logged up to that moment. Counting
// lines in it needs a log that holds nothing from an earlier row.
QString logText() { return QString::fromUtf8(TestEnv::readFile(AppPaths::logFile())); }

// What must never be in Log.txt: every credential and the key-set text.
QStringList secrets(const QJsonObject& keySet)
{
    // Both sets are searched for, the served one and the deployed one, since either could be
    // written while one replaces the other.
    QStringList s = ControlCentreRig::secretsOf(keySet) + ControlCentreRig::secretsOf(ControlCentreRig::deployedCredentials());
    // The first 40 characters are enough to find the encoded text, and they also catch a log line
    // that was cut short.
    s << QString::fromLatin1(encoded(keySet).left(40));
    return s;
}
}

// Every test builds its own rig and centre, so no credential passes from one test to the next. The
// curl limits are process-wide and are the one thing put back by hand.
class TstControlCentreConstruction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set-up comes first, so the limits saved next are the ones in force once the program is
        // prepared.
        QVERIFY(ControlCentreRig::setUpProgram());
        m_timeouts = CurlWrapper::timeouts();
    }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }
    // Qt Test runs this after each data row, failed ones included, so the ten-minute limits of the
    // offline test cannot slow down a later test.
    void cleanup() { CurlWrapper::setTimeouts(m_timeouts); }

    void keySetReachesEveryClient();
    void keySetWithoutMicrosoftKeyKeepsTheKey();
    void badFetchChangesNoCredential_data();
    void badFetchChangesNoCredential();
    void offlineStartReturnsWithinTheBound_data();
    void offlineStartReturnsWithinTheBound();
    void oneSharedInstance();
    void screenCaptureUnlessQuitting_data();
    void screenCaptureUnlessQuitting();

private:
    CurlWrapper::Timeouts m_timeouts;
};

void TstControlCentreConstruction::keySetReachesEveryClient()
{
    ControlCentreRig rig;
    const QJsonObject keySet = ControlCentreRig::keySetCredentials();
    QVERIFY(rig.start(keySet));
    // The fetch is made and finished inside build(), so the requests, the key set and the log can
    // be checked straight after it without waiting.
    auto centre = rig.build();
    // value(0) gives an empty request when none arrived, so a missing fetch fails the comparison
    // instead of reading past the list.
    QCOMPARE(rig.https.requests().value(0).path, QByteArray("/api/system/v3/getKey"));
    QCOMPARE(centre->keySet().iatAppId(), keySet.value("iat_appid").toString());
    QCOMPARE(centre->keySet().tencentAsrSecretkey(), keySet.value("tencent_asr_secretkey").toString());
    // Each client's run adds its trouble to one text, so an empty text means that all were
    // accepted.
    const QString problems = rig.runEveryClient(*centre);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    const QString log = logText();
    QVERIFY(log.contains(QStringLiteral("code: 0")));
    QVERIFY(log.contains(QStringLiteral("key set applied")));
    const QStringList leaks = SpeechFixture::logProblems(secrets(keySet));
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(", ")));
}

void TstControlCentreConstruction::keySetWithoutMicrosoftKeyKeepsTheKey()
{
    ControlCentreRig rig;
    QJsonObject accepted = ControlCentreRig::keySetCredentials();
    accepted.insert(QStringLiteral("microsoft_key"), ControlCentreRig::deployedCredentials().value("microsoft_key"));
    QVERIFY(rig.start(accepted));
    QJsonObject served = accepted;
    served.remove(QStringLiteral("microsoft_key"));
    served.remove(QStringLiteral("microsoft_region"));
    rig.vendor.setKeySet(served);
    auto centre = rig.build();
    QCOMPARE(rig.runMicrosoftStream(*centre), QString());
    // The Tencent run shows that the rest of the same key set was applied, so the Microsoft key
    // was not kept merely because the whole set was dropped.
    QCOMPARE(rig.runTencent(*centre), QString());
}

// Each row is one way for the refresh to go wrong, with the log text that shows at which stage it
// was turned down: reading the reply, its code, the decoding or the key set's own JSON.
void TstControlCentreConstruction::badFetchChangesNoCredential_data()
{
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<QString>("logLine");
    const QJsonObject other = ControlCentreRig::deployedCredentials();  // what a bad fetch must not bring in
    const QString valid = QString::fromLatin1(encoded(other));
    QByteArray badSum = encoded(other);
    // The last digit is swapped for another hex digit: a text ending in "a7" ends in "a0", one
    // ending in "a0" ends in "a1". Length and digits stay valid, which leaves the checksum as the
    // reason to refuse.
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    const QString parse = QStringLiteral("JSON 解析失败");
    const QString decoding = QStringLiteral("Decoding failed or checksum error");
    // A failed transfer and an error page give the same message, since neither leaves a body that
    // parses as JSON.
    QTest::newRow("transfer fails") << StubReply::closeWithoutReply() << parse;
    QTest::newRow("error page") << StubReply::text("<html><body>502 Bad Gateway</body></html>", 502) << parse;
    // The data is intact here, so the non-zero code alone has to stop it.
    QTest::newRow("errCode 5") << StubReply::json(keySetReply(5, valid)) << QStringLiteral("code: 5");
    // The code arrives as the string "7" and must still be read as 7, not as 0, which would let
    // the data through.
    QTest::newRow("errCode as text") << StubReply::json(keySetReply(QStringLiteral("7"), valid)) << QStringLiteral("code: 7");
    QTest::newRow("one byte") << StubReply::json(keySetReply(0, QStringLiteral("5a"))) << decoding;
    // One digit is dropped from the end, so the digits no longer pair up into bytes.
    QTest::newRow("odd length") << StubReply::json(keySetReply(0, valid.left(valid.size() - 1))) << decoding;
    // Two characters are replaced, not added, so the length stays even and only the digits are
    // wrong.
    QTest::newRow("not hex") << StubReply::json(keySetReply(0, QStringLiteral("zz") + valid.mid(2))) << decoding;
    QTest::newRow("bad checksum") << StubReply::json(keySetReply(0, QString::fromLatin1(badSum))) << decoding;
    QTest::newRow("no data") << StubReply::json(keySetReply(QJsonValue(), QJsonValue())) << decoding;
    // The broken JSON is encoded correctly, so decoding succeeds and the failure comes one step
    // later, at parsing.
    QTest::newRow("key set not JSON")
        << StubReply::json(keySetReply(0, QString::fromLatin1(KeySetCodec::encode("{\"iat_appid\": ", KeySetCodec::kDefaultScrambleByte))))
        << QStringLiteral("Failed to parse JSON configuration");
}

void TstControlCentreConstruction::badFetchChangesNoCredential()
{
    QFETCH(StubReply, reply);
    QFETCH(QString, logLine);
    ControlCentreRig rig;
    const QJsonObject keySet = ControlCentreRig::keySetCredentials();
    QVERIFY(rig.start(keySet));
    auto centre = rig.build();  // the first fetch succeeds
    // Queued after build(), so the first fetch gets the good key set and the refresh gets this
    // reply.
    rig.https.queueReply(reply);
    centre->initKeyManage();    // the refresh fails
    // Exactly two requests: the refresh did go out, and it was not tried again.
    QCOMPARE(rig.https.requestCount(), 2);
    QVERIFY2(logText().contains(logLine), qPrintable(logLine));
    // The one line comes from the first fetch; a second would mean that the bad reply was applied.
    QCOMPARE(logText().count(QStringLiteral("key set applied")), 1);
    QCOMPARE(centre->keySet().iatAppId(), keySet.value("iat_appid").toString());
    const QString problems = rig.runEveryClient(*centre);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    const QStringList leaks = SpeechFixture::logProblems(secrets(keySet));
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(", ")));
}

void TstControlCentreConstruction::offlineStartReturnsWithinTheBound_data()
{
    QTest::addColumn<bool>("stall");
    QTest::addColumn<QString>("failure");
    // The two texts are libcurl's own error messages, and they tell a refused connection from one
    // that was accepted and then left waiting.
    QTest::newRow("nothing listens") << false << QStringLiteral("Couldn't connect to server");
    QTest::newRow("the server stalls") << true << QStringLiteral("Timeout was reached");
}

void TstControlCentreConstruction::offlineStartReturnsWithinTheBound()
{
    QFETCH(bool, stall);
    QFETCH(QString, failure);
    // The process-wide limits are far away: only the fetch's own bound can
    // end it (a hang shows as the test's time-out).
    CurlWrapper::Timeouts t = m_timeouts;
    // Ten minutes each, in milliseconds. These are set before build(), since the fetch happens
    // there.
    t.connectMs = 600000;
    t.totalMs = 600000;
    CurlWrapper::setTimeouts(t);
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::deployedCredentials()));
    if (stall)
        rig.https.queueReply(StubReply::stall(keySetReply(0, QStringLiteral("00")), 5));
    else
        DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                                 QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
    // The elapsed time is printed for the reader and not compared with a limit.
    QElapsedTimer clock;
    clock.start();
    auto centre = rig.build();
    qInfo() << "built in" << clock.elapsed() << "ms";
    QVERIFY2(logText().contains(failure), qPrintable(failure));
    QVERIFY(logText().contains(QStringLiteral("JSON 解析失败")));
    // The deployment's own credentials serve on.
    const QString problems = rig.runEveryClient(*centre);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TstControlCentreConstruction::oneSharedInstance()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    // Held by pointer so that the test can destroy it part-way and see what becomes of its child.
    auto parent = std::make_unique<QObject>();
    QObject other;
    const QSharedPointer<FunControlCenter> first = FunControlCenter::getInstance(parent.get());
    // The instance exists by now, so this parent is ignored and the first one stays, as the parent
    // check below shows.
    const QSharedPointer<FunControlCenter> second = FunControlCenter::getInstance(&other);
    QVERIFY(first);
    QCOMPARE(second.data(), first.data());
    QCOMPARE(first->parent(), parent.get());
    QCOMPARE(rig.https.requestCount(), 1);  // built, and its key set fetched, once
    QCOMPARE(FunControlCenter::getInstance().data(), first.data());
    // Its parent may take it along; the shared copy then deletes nothing twice.
    QPointer<FunControlCenter> watch = first.data();
    // Destroying the parent deletes the centre as its QObject child. From here first and second
    // must not be dereferenced, which is why this step comes last.
    parent.reset();
    QVERIFY(watch.isNull());
}

// Only the value 1 holds the capture back; 2 is there to show that the test is for that value and
// not for anything non-zero.
void TstControlCentreConstruction::screenCaptureUnlessQuitting_data()
{
    QTest::addColumn<int>("quitPending");
    QTest::addColumn<int>("captures");
    QTest::newRow("no quit pending") << 0 << 1;
    QTest::newRow("quit pending") << 1 << 0;
    QTest::newRow("another value") << 2 << 1;
}

void TstControlCentreConstruction::screenCaptureUnlessQuitting()
{
    QFETCH(int, quitPending);
    QFETCH(int, captures);
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    QVERIFY(centre->captureTool());
    // The source is asked for screens when a capture begins, so counting its calls tells whether
    // one began.
    int opened = 0;
    // No screen to show: only whether the capture began.
    centre->captureTool()->setScreenSource([&opened] {
        ++opened;
        return QList<CaptureScreen>();
    });
    centre->setQuitPending(quitPending);
    QCOMPARE(centre->quitPendingValue(), quitPending);
    // The count is compared straight after this call, so the capture has to ask for its screens
    // before the call returns.
    centre->startScreenOcr();
    QCOMPARE(opened, captures);
}

QTEST_MAIN(TstControlCentreConstruction)
#include "tst_controlcentre_construction.moc"
