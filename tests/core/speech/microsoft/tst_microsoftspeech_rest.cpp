// The engine's fast transcription against the REST stand-in: segment replies
// in any order, failed segments, replies of an earlier recording, the whole
// recording at once, and the files it needs.
#include "core/audio/wavfile.h"
#include "core/setting/deploysettings.h"
#include "curl/curlwrapper.h"
#include "fasttranscriptionstandin.h"
#include "logcapture.h"
#include "netkit.h"
#include "resultlog.h"
#include "testenv.h"
#include "utils/apppaths.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <curl/curl.h>

namespace {
const QByteArray kKey = "ms-rest-key-4c1d";

// Gives each segment its own sound, so a request can be recognised by its audio: segment 0 starts
// with byte 0, segment 1 with 71, segment 2 with 142. Values wrap at 256, so numbers 256 apart
// would give the same bytes. The default 3200 bytes are 0.1 seconds at 16 kHz mono, 16 bits.
QByteArray pcmOf(int segment, int bytes = 3200)
{
    QByteArray pcm(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        pcm[i] = char((i * 13 + segment * 71) & 0xff);
    return pcm;
}

// Joins an engine to a local HTTPS server that plays the service. Tests check ok first, since a
// constructor cannot use QVERIFY to stop them.
struct Fixture {
    Fixture()
        : rest(kKey)
    {
        NetKit::trustTestCa(env.appDir());
        ok = server.start();
        rest.registerOn(server);
        // The port is read after start(), and the setting is in place before any test sends a
        // request.
        DeploySettings::setValue(QStringLiteral("microsoftSpeechRestHost"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
        engine.setSubscriptionKey(QString::fromLatin1(kKey));
        engine.setLocale(QStringLiteral("zh-CN"));
    }
    // Segment file N of the recording, and what the service hears in it.
    QString segment(int n, const QString& text)
    {
        QDir().mkpath(AppPaths::wavTmpDir());
        const QString path = AppPaths::wavTmpDir() + QStringLiteral("/soundTmp%1.wav").arg(n);
        const QByteArray pcm = pcmOf(n);
        TestEnv::writeFile(path, QByteArray::fromStdString(makeWavHeader(int(pcm.size()), 1, 16000, 16)) + pcm);
        // The answer is tied to the audio, not to the order of arrival, so each segment gets its
        // own text whichever request comes in first. A null text registers no answer.
        if (!text.isNull())
            rest.answer(pcm, FastAnswer::text({text}, QString()));
        return path;
    }
    // Releases the held reply to the request that carried segment n's audio.
    bool release(int n)
    {
        // Finds the request by its audio and uses its position as the server's reply number, so
        // the two lists must count the same requests. It compares with pcmOf's default length; a
        // recording of another length is not found and gives false.
        const QList<FastRequestSeen> seen = rest.requests();
        for (int i = 0; i < seen.size(); ++i)
            if (seen[i].pcm == pcmOf(n))
                return server.releaseReply(i);
        return false;
    }
    TestEnv env;
    StubHttpsServer server;
    FastTranscriptionStandIn rest;
    MicrosoftSpeech engine;
    bool ok = false;
};
}

class TestMicrosoftRest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { curl_global_init(CURL_GLOBAL_ALL); }
    void cleanupTestCase() { curl_global_cleanup(); }

    void segmentsInAnyOrder_data();
    void segmentsInAnyOrder();
    void failedSegments_data();
    void failedSegments();
    void earlierRecordingIgnored();
    void wholeRecording_data();
    void wholeRecording();
    void missingSegmentFile();
    void missingLastSegmentStillFinishes_data();
    void missingLastSegmentStillFinishes();
};

// Each release order lists the running text after each reply, then the final one. With 2, 0, 1 the
// third text comes alone, the first goes in front of it, and the second lands between them.
void TestMicrosoftRest::segmentsInAnyOrder_data()
{
    QTest::addColumn<QList<int>>("releaseOrder");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("in order") << QList<int> {0, 1, 2}
                              << QStringList {"6 第一段", "6 第一段第二段", "6 第一段第二段第三段", "3 第一段第二段第三段"};
    QTest::newRow("last first") << QList<int> {2, 0, 1}
                                << QStringList {"6 第三段", "6 第一段第三段", "6 第一段第二段第三段", "3 第一段第二段第三段"};
    QTest::newRow("reversed") << QList<int> {2, 1, 0}
                              << QStringList {"6 第三段", "6 第二段第三段", "6 第一段第二段第三段", "3 第一段第二段第三段"};
}

void TestMicrosoftRest::segmentsInAnyOrder()
{
    QFETCH(QList<int>, releaseOrder);
    QFETCH(QStringList, results);
    Fixture f;
    QVERIFY(f.ok);
    // Holding the replies lets the test choose their order, whatever order the requests arrive in.
    f.server.setHoldReplies(true);
    ResultLog log(f.engine);
    QSignalSpy spy(&f.engine, &MicrosoftSpeech::asrResult);
    f.engine.multiFileTranscription(f.segment(0, QStringLiteral("第一段。")), 0);
    f.engine.multiFileTranscription(f.segment(1, QStringLiteral("第二段")), 1);
    // The third file is sent as -1, the mark of the last segment, but release() still finds it as
    // 2 because its audio is that of pcmOf(2).
    f.engine.multiFileTranscription(f.segment(2, QStringLiteral("第三段！")), -1);
    QVERIFY(f.server.waitForRequests(3));
    QTRY_COMPARE(f.server.heldReplies().size(), 3);
    int expected = 0;
    for (int n : releaseOrder) {
        QVERIFY(f.release(n));
        // The reply that completes the recording gives two results, the running text and the final
        // one, so the count goes 1, 2, 4. Waiting for it before the next release keeps the replies
        // in the chosen order.
        expected += n == releaseOrder.last() ? 2 : 1;
        QTRY_COMPARE(spy.count(), expected);
    }
    QCOMPARE(log.results, results);
    // The slot is connected directly, so this shows that the engine emits on the GUI thread.
    QVERIFY(!log.offGuiThread);
    QCOMPARE(f.rest.violations(), QStringList());
    for (const FastRequestSeen& r : f.rest.requests()) {
        QCOMPARE(r.key, kKey);
        QCOMPARE(r.locales, QStringList {"zh-CN"});
        QVERIFY(r.audioFileName.startsWith("soundTmp"));
    }
}

// In each row the failure comes last and completes the recording, so the text of the other two is
// repeated as "6" and then given as "3". For the middle one: "A", "AC", then "AC" twice.
void TestMicrosoftRest::failedSegments_data()
{
    QTest::addColumn<int>("failing");     // the segment that fails
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("results");
    // The segments that work come back first, then the one that fails.
    QTest::newRow("first, service error") << 0 << "500" << QStringList {"6 B", "6 BC", "6 BC", "3 BC"};
    QTest::newRow("middle, bad audio") << 1 << "422" << QStringList {"6 A", "6 AC", "6 AC", "3 AC"};
    QTest::newRow("last, throttled") << 2 << "429" << QStringList {"6 A", "6 AB", "6 AB", "3 AB"};
    QTest::newRow("middle, connection closed") << 1 << "close" << QStringList {"6 A", "6 AC", "6 AC", "3 AC"};
    QTest::newRow("last, half a reply") << 2 << "partial" << QStringList {"6 A", "6 AB", "6 AB", "3 AB"};
}

void TestMicrosoftRest::failedSegments()
{
    QFETCH(int, failing);
    QFETCH(QString, how);
    QFETCH(QStringList, results);
    Fixture f;
    QVERIFY(f.ok);
    f.server.setHoldReplies(true);
    ResultLog log(f.engine);
    const QStringList texts {"A", "B", "C"};
    for (int n = 0; n < 3; ++n) {
        const QString path = f.segment(n, texts[n]);
        if (n == failing) {
            if (how == QLatin1String("close"))
                f.server.replyToRequest(n, StubReply::closeWithoutReply());
            else if (how == QLatin1String("partial"))
                f.server.replyToRequest(n, StubReply::closeAfterPartial(R"({"combinedPhrases":[{"text":"C"}]})", 10));
            else
                f.rest.answer(pcmOf(n), FastAnswer::error(how.toInt(), "Failure"));
        }
        f.engine.multiFileTranscription(path, n == 2 ? -1 : n);
        QVERIFY(f.server.waitForRequests(n + 1));  // requests numbered in segment order
    }
    QTRY_COMPARE(f.server.heldReplies().size(), 3);
    // Set up after sending, which loses nothing because all three replies are still held.
    QSignalSpy spy(&f.engine, &MicrosoftSpeech::asrResult);
    for (int n = 0; n < 3; ++n) {
        if (n == failing)
            continue;
        QVERIFY(f.server.releaseReply(n));
        // Counts the replies let go so far, leaving out the failing one. With failing 1, segment 0
        // makes it 1 and segment 2 makes it 2.
        QTRY_COMPARE(spy.count(), n < failing ? n + 1 : n);
    }
    QVERIFY(f.server.releaseReply(failing));
    QTRY_COMPARE(spy.count(), results.size());
    QCOMPARE(log.results, results);
}

// Two recordings are outstanding at once, and the reply to the older one is let go first.
void TestMicrosoftRest::earlierRecordingIgnored()
{
    Fixture f;
    QVERIFY(f.ok);
    LogCapture capture;
    f.server.setHoldReplies(true);
    ResultLog log(f.engine);
    f.engine.multiFileTranscription(f.segment(0, QStringLiteral("旧的")), -1);
    QVERIFY(f.server.waitForRequests(1));
    // The locale has the same value as before; the call itself is what starts a new recording.
    f.engine.setLocale(QStringLiteral("zh-CN"));  // the next recording
    const QString second = AppPaths::filePath(QStringLiteral("second.wav"));
    const QByteArray pcm = pcmOf(9);
    QVERIFY(TestEnv::writeFile(second, QByteArray::fromStdString(makeWavHeader(int(pcm.size()), 1, 16000, 16)) + pcm));
    f.rest.answer(pcm, FastAnswer::text({QStringLiteral("新的")}));
    f.engine.multiFileTranscription(second, -1);
    QVERIFY(f.server.waitForRequests(2));
    QTRY_COMPARE(f.server.heldReplies().size(), 2);
    QVERIFY(f.release(0));
    // An ignored reply emits no result, so the log line is the sign that it has been dealt with.
    // Waiting for it makes sure that the old reply was handled before the new one is released.
    QTRY_COMPARE(capture.count(QStringLiteral("reply of an earlier recording ignored")), 1);
    QVERIFY(f.release(9));
    QTRY_COMPARE(log.results.size(), 2);
    QCOMPARE(log.results, (QStringList {"6 新的", "3 新的"}));
}

// An empty locale falls back to the one the fixture set on the engine.
void TestMicrosoftRest::wholeRecording_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sentLocale");
    QTest::newRow("engine's locale") << QString() << "zh-CN";
    QTest::newRow("given locale") << "en-GB" << "en-GB";
}

void TestMicrosoftRest::wholeRecording()
{
    QFETCH(QString, locale);
    QFETCH(QString, sentLocale);
    Fixture f;
    QVERIFY(f.ok);
    // 32000 bytes are one second of sound at 16 kHz mono, 16 bits.
    const QByteArray pcm = pcmOf(5, 32000);
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
    f.rest.answer(pcm, FastAnswer::text({QStringLiteral("Hello there."), QStringLiteral("How are you?")}));
    ResultLog log(f.engine);
    QSignalSpy spy(&f.engine, &MicrosoftSpeech::asrResult);
    QVERIFY(f.engine.quickTranscription(locale));
    // One reply, two results: a single request is both the first and the last of its recording, so
    // its text comes as "6" and as "3".
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(log.results, (QStringList {"6 Hello there. How are you", "3 Hello there. How are you"}));
    QCOMPARE(f.rest.violations(), QStringList());
    QCOMPARE(f.rest.requests().size(), 1);
    // The engine puts the raw PCM into a WAV file of this name before the upload, and the last
    // check shows that the sound itself is unchanged.
    QCOMPARE(f.rest.requests().first().audioFileName, QByteArray("soundformat.wav"));
    QCOMPARE(f.rest.requests().first().locales, QStringList {sentLocale});
    QCOMPARE(f.rest.requests().first().pcm, pcm);
}

void TestMicrosoftRest::missingSegmentFile()
{
    Fixture f;
    QVERIFY(f.ok);
    LogCapture capture;
    const QString missing = f.env.path(QStringLiteral("wavfileTmp/soundTmp4.wav"));
    f.engine.multiFileTranscription(missing, 4);
    // No PCM, or a folder where the WAV file should be: nothing is sent.
    QVERIFY(!f.engine.quickTranscription(QString()));
    // With the PCM in place the next call gets past the check that stopped the previous one, and
    // must fail at the WAV file.
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcmOf(1)));
    // mkpath cannot make a folder where a file of that name exists, so a leftover file goes first.
    QFile::remove(AppPaths::filePath(QStringLiteral("soundformat.wav")));
    QVERIFY(QDir().mkpath(AppPaths::filePath(QStringLiteral("soundformat.wav"))));
    QVERIFY(!f.engine.quickTranscription(QString()));
    QCOMPARE(capture.count(QStringLiteral("File not found: ") + missing), 1);
    QCOMPARE(f.server.requestCount(), 0);
}

// The last file is missing, so no reply will ever come for it, and its absence alone has to close
// the recording. The rows differ in whether segment 0 is already answered at that point.
void TestMicrosoftRest::missingLastSegmentStillFinishes_data()
{
    QTest::addColumn<bool>("replyFirst"); // segment 0's reply comes before the last piece is announced
    QTest::newRow("reply outstanding") << false;
    QTest::newRow("reply in") << true;
}

void TestMicrosoftRest::missingLastSegmentStillFinishes()
{
    QFETCH(bool, replyFirst);
    Fixture f;
    QVERIFY(f.ok);
    LogCapture capture;
    f.server.setHoldReplies(true);
    ResultLog log(f.engine);
    QSignalSpy spy(&f.engine, &MicrosoftSpeech::asrResult);
    f.engine.multiFileTranscription(f.segment(0, QStringLiteral("A")), 0);
    QVERIFY(f.server.waitForRequests(1));
    QTRY_COMPARE(f.server.heldReplies().size(), 1);
    if (replyFirst) {
        QVERIFY(f.release(0));
        QTRY_COMPARE(spy.count(), 1);
    }
    const QString missing = AppPaths::wavTmpDir() + QStringLiteral("/soundTmp1.wav");
    f.engine.multiFileTranscription(missing, -1);
    if (!replyFirst) {
        // Segment 0 is still outstanding, so announcing the missing last piece must not finish the
        // recording yet.
        QCOMPARE(spy.count(), 0);
        QVERIFY(f.release(0));
    }
    // With the reply in first, "6 A" has already come and the missing piece adds "6 A" and "3 A",
    // three in all. Otherwise the late reply itself completes the recording and gives two.
    QTRY_COMPARE(log.results.size(), replyFirst ? 3 : 2);
    const QStringList expected = replyFirst ? QStringList {"6 A", "6 A", "3 A"} : QStringList {"6 A", "3 A"};
    QCOMPARE(log.results, expected);
    QCOMPARE(capture.count(QStringLiteral("File not found: ") + missing), 1);
    // Segment 0 was the one upload; the missing file caused no request.
    QCOMPARE(f.server.requestCount(), 1);
}

QTEST_GUILESS_MAIN(TestMicrosoftRest)
#include "tst_microsoftspeech_rest.moc"
