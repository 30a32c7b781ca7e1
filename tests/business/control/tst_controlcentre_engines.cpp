// The control centre's engine choice driving the real engines against their
// stand-ins: each engine started and ended through startEngine/stopEngine,
// the stop ending what the start picked when the voice source changes
// mid-run, the old-system modes (segments, the whole recording, nothing)
// and the meeting rules.
#include "controlcentrerig.h"
#include "core/audio/wavfile.h"
#include "core/device/mousedevice.h"
#include "core/speech/tencentcloudspeech.h"
#include "resultrecorder.h"
#include "speechfixture.h"
#include "utils/apppaths.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>


namespace {
using K = XFYunWebApiDomestic;
using Run = EngineChoice::MicrosoftRun;
}

class TstControlCentreEngines : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ControlCentreRig::setUpProgram()); }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }

    void everyEngineStartsAndEnds();
    void stopEndsWhatTheStartPicked_data();
    void stopEndsWhatTheStartPicked();
    void oldSystemModes_data();
    void oldSystemModes();
    void meetingUsesTheLongModeAndLongAudio();
    void secondStopDoesNothing();
};

void TstControlCentreEngines::everyEngineStartsAndEnds()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    QVERIFY(!centre->isEngineRunning());

    // An empty text means that the run met no problem. The engines run one after the other on the
    // same centre, so one that failed to end would disturb the next.
    QCOMPARE(rig.runDictation(*centre, QStringLiteral("cn")), QString());
    QVERIFY(!centre->isEngineRunning());
    QCOMPARE(rig.dictationCn.connections().size(), 1);
    QTRY_VERIFY(rig.dictationCn.connections().at(0).ended);
    // The client sends whole frames: what is left of the last one stays behind.
    const QByteArray heard = rig.dictationCn.connections().at(0).audio;
    QVERIFY(ControlCentreRig::speechPcm().startsWith(heard));
    // Less than one frame may be missing. For a recording of ten and a half frames, ten heard
    // frames pass and nine fail.
    QVERIFY(heard.size() > ControlCentreRig::speechPcm().size() - K::kFrameBytes);

    QCOMPARE(rig.runTencent(*centre), QString());
    QCOMPARE(rig.tencent.connections().size(), 1);
    QVERIFY(rig.tencent.connections().at(0).ended);
    QVERIFY(centre->tencentClient()->isEnded());

    QCOMPARE(rig.runMicrosoftStream(*centre), QString());
    QVERIFY(!centre->microsoftClient()->isStreaming());
    const QList<SpeechConnection> speech = rig.speech->connections();
    QCOMPARE(speech.size(), 1);
    QVERIFY(speech.at(0).ended);
    // Unlike the dictation client, the stream must deliver the recording to the last byte.
    QCOMPARE(speech.at(0).audio, ControlCentreRig::speechPcm());
    // No engine heard another one's session.
    QCOMPARE(rig.dictationIntl.connections().size() + rig.dictationMinor.connections().size(), 0);
}

// The voice source changes between start and stop, once away from each of the two engines, so
// neither can pass just by being the default.
void TstControlCentreEngines::stopEndsWhatTheStartPicked_data()
{
    QTest::addColumn<QString>("startSource");
    QTest::addColumn<QString>("stopSource");
    QTest::addColumn<QString>("language");
    // The device-profile reply lands just after linking, mid-press.
    QTest::newRow("dictation, then microsoft") << "xunfei" << "microsoft" << "zh_cn";
    QTest::newRow("microsoft, then default") << "microsoft" << "default" << "en-US";
}

void TstControlCentreEngines::stopEndsWhatTheStartPicked()
{
    QFETCH(QString, startSource);
    QFETCH(QString, stopSource);
    QFETCH(QString, language);
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    // Both clients are listened to from before the start, so a result from the wrong one cannot
    // slip by.
    ResultRecorder dictationResults, microsoftResults;
    dictationResults.listen(centre->dictationClient(), &XFYunWebApiDomestic::mAudioResultBlock);
    microsoftResults.listen(centre->microsoftClient(), &MicrosoftSpeech::asrResult);
    centre->dictationClient()->setCountry(QStringLiteral("cn"));

    rig.setVoiceSource(startSource);
    centre->startEngine(language);
    // Any source but "microsoft" counts as dictation in these rows.
    const bool dictationRun = startSource != QLatin1String("microsoft");
    // Audio fed before the connection is up would not go out, so the dictation run waits for it.
    if (dictationRun)
        QTRY_VERIFY(centre->dictationClient()->isConnected());
    rig.feedAudio(ControlCentreRig::speechPcm());
    // The change falls between the audio and the stop. A stop that read the setting anew would end
    // the other engine and leave the running one open.
    rig.setVoiceSource(stopSource);
    centre->stopEngine();
    // The choice made at the start is still readable after the stop, and the new source has not
    // altered it.
    QCOMPARE(centre->currentEngine().engine,
             dictationRun ? EngineChoice::Engine::Dictation : EngineChoice::Engine::Microsoft);

    ResultRecorder& ran = dictationRun ? dictationResults : microsoftResults;
    // Waits for exactly one finish; the session needs time to close after stopEngine() has
    // returned.
    QTRY_VERIFY_WITH_TIMEOUT(ran.count(K::Finish) == 1, 15000);
    QCOMPARE(ran.count(K::Error), 0);
    if (dictationRun) {
        // value(0) gives an empty connection if there is none yet, so the retry can go on polling.
        QTRY_VERIFY(rig.dictationCn.connections().value(0).ended);
        QCOMPARE(rig.speech->connections().size(), 0);
        QVERIFY(!centre->microsoftClient()->isStreaming());
    } else {
        QCOMPARE(rig.speech->connections().size(), 1);
        QVERIFY(rig.speech->connections().at(0).ended);
        QCOMPARE(rig.dictationCn.connections().size(), 0);
    }
    // Nothing went to the engine that never ran.
    QCOMPARE((dictationRun ? microsoftResults : dictationResults).results().size(), 0);
}

// The mode text picks the run: "Multi" gives segments, "Single" the whole recording, and another
// text such as "Stream" gives nothing to run.
void TstControlCentreEngines::oldSystemModes_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("run");
    QTest::newRow("Windows 7, Multi") << "Windows 7" << "Multi" << int(Run::Segments);
    QTest::newRow("Windows 8.1, Single") << "Windows 8.1" << "Single" << int(Run::WholeRecording);
    QTest::newRow("Windows 7, another mode") << "Windows 7" << "Stream" << int(Run::Idle);
}

void TstControlCentreEngines::oldSystemModes()
{
    QFETCH(QString, system);
    QFETCH(QString, mode);
    QFETCH(int, run);
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    ControlCentreRig::useOldSystem(system);
    ResultRecorder results;
    results.listen(centre->microsoftClient(), &MicrosoftSpeech::asrResult);
    const QByteArray pcm = ControlCentreRig::speechPcm();
    // The answer is tied to this very audio, so a request that carried other sound would not get
    // the text.
    rig.fastTranscription->answer(pcm, FastAnswer::text({QStringLiteral("Heard at the end.")}));

    rig.setVoiceSource(QStringLiteral("microsoft"), mode);
    centre->startEngine(QStringLiteral("en-US"));
    QCOMPARE(int(centre->currentEngine().microsoftRun), run);
    QCOMPARE(centre->isMultiMode(), run == int(Run::Segments));
    // On an old system the stream must stay shut whatever the mode, right from the start.
    QVERIFY(!centre->microsoftClient()->isStreaming());

    if (run == int(Run::Segments)) {
        // Each announced segment is transcribed.
        const QString segment = rig.env.path(QStringLiteral("segment0.wav"));
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
        // One channel, 16000 samples a second, 16 bits: the raw recording gets a WAV header that
        // states its format.
        QVERIFY(pcm2wav(AppPaths::soundPcm().toStdString(), segment.toStdString(), 1, 16000, 16));
        // The test raises the mouse's signal itself, in place of a device that has cut off a
        // segment.
        emit centre->mouseDevice()->audioWavFile(segment, -1);
        // The segment's text must be in before the stop, so that a request made at the stop would
        // show up as a second one.
        QTRY_COMPARE_WITH_TIMEOUT(results.count(K::Finish), 1, 15000);
    }
    // The whole recording, as the mouse left it.
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
    centre->stopEngine();
    // The stop clears the multi mode in each of the three runs; left on, it would carry over into
    // the next start.
    QVERIFY(!centre->isMultiMode());
    if (run == int(Run::WholeRecording)) {
        QTRY_COMPARE_WITH_TIMEOUT(results.count(K::Finish), 1, 15000);
        // The service answered "Heard at the end." and the client reports it without the closing
        // full stop.
        QCOMPARE(results.results().last().text, QStringLiteral("Heard at the end"));
    }
    // One request for the segments run, made for the segment and not repeated for the recording at
    // the stop; one for the whole recording, made at the stop; none when idle.
    const int expectedRequests = run == int(Run::Idle) ? 0 : 1;
    // The transcriptions run on the global pool: once it is idle, every
    // request made has been answered.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(rig.fastTranscription->requests().size(), expectedRequests);
    // The key must be the fetched one, which shows that the old-system path uses the key set as
    // the stream does.
    for (const FastRequestSeen& r : rig.fastTranscription->requests())
        QCOMPARE(r.key, ControlCentreRig::keySetCredentials().value("microsoft_key").toString().toUtf8());
    QCOMPARE(rig.fastTranscription->violations(), QStringList());
    // Nothing streamed at any point.
    QCOMPARE(rig.speech->connections().size(), 0);
    if (run == int(Run::Idle))
        QCOMPARE(results.results().size(), 0);
}

void TstControlCentreEngines::meetingUsesTheLongModeAndLongAudio()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();

    // Dictation: long audio on, and the end says so.
    ResultRecorder dictationResults;
    dictationResults.listen(centre->dictationClient(), &XFYunWebApiDomestic::mAudioResultBlock);
    rig.setVoiceSource(QStringLiteral("xunfei"));
    centre->dictationClient()->setCountry(QStringLiteral("cn"));
    // The second argument marks a meeting, which has to turn long audio on before the connection
    // opens.
    centre->startEngine(QStringLiteral("zh_cn"), true);
    QVERIFY(centre->currentEngine().meeting);
    QVERIFY(centre->dictationClient()->isLongAudio());
    QTRY_VERIFY(centre->dictationClient()->isConnected());
    rig.feedAudio(ControlCentreRig::speechPcm());
    centre->stopEngine();
    QTRY_VERIFY_WITH_TIMEOUT(rig.dictationCn.connections().value(0).ended, 15000);

    // Old system: the long mode text decides, not the short one.
    ControlCentreRig::useOldSystem();
    // The second text is the short mode and the third the long one. They differ on purpose:
    // "Multi" and "Single" must give the whole recording here, and the swapped pair below must
    // give segments.
    rig.setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Multi"), QStringLiteral("Single"));
    centre->startEngine(QStringLiteral("en-US"), true);
    QCOMPARE(int(centre->currentEngine().microsoftRun), int(Run::WholeRecording));
    QVERIFY(!centre->isMultiMode());
    // Each run is ended before the next start, so the mode read afterwards belongs to the new run.
    centre->stopEngine();
    rig.setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Single"), QStringLiteral("Multi"));
    centre->startEngine(QStringLiteral("en-US"), true);
    QVERIFY(centre->isMultiMode());
    centre->stopEngine();
    QVERIFY(!centre->isMultiMode());
}

// A stop counts only while an engine runs: one before the start and one after the end must both
// send nothing.
void TstControlCentreEngines::secondStopDoesNothing()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    ControlCentreRig::useOldSystem();
    // The recording is in place before the first stop, so a stop that wrongly transcribed it would
    // have something to send and would raise the count.
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), ControlCentreRig::speechPcm()));
    rig.setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Single"));
    centre->stopEngine();  // before any start
    centre->startEngine(QStringLiteral("en-US"));
    centre->stopEngine();
    QVERIFY(!centre->isEngineRunning());
    centre->stopEngine();
    // Transcriptions run on the global pool; without this wait a surplus request could still be on
    // its way when the count is read.
    QThreadPool::globalInstance()->waitForDone();
    // Of the three stops the middle one makes the single request; two or three would mean that an
    // idle stop had worked too.
    QCOMPARE(rig.fastTranscription->requests().size(), 1);
}

QTEST_MAIN(TstControlCentreEngines)
#include "tst_controlcentre_engines.moc"
