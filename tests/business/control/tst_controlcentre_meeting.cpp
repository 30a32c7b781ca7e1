// A meeting's transcription through the control centre, per engine, against
// the stand-ins: the engine the meeting rules pick (iFlytek long audio,
// Microsoft conversation transcription, Tencent for the dialect and
// Indonesian codes, the old systems' whole recording), started before the
// recording and stopped after it, the pop-up left alone, and exactly one end
// notice for the meeting page after the engine's last text, also when the
// session failed before the stop.
#include "controlcentrerig.h"

#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "core/speech/tencentcloudspeech.h"
#include "logcounter.h"
#include "utils/apppaths.h"
#include "widget/tradialogue/tradialogue.h"
#include "widgettestkit.h"

#include <QLabel>
#include <QTest>
#include <QWebSocket>

#include <curl/curl.h>

namespace {
using K = XFYunWebApiDomestic;
using Engine = EngineChoice::Engine;
using Run = EngineChoice::MicrosoftRun;
constexpr int kWaitMs = 15000;

QString entry(const char* who, K::TVASRResultType kind, const QString& text)
{
    return QStringLiteral("%1:%2:%3").arg(QLatin1String(who)).arg(int(kind)).arg(text);
}
}

class TstControlCentreMeeting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        curl_global_init(CURL_GLOBAL_ALL);
        QVERIFY(WidgetTestKit::setUpApplication(false));
    }
    void cleanupTestCase()
    {
        // As the program quits: the shared pop-up (shown by a voice start)
        // goes while the application object exists.
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        curl_global_cleanup();
    }

    void meetingPerEngine_data();
    void meetingPerEngine();
    void stopsWithoutAMeetingSendNothing();
    void voiceFunctionTakingTheEngineOver();
};

void TstControlCentreMeeting::meetingPerEngine_data()
{
    QTest::addColumn<QString>("voiceSrc");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("oldSystemMode"); // the mouse's long mode text on an old system; "": a new one
    QTest::addColumn<bool>("refused");   // the service refuses the session before the stop
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("run");
    QTest::newRow("iFlytek, long audio") << "xunfei" << "zh_cn" << "" << false << int(Engine::Dictation)
                                         << int(Run::Idle);
    QTest::newRow("Microsoft, transcription") << "microsoft" << "en-US" << "" << false << int(Engine::Microsoft)
                                              << int(Run::Stream);
    QTest::newRow("Microsoft, old system: the whole recording") << "microsoft" << "en-US" << "Single" << false
                                                                << int(Engine::Microsoft) << int(Run::WholeRecording);
    QTest::newRow("Microsoft, old system: segments") << "microsoft" << "en-US" << "Multi" << false
                                                     << int(Engine::Microsoft) << int(Run::Segments);
    QTest::newRow("Tencent, dialect") << "microsoft" << "16k_zh_dialect" << "" << false << int(Engine::Tencent)
                                      << int(Run::Idle);
    QTest::newRow("Tencent, Indonesian") << "microsoft" << "16k_id" << "" << false << int(Engine::Tencent)
                                         << int(Run::Idle);
    QTest::newRow("Tencent, refused before the stop") << "xunfei" << "16k_id" << "" << true
                                                      << int(Engine::Tencent) << int(Run::Idle);
}

void TstControlCentreMeeting::meetingPerEngine()
{
    QFETCH(QString, voiceSrc);
    QFETCH(QString, language);
    QFETCH(QString, oldSystemMode);
    QFETCH(bool, refused);
    QFETCH(int, engine);
    QFETCH(int, run);
    ControlCentreRig rig;
    const QJsonObject keySet = ControlCentreRig::keySetCredentials();
    QVERIFY(rig.start(keySet));
    auto centre = rig.build();
    if (!oldSystemMode.isEmpty())
        ControlCentreRig::useOldSystem();
    if (refused)
        rig.tencent.setCredentials(QStringLiteral("other"), QStringLiteral("other"), QStringLiteral("other"));
    rig.setVoiceSource(voiceSrc, QStringLiteral("Multi"), oldSystemMode.isEmpty() ? QStringLiteral("Single") : oldSystemMode);
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), language);
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("ptt"), QStringLiteral("1"));
    TraDialogue* popup = centre->popup().data();
    popup->hide();
    const QString title = popup->titleLabelWidget()->text();

    // What the engine reports and what the meeting page gets, in one line.
    QStringList events;
    auto engineEvent = [&events](bool, const QString& text, K::TVASRResultType kind) {
        events << entry("engine", kind, text);
    };
    const Engine expected = Engine(engine);
    if (expected == Engine::Dictation)
        connect(centre->dictationClient(), &K::mAudioResultBlock, centre.get(), engineEvent);
    else if (expected == Engine::Tencent)
        connect(centre->tencentClient(), &TencentCloudSpeech::asrResult, centre.get(), engineEvent);
    else
        connect(centre->microsoftClient(), &MicrosoftSpeech::asrResult, centre.get(), engineEvent);
    connect(centre.get(), &FunControlCenter::showMeetingText, centre.get(),
            [&events](bool, const QString& text, K::TVASRResultType kind) { events << entry("page", kind, text); });
    const auto count = [&events](const QString& who, K::TVASRResultType kind) {
        return int(std::count_if(events.begin(), events.end(), [&](const QString& e) {
            return e.startsWith(QStringLiteral("%1:%2:").arg(who).arg(int(kind)));
        }));
    };
    LogCounter log({QStringLiteral("speech engine start:"), QStringLiteral("startRecord"),
                  QStringLiteral("stopRecord"), QStringLiteral("speech engine stop:")});

    centre->startMeeting();
    QCOMPARE(centre->currentScene(), SENCE_MEETING);
    QVERIFY(centre->isMeetingOpen());
    QCOMPARE(int(centre->currentEngine().engine), engine);
    QCOMPARE(int(centre->currentEngine().microsoftRun), run);
    QVERIFY(centre->currentEngine().meeting);
    QCOMPARE(centre->currentEngine().language, language);
    QWebSocket* socket = centre->tencentClient()->webSocket();
    if (expected == Engine::Dictation) {
        QVERIFY(centre->dictationClient()->isLongAudio());
        QTRY_VERIFY_WITH_TIMEOUT(centre->dictationClient()->isConnected(), kWaitMs);
    } else if (expected == Engine::Tencent && !refused) {
        QTRY_VERIFY_WITH_TIMEOUT(socket->state() == QAbstractSocket::ConnectedState, kWaitMs);
    } else if (refused) {
        QTRY_COMPARE_WITH_TIMEOUT(count(QStringLiteral("engine"), K::Error), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(socket->state() == QAbstractSocket::UnconnectedState, kWaitMs);
    } else if (run == int(Run::Stream)) {
        QVERIFY(centre->microsoftClient()->isStreaming());
    }
    // The recording is cut into segments when the engine takes them.
    QCOMPARE(centre->mouseDevice()->wavSegmentMode(), run == int(Run::Segments));
    rig.feedAudio(ControlCentreRig::speechPcm());
    // The recording as the mouse leaves it (the start emptied the file).
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), ControlCentreRig::speechPcm()));

    centre->stopMeeting();
    QVERIFY(!centre->isMeetingOpen());
    const auto noticed = [&] { return count(QStringLiteral("page"), K::LongAudioEnd) + count(QStringLiteral("engine"), K::LongAudioEnd) > 0; };
    QTRY_VERIFY_WITH_TIMEOUT(noticed(), kWaitMs);
    // Whatever may still come of the session has come: its connection is gone.
    if (expected == Engine::Tencent)
        QTRY_VERIFY_WITH_TIMEOUT(socket->state() == QAbstractSocket::UnconnectedState, kWaitMs);
    if (expected == Engine::Dictation)
        QTRY_VERIFY_WITH_TIMEOUT(rig.dictationCn.connections().value(0).ended, kWaitMs);
    QTest::qWait(50);

    // Exactly one end notice reaches the page, and it comes last. iFlytek's
    // is its own: the centre sends none for it; the result processing hands
    // it on with the other results of the meeting.
    const bool forwarded = count(QStringLiteral("page"), K::ShowText) > 0;
    if (expected == Engine::Dictation) {
        QVERIFY2(forwarded, qPrintable(events.join(QLatin1String(", "))));
        QCOMPARE(count(QStringLiteral("engine"), K::LongAudioEnd), 1);
        QCOMPARE(count(QStringLiteral("page"), K::LongAudioEnd), 1);
        QVERIFY2(events.filter(QStringLiteral("engine:")).last().startsWith(QStringLiteral("engine:9:")),
                 qPrintable(events.join(QLatin1String(", "))));
    } else {
        QCOMPARE(count(QStringLiteral("page"), K::LongAudioEnd), 1);
        QVERIFY2(events.last() == entry("page", K::LongAudioEnd, QString()), qPrintable(events.join(QLatin1String(", "))));
        // The engine's last text came before it.
        QVERIFY2(count(QStringLiteral("engine"), refused ? K::Error : K::Finish) >= 1,
                 qPrintable(events.join(QLatin1String(", "))));
    }
    if (forwarded)
        QVERIFY2(events.filter(QStringLiteral("page:")).last() == entry("page", K::LongAudioEnd, QString()),
                 qPrintable(events.join(QLatin1String(", "))));
    if (run == int(Run::Stream))  // conversation transcription names its interim texts so
        QVERIFY2(events.contains(entry("engine", K::ShowText, QStringLiteral("Transcribing: hello"))),
                 qPrintable(events.join(QLatin1String(", "))));

    // The engine before the recording, the recording stopped first.
    QCOMPARE(log.order(), (QStringList{"speech engine start:", "startRecord", "stopRecord", "speech engine stop:"}));
    // The pop-up has nothing to do with a meeting.
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->titleLabelWidget()->text(), title);
    if (!refused)
        QCOMPARE(rig.tencent.allFaults() + rig.dictationCn.allFaults() + rig.speech->violations(), QStringList());
}

void TstControlCentreMeeting::stopsWithoutAMeetingSendNothing()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    rig.setVoiceSource(QStringLiteral("microsoft"));
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("en-US"));
    int notices = 0;
    connect(centre.get(), &FunControlCenter::showMeetingText, centre.get(),
            [&notices](bool, const QString&, K::TVASRResultType kind) { notices += kind == K::LongAudioEnd; });
    centre->stopMeeting();  // before any meeting

    centre->startMeeting();
    rig.feedAudio(ControlCentreRig::speechPcm());
    centre->stopMeeting();
    QTRY_COMPARE_WITH_TIMEOUT(notices, 1, kWaitMs);
    centre->stopMeeting();  // a second stop
    QTest::qWait(50);
    QCOMPARE(notices, 1);
    QCOMPARE(rig.speech->connections().size(), 1);
}

// A voice press during a meeting starts its own recognition on the engine
// (the button actions do not wait for the meeting). The meeting's stop then
// leaves that recognition alone and still ends the meeting with one notice.
void TstControlCentreMeeting::voiceFunctionTakingTheEngineOver()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    ControlCentreRig::useOldSystem();
    rig.setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Idle"), QStringLiteral("Idle"));
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("en-US"));
    int notices = 0;
    connect(centre.get(), &FunControlCenter::showMeetingText, centre.get(),
            [&notices](bool, const QString&, K::TVASRResultType kind) { notices += kind == K::LongAudioEnd; });

    centre->startMeeting();
    centre->startMeeting();  // a second start while it runs: nothing
    QVERIFY(centre->currentEngine().meeting);
    centre->startVoice();
    centre->stopMeeting();
    QVERIFY(centre->isEngineRunning());
    QVERIFY(!centre->currentEngine().meeting);
    QTRY_COMPARE(notices, 1);
    centre->stopVoice();
    QTest::qWait(50);
    QCOMPARE(notices, 1);
}

QTEST_MAIN(TstControlCentreMeeting)
#include "tst_controlcentre_meeting.moc"
