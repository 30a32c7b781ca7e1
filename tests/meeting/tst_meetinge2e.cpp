// A whole meeting as a user holds it: the simulated mouse behind its
// receiver streams its microphone over the fake hidapi, the record button
// starts the real meeting transcription against the speech stand-ins, the
// live transcript grows, the stop ends it, the translation stand-in
// translates it, the meeting is reported with its recording in the player,
// and the vendor stand-in summarises it. Pictures of the window at each step
// go to build/test-output/meeting-e2e.
#include "core/setting/inifileinf.h"
#include "iflytekstandin.h"
#include "meetingcase.h"
#include "meetingprogram.h"
#include "speechstandin.h"
#include "utils/apppaths.h"
#include "widget/el/button.h"
#include "widgettestkit.h"

#include <QImage>
#include <QTextBrowser>
#include <QtTest>

namespace {
// The words each speech stand-in hears in the tone the mouse sends.
const QString kIflytekLive = QStringLiteral("今天的会议讨论预算");
const QString kIflytekWhole = QStringLiteral("今天的会议讨论预算。");
const QString kMicrosoftLive = QStringLiteral("Good morning everyone.");
const QString kMicrosoftWhole = QStringLiteral("Good morning everyone.The budget is approved.");
}

class TstMeetingE2E : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void meetingFromTheMouse_data();
    void meetingFromTheMouse();

private:
    void picture(MeetingMinutes& window, const QString& name);

    MeetingProgram m_program;
    QString m_pictures;
};

void TstMeetingE2E::initTestCase()
{
    QVERIFY(m_program.setUp());
    m_pictures = WidgetTestKit::outputDir(QStringLiteral("meeting-e2e"));
}

void TstMeetingE2E::cleanupTestCase()
{
    m_program.tearDown();
}

void TstMeetingE2E::picture(MeetingMinutes& window, const QString& name)
{
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    const QImage image = window.grab().toImage();
    QCOMPARE(image.size(), window.size());
    QVERIFY(image.save(m_pictures + QLatin1Char('/') + row + QLatin1Char('-') + name + QStringLiteral(".png")));
}

void TstMeetingE2E::meetingFromTheMouse_data()
{
    QTest::addColumn<QStringList>("engine");  // recognition language, voice source
    QTest::addColumn<QString>("live");
    QTest::addColumn<QString>("whole");
    QTest::newRow("iflytek") << QStringList{"zh_cn", "xunfei"} << kIflytekLive << kIflytekWhole;
    QTest::newRow("microsoft") << QStringList{"en-US", "microsoft"} << kMicrosoftLive << kMicrosoftWhole;
}

void TstMeetingE2E::meetingFromTheMouse()
{
    QFETCH(QStringList, engine);
    QFETCH(QString, live);
    QFETCH(QString, whole);
    MeetingCase meeting;
    QVERIFY(meeting.start());
    ControlCentreRig& rig = meeting.rig;
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("translatelangstr"), QStringLiteral("en"));
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), engine.at(0));
    rig.setVoiceSource(engine.at(1));

    // What the services make of the tone: iFlytek two pieces while it
    // streams and the last one at the end (a further connection, for audio
    // still on its way at the stop, hears nothing more); the speech service
    // one phrase early on and one when the audio ends.
    rig.dictationCn.setDefaultScript({});
    rig.dictationCn.setScript(0, {
        AsrScriptStep::sendAfter(5, IFlytekStandin::piece(1, QStringLiteral("今天的会议"), false, 1)),
        AsrScriptStep::sendAfter(15, IFlytekStandin::piece(2, QStringLiteral("讨论预算"), false, 1)),
        AsrScriptStep::sendOnEnd(IFlytekStandin::piece(3, QStringLiteral("。"), true, 2)),
    });
    SpeechScript speech;
    speech.expectedKey = ControlCentreRig::keySetCredentials().value("microsoft_key").toString().toUtf8();
    speech.hypotheses = QStringList{QStringLiteral("good morning")};
    speech.answerFirstConnectionAtBytes = 16000;  // half a second in
    speech.earlyPhrase = kMicrosoftLive;
    speech.phrases = QStringList{QStringLiteral("The budget is approved.")};
    rig.speech = std::make_unique<SpeechStandIn>(speech);
    QVERIFY(rig.speech->begin());
    qputenv("SORVANTA_ENDPOINT", rig.speech->origin().toUtf8());

    meeting.build();
    MeetingMinutes& w = *meeting.window;
    w.resize(1280, 720);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    picture(w, QStringLiteral("0-idle"));

    const int reportsBefore = m_program.sim.audioReportsSent();
    w.recordButton()->click();
    QVERIFY(w.isRecording());
    QCOMPARE(meeting.started->count(), 1);
    // The mouse streams; the live transcript shows what was heard so far.
    QTRY_VERIFY_WITH_TIMEOUT(m_program.sim.audioReportsSent() > reportsBefore + 200, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(w.transcriptView()->toPlainText(), live, 15000);
    QCOMPARE(w.recordButton()->text(), QStringLiteral("停止记录"));
    picture(w, QStringLiteral("1-recording"));

    w.recordButton()->click();
    QVERIFY(!w.recordButton()->isEnabled());
    picture(w, QStringLiteral("2-stopped"));

    QTRY_COMPARE_WITH_TIMEOUT(meeting.stored->count(), 1, 20000);
    const QString translation = QStringLiteral("[en] ") + whole;
    QCOMPARE(meeting.stored->at(0), (QVariantList{whole, translation}));
    QCOMPARE(w.transcriptView()->toPlainText(), whole);
    QCOMPARE(w.translationView()->toPlainText(), translation);
    QVERIFY(w.recordButton()->isEnabled());
    QCOMPARE(w.recordButton()->text(), QStringLiteral("开始记录"));
    QCOMPARE(rig.translate->xfyunTranslate.acceptedCount(), 1);
    QCOMPARE(rig.translate->xfyunTranslate.payloads().value(0), whole.toUtf8());

    // The engine heard the mouse's audio, and the player holds the recording.
    const QByteArray pcm = TestEnv::readFile(AppPaths::soundPcm());
    QVERIFY(pcm.size() > 200 * 240);
    const QByteArray heard = engine.at(1) == QLatin1String("microsoft") ? rig.speech->connections().value(0).audio
                                                                      : rig.dictationCn.connections().value(0).audio;
    QVERIFY(heard.size() > 100 * 240);
    QVERIFY(pcm.startsWith(heard.left(100 * 240)));
    const QByteArray wav = w.player().data();
    QCOMPARE(wav.mid(0, 4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(44), pcm);
    QVERIFY(!QFileInfo::exists(AppPaths::filePath(QStringLiteral("pcm2wav.wav"))));
    picture(w, QStringLiteral("3-translated"));

    w.findChild<el::Button*>(QStringLiteral("summary"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(meeting.summaries->count(), 1, 15000);
    QVERIFY2(w.summaryView()->toPlainText().startsWith(QStringLiteral("Summary\n") + whole),
             qPrintable(w.summaryView()->toPlainText()));
    picture(w, QStringLiteral("4-summarised"));

    // The play button hands the recording to the player.
    QVERIFY(!w.player().isBufferOpen());
    w.findChild<el::Button*>(QStringLiteral("play"))->click();
    QVERIFY(w.player().isBufferOpen());
    w.findChild<el::Button*>(QStringLiteral("stop"))->click();
    QCOMPARE(rig.speech->violations(), QStringList());
}

QTEST_MAIN(TstMeetingE2E)
#include "tst_meetinge2e.moc"
