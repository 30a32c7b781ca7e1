// Meetings through the control centre and the stand-ins: the record button
// starts and stops the real meeting transcription, the texts the engine
// reports build the transcript by the rule of the engine the meeting
// started, the end notice asks for the translation once, and the meeting is
// reported (stored) once, also when the translation fails or the end notice
// or the translation does not come in time. The record button waits for
// that report.
#include "core/setting/inifileinf.h"
#include "core/translator/xunfeitranslator.h"
#include "core/speech/tencentcloudspeech.h"
#include "meetingcase.h"
#include "speechstandin.h"
#include "testenv.h"
#include "utils/apppaths.h"
#include "widget/tradialogue/tradialogue.h"
#include "widget/el/button.h"
#include "widgettestkit.h"

#include <QTextBrowser>
#include <QTextEdit>
#include <QWebSocket>
#include <QtTest>

#include <curl/curl.h>

namespace {
using K = XFYunWebApiDomestic;
using Engine = EngineChoice::Engine;

struct Emission {
    int kind;
    QString text;
};
using Emissions = QList<Emission>;

// How a meeting's engine is picked: the recognition language and the
// mouse's voice source.
struct EngineSetup {
    QString language;
    QString voiceSrc;
    Engine engine;
};

const EngineSetup kIflytek{QStringLiteral("zh_cn"), QStringLiteral("xunfei"), Engine::Dictation};
// Indonesian is Tencent's whatever the voice source says.
const EngineSetup kTencent{QStringLiteral("16k_id"), QStringLiteral("microsoft"), Engine::Tencent};
const EngineSetup kMicrosoft{QStringLiteral("en-US"), QStringLiteral("microsoft"), Engine::Microsoft};

// The service refuses the text (as it does one too long for it).
StubReply refusedReply()
{
    return StubReply::json(QByteArray(R"({"code":10163,"message":"text too long","sid":"ots1"})"));
}
}

Q_DECLARE_METATYPE(Emissions)
Q_DECLARE_METATYPE(EngineSetup)

class TstMeetingFlow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void transcriptRules_data();
    void transcriptRules();
    void failedTranslationStillStores();
    void missingEndNoticeStillStores();
    void missingTranslationStillStores();
    void openedRecordIgnoresStrayResults();
    void lateTranslationsReachOnlyTheirAsker_data();
    void lateTranslationsReachOnlyTheirAsker();

private:
    // Picks the engine and silences the stand-ins: only the test's texts
    // count, and each engine still ends with its real end notice.
    void useEngine(const EngineSetup& setup);
    // Starts a meeting and waits until its engine's session is open.
    void startMeeting(const EngineSetup& setup);
    void emitResults(const Emissions& results);
    int translationRequests() const { return m_case->rig.translate->xfyunTranslate.acceptedCount(); }

    std::unique_ptr<MeetingCase> m_case;
};

void TstMeetingFlow::initTestCase()
{
    curl_global_init(CURL_GLOBAL_ALL);
    QVERIFY(WidgetTestKit::setUpApplication(false));
    m_case = std::make_unique<MeetingCase>();
    QVERIFY(m_case->start());
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("translatelangstr"), QStringLiteral("en"));
    // A speech service that hears the key and says nothing.
    SpeechScript silent;
    silent.expectedKey = ControlCentreRig::keySetCredentials().value("microsoft_key").toString().toUtf8();
    m_case->rig.speech = std::make_unique<SpeechStandIn>(silent);
    QVERIFY(m_case->rig.speech->begin());
    qputenv("SORVANTA_ENDPOINT", m_case->rig.speech->origin().toUtf8());
}

void TstMeetingFlow::cleanupTestCase()
{
    m_case.reset();
    QThreadPool::globalInstance()->waitForDone();
    // As the program quits: the shared pop-up, which a voice translation
    // showed, goes while the application object exists.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    curl_global_cleanup();
}

void TstMeetingFlow::init()
{
    m_case->rig.https.setHoldReplies(false);
    m_case->build();
}

void TstMeetingFlow::useEngine(const EngineSetup& setup)
{
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), setup.language);
    m_case->rig.setVoiceSource(setup.voiceSrc);
    // Without a script each service answers the end with its empty final
    // reply; the speech service says nothing (initTestCase).
    m_case->rig.dictationCn.setDefaultScript({});
    m_case->rig.tencent.setDefaultScript({});
}

void TstMeetingFlow::startMeeting(const EngineSetup& setup)
{
    MeetingMinutes& w = *m_case->window;
    const int tencentBefore = m_case->rig.tencent.connections().size();
    w.recordButton()->click();
    QVERIFY(w.isRecording());
    QCOMPARE(m_case->centre->currentEngine().engine, setup.engine);
    QVERIFY(m_case->centre->currentEngine().meeting);
    switch (setup.engine) {
    case Engine::Dictation:
        QTRY_VERIFY(m_case->centre->dictationClient()->isConnected());
        break;
    case Engine::Tencent:
        QTRY_COMPARE(m_case->rig.tencent.connections().size(), tencentBefore + 1);
        QTRY_COMPARE(m_case->centre->tencentClient()->webSocket()->state(), QAbstractSocket::ConnectedState);
        break;
    default:
        break;
    }
}

void TstMeetingFlow::emitResults(const Emissions& results)
{
    for (const Emission& e : results)
        emit m_case->centre->showMeetingText(true, e.text, K::TVASRResultType(e.kind));
}

void TstMeetingFlow::transcriptRules_data()
{
    QTest::addColumn<EngineSetup>("setup");
    QTest::addColumn<Emissions>("whileRecording");
    QTest::addColumn<Emissions>("afterStop");
    QTest::addColumn<bool>("endNotice");  // the test sends one right after the stop
    QTest::addColumn<QString>("transcript");

    QTest::newRow("Microsoft: finals appended while recording and after the stop")
        << kMicrosoft
        << Emissions{{K::ShowText, "good"}, {K::Confirm, "Good morning."}, {K::Finish, "Good morning."},
                     {K::ShowText, "the ag"}}
        << Emissions{{K::ShowText, "the agenda"}, {K::Confirm, "The agenda."}, {K::Finish, "The agenda."}}
        << false << "Good morning.The agenda.";
    QTest::newRow("Microsoft: errors and empty texts ignored")
        << kMicrosoft << Emissions{{K::Error, "connection lost"}, {K::Finish, ""}, {K::Finish, "One."}}
        << Emissions{{K::Error, "late error"}, {K::ShowText, ""}} << false << "One.";
    QTest::newRow("Microsoft: interim texts alone store nothing")
        << kMicrosoft << Emissions{{K::ShowText, "hm"}, {K::Confirm, "Hm."}} << Emissions{{K::Error, "x"}}
        << false << "";
    // iFlytek's own end notice may come inside the stop (no audio was sent):
    // its texts all come before it.
    QTest::newRow("iFlytek: each text replaces the transcript")
        << kIflytek
        << Emissions{{K::Confirm, "今天"}, {K::ShowText, "今天"}, {K::Continue, "开会"}, {K::ShowText, "今天开会"},
                     {K::ShowText, "今天开会了"}, {K::Finish, "今天开会了"}}
        << Emissions{} << true << "今天开会了";
    QTest::newRow("iFlytek: errors and empty texts ignored")
        << kIflytek
        << Emissions{{K::ShowText, "讨论"}, {K::Error, "您好像没有说话或者按键时间过短"}, {K::ShowText, ""},
                     {K::Error, "code 10165"}}
        << Emissions{} << true << "讨论";
    QTest::newRow("iFlytek: nothing said stores nothing") << kIflytek << Emissions{} << Emissions{} << true << "";
    QTest::newRow("Microsoft: a second end notice asks nothing more")
        << kMicrosoft << Emissions{{K::Finish, "Once."}} << Emissions{} << true << "Once.";
    QTest::newRow("Tencent (Indonesian, Microsoft voice source): the texts replace")
        << kTencent << Emissions{{K::Continue, "rapat"}, {K::ShowText, "rapat"}}
        << Emissions{{K::Confirm, "rapat dimulai"}, {K::ShowText, "rapat dimulai"}} << false << "rapat dimulai";
}

void TstMeetingFlow::transcriptRules()
{
    QFETCH(EngineSetup, setup);
    QFETCH(Emissions, whileRecording);
    QFETCH(Emissions, afterStop);
    QFETCH(bool, endNotice);
    QFETCH(QString, transcript);
    MeetingMinutes& w = *m_case->window;
    const int asked = translationRequests();
    // What the meeting page sees while it stores the meeting.
    QStringList seenWhileStored;
    connect(&w, &MeetingMinutes::tranlateFinish, &w, [&w, &seenWhileStored] {
        seenWhileStored << w.lengthText() << QString::number(w.recordButton()->isEnabled());
        w.toggleRecording();  // a click now must not start a new meeting
    });
    useEngine(setup);
    startMeeting(setup);
    emitResults(whileRecording);
    w.recordButton()->click();
    QVERIFY(!w.isRecording());
    // Until the meeting is reported, no new recording may overwrite it.
    if (!transcript.isEmpty())
        QVERIFY(!w.recordButton()->isEnabled());
    emitResults(afterStop);
    if (endNotice)
        emit m_case->centre->showMeetingText(true, QString(), K::LongAudioEnd);
    QCOMPARE(w.transcriptView()->toPlainText(), transcript);

    // The end notice settles the meeting (the engine's own, where the test
    // sends none).
    QTRY_VERIFY_WITH_TIMEOUT(w.recordButton()->isEnabled(), 15000);
    if (transcript.isEmpty()) {
        QCOMPARE(m_case->stored->count(), 0);
        QCOMPARE(translationRequests(), asked);
        return;
    }
    QCOMPARE(m_case->stored->count(), 1);
    QCOMPARE(translationRequests(), asked + 1);
    QCOMPARE(m_case->rig.translate->xfyunTranslate.payloads().last(), transcript.toUtf8());
    const QString translation = QStringLiteral("[en] ") + transcript;
    QCOMPARE(m_case->stored->at(0), (QVariantList{transcript, translation}));
    QCOMPARE(w.translationView()->toPlainText(), translation);
    QCOMPARE(w.transcriptView()->toPlainText(), transcript);
    QCOMPARE(seenWhileStored, (QStringList{QStringLiteral("00:00:00"), QStringLiteral("0")}));
    QCOMPARE(m_case->started->count(), 1);
    QVERIFY(!w.isBusy());

    // Nothing later reports it again.
    emit m_case->centre->showMeetingText(true, QString(), K::LongAudioEnd);
    emit m_case->centre->meetingTraCallback(QStringLiteral("late"));
    QCOMPARE(m_case->stored->count(), 1);
    QCOMPARE(translationRequests(), asked + 1);
    QCOMPARE(w.translationView()->toPlainText(), translation);
}

void TstMeetingFlow::failedTranslationStillStores()
{
    MeetingMinutes& w = *m_case->window;
    useEngine(kMicrosoft);
    m_case->rig.translate->xfyunTranslate.queueAnswer(refusedReply());
    QSignalSpy failed(m_case->centre.get(), &FunControlCenter::meetingTraFailed);
    startMeeting(kMicrosoft);
    emitResults({{K::Finish, "很长的会议"}});
    w.recordButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_case->stored->count(), 1, 15000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(m_case->stored->at(0), (QVariantList{QStringLiteral("很长的会议"), QString()}));
    QCOMPARE(w.translationView()->toPlainText(), QString());
    QVERIFY(w.recordButton()->isEnabled());
}

void TstMeetingFlow::missingEndNoticeStillStores()
{
    MeetingMinutes& w = *m_case->window;
    useEngine(kTencent);
    // The service answers the end with an empty result but never with its
    // final reply, and keeps the session open: no end notice comes.
    m_case->rig.tencent.setDefaultScript({AsrScriptStep::sendOnEnd(TencentStandin::resultReply(QString(), 2))});
    w.setStoreWaitLimit(300);
    const int asked = translationRequests();
    startMeeting(kTencent);
    w.recordButton()->click();
    QVERIFY(!w.recordButton()->isEnabled());
    // The engine's last text still lands; the stop asks for no translation.
    emitResults({{K::Confirm, "rapat selesai"}, {K::ShowText, "rapat selesai"}});
    QCOMPARE(m_case->stored->count(), 0);
    w.recordButton()->click();
    QCOMPARE(m_case->started->count(), 1);

    QTRY_COMPARE(m_case->stored->count(), 1);
    QCOMPARE(m_case->stored->at(0), (QVariantList{QStringLiteral("rapat selesai"), QString()}));
    QCOMPARE(translationRequests(), asked);
    QVERIFY(w.recordButton()->isEnabled());
    // A notice that comes after all asks nothing.
    emit m_case->centre->showMeetingText(true, QString(), K::LongAudioEnd);
    QCOMPARE(translationRequests(), asked);
    QCOMPARE(m_case->stored->count(), 1);
}

void TstMeetingFlow::missingTranslationStillStores()
{
    MeetingMinutes& w = *m_case->window;
    useEngine(kMicrosoft);
    startMeeting(kMicrosoft);
    emitResults({{K::Finish, "Budget first."}});
    // The translation request is held back by the service.
    m_case->rig.https.setHoldReplies(true);
    const int requests = m_case->rig.https.requestCount();
    QSignalSpy translated(m_case->centre.get(), &FunControlCenter::meetingTraCallback);
    w.setStoreWaitLimit(1000);
    w.recordButton()->click();
    QVERIFY(m_case->rig.https.waitForRequests(requests + 1, 15000));
    QVERIFY(!w.recordButton()->isEnabled());
    QCOMPARE(m_case->stored->count(), 0);

    QTRY_COMPARE(m_case->stored->count(), 1);
    QCOMPARE(m_case->stored->at(0), (QVariantList{QStringLiteral("Budget first."), QString()}));
    QVERIFY(w.recordButton()->isEnabled());

    // The translation arrives after all: the meeting is not reported again.
    QTRY_VERIFY(m_case->rig.https.heldReplies().contains(requests));
    QVERIFY(m_case->rig.https.releaseReply(requests));
    QTRY_COMPARE(translated.count(), 1);
    QCOMPARE(m_case->stored->count(), 1);
    QCOMPARE(w.translationView()->toPlainText(), QString());
}

void TstMeetingFlow::openedRecordIgnoresStrayResults()
{
    MeetingMinutes& w = *m_case->window;
    QVERIFY(w.showStoredMeeting(QStringLiteral("stored <b>text</b>"), QStringLiteral("stored translation"),
                                QStringLiteral("<p>stored summary</p>"), QByteArray(100, '\0')));
    QCOMPARE(w.transcriptView()->toPlainText(), QStringLiteral("stored <b>text</b>"));
    QCOMPARE(w.summaryView()->toPlainText(), QStringLiteral("stored summary"));
    emitResults({{K::ShowText, "stray"}, {K::Finish, "stray."}, {K::LongAudioEnd, ""}});
    emit m_case->centre->meetingTraCallback(QStringLiteral("stray translation"));
    QCOMPARE(w.transcriptView()->toPlainText(), QStringLiteral("stored <b>text</b>"));
    QCOMPARE(w.translationView()->toPlainText(), QStringLiteral("stored translation"));
    QCOMPARE(m_case->stored->count(), 0);

    // While a meeting runs, neither a stored one nor an empty page may
    // replace its views.
    useEngine(kMicrosoft);
    startMeeting(kMicrosoft);
    QVERIFY(w.transcriptView()->toPlainText().isEmpty());
    emitResults({{K::Finish, "live"}});
    QVERIFY(!w.showStoredMeeting(QStringLiteral("other"), QString(), QString(), QByteArray()));
    QVERIFY(!w.clearMeeting());
    QCOMPARE(w.transcriptView()->toPlainText(), QStringLiteral("live"));
    w.recordButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_case->stored->count(), 1, 15000);
    QVERIFY(w.clearMeeting());
    QCOMPARE(w.transcriptView()->toPlainText(), QString());
}

void TstMeetingFlow::lateTranslationsReachOnlyTheirAsker_data()
{
    QTest::addColumn<QString>("other");       // the other translation: an earlier meeting's, the pop-up's words, a voice translation
    QTest::addColumn<bool>("askedDuring");    // asked while the meeting waits for its own, not before the meeting
    QTest::addColumn<bool>("otherFirst");     // its answer comes before the meeting's
    QTest::addColumn<bool>("otherFails");     // the service refuses the other text
    QTest::addColumn<QString>("popupTarget"); // what the pop-up's translation area shows at the end

    const QString word = QStringLiteral("[ko] selected words");
    QTest::newRow("an earlier meeting's, answered first") << "meeting" << false << true << false << "";
    QTest::newRow("an earlier meeting's, answered last") << "meeting" << false << false << false << "";
    QTest::newRow("an earlier meeting's, refused first") << "meeting" << false << true << true << "";
    QTest::newRow("selected words before the meeting, answered first") << "word" << false << true << false << "";
    QTest::newRow("selected words before the meeting, answered last") << "word" << false << false << false << "";
    QTest::newRow("selected words during the wait, answered first") << "word" << true << true << false << word;
    QTest::newRow("selected words during the wait, answered last") << "word" << true << false << false << word;
    QTest::newRow("selected words during the wait, refused first") << "word" << true << true << true << "";
    QTest::newRow("a voice translation before the meeting, answered first")
        << "voice" << false << true << false << "";
    QTest::newRow("a voice translation before the meeting, answered last")
        << "voice" << false << false << false << "";
}

// The translator serves every function of the program; its answers come in
// the order of the replies. The meeting takes the answer to its own request
// only: another function's answer, or an earlier meeting's that came after
// that meeting was stored without it, is never stored as its translation,
// and its own never lands in the pop-up.
void TstMeetingFlow::lateTranslationsReachOnlyTheirAsker()
{
    QFETCH(QString, other);
    QFETCH(bool, askedDuring);
    QFETCH(bool, otherFirst);
    QFETCH(bool, otherFails);
    QFETCH(QString, popupTarget);
    MeetingMinutes& w = *m_case->window;
    FunControlCenter* centre = m_case->centre.get();
    StubHttpsServer& https = m_case->rig.https;
    IniFileInf::set_keydefine(QStringLiteral("screentranlangstr"), QStringLiteral("ko"));
    TraDialogue* popup = centre->popup().data();
    QVERIFY(popup);
    popup->targetArea()->clear();
    // The pop-up's translation area, connected as the program connects it
    // (the debug page's voice window, the main window's selected words).
    connect(centre, &FunControlCenter::speechWindowTraText, popup, &TraDialogue::setShowTargetText);
    connect(centre, &FunControlCenter::wordTraCallback, popup, &TraDialogue::setShowTargetWordText);
    int answers = 0;
    connect(centre->xunfeiTranslatorClient(), &XunFeiTranslator::translationFinishedFor, &w, [&answers] { ++answers; });
    connect(centre->xunfeiTranslatorClient(), &XunFeiTranslator::errorOccurredFor, &w, [&answers] { ++answers; });
    QSignalSpy voiceShown(centre, &FunControlCenter::speechWindowTraText);
    QSignalSpy wordShown(centre, &FunControlCenter::wordTraCallback);
    useEngine(kMicrosoft);
    https.setHoldReplies(true);
    // The number of the one request the service holds that it did not
    // hold before `known`; -1 when none comes.
    const auto nextHeld = [&https](const QList<int>& known) {
        int found = -1;
        (void)QTest::qWaitFor(
            [&] {
                for (int held : https.heldReplies())
                    if (!known.contains(held))
                        found = held;
                return found >= 0;
            },
            15000);
        return found;
    };
    // The other request, held at the service until the test lets it go.
    const auto askOther = [&] {
        const QList<int> known = https.heldReplies();
        if (otherFails)
            m_case->rig.translate->xfyunTranslate.queueAnswer(refusedReply());
        if (other == QLatin1String("word")) {
            centre->wordTranslate(QStringLiteral("selected words"));
        } else {
            centre->startVoiceTra();
            centre->stopKeyFunction(QStringLiteral("translationKey"));
            centre->translate(QStringLiteral("你好世界"));
        }
        return nextHeld(known);
    };

    int otherRequest = -1;
    int stored = 0;
    if (other == QLatin1String("meeting")) {
        // A meeting whose translation does not come in time: stored without.
        w.setStoreWaitLimit(300);
        startMeeting(kMicrosoft);
        emitResults({{K::Finish, "First meeting."}});
        if (otherFails)
            m_case->rig.translate->xfyunTranslate.queueAnswer(refusedReply());
        const QList<int> known = https.heldReplies();
        w.recordButton()->click();
        otherRequest = nextHeld(known);
        QTRY_COMPARE_WITH_TIMEOUT(m_case->stored->count(), 1, 15000);
        QCOMPARE(m_case->stored->at(0), (QVariantList{QStringLiteral("First meeting."), QString()}));
        w.setStoreWaitLimit(MeetingMinutes::kStoreWaitMs);
        stored = 1;
    } else if (!askedDuring) {
        otherRequest = askOther();
    }
    if (!askedDuring)
        QVERIFY(otherRequest >= 0);

    // The meeting asks for its translation at its end notice.
    const QString transcript = QStringLiteral("Second meeting.");
    startMeeting(kMicrosoft);
    emitResults({{K::Finish, transcript}});
    const QList<int> heldBefore = https.heldReplies();
    w.recordButton()->click();
    const int meetingRequest = nextHeld(heldBefore);
    QVERIFY(meetingRequest >= 0);
    if (askedDuring) {
        otherRequest = askOther();
        QVERIFY(otherRequest >= 0);
    }
    QVERIFY(!w.recordButton()->isEnabled());

    const int logFrom = int(TestEnv::readFile(AppPaths::logFile()).size());
    if (otherFirst) {
        QVERIFY(https.releaseReply(otherRequest));
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 15000);
        // An earlier meeting's answer reaches the window, which says why it
        // takes none of it.
        if (other == QLatin1String("meeting")) {
            const QString log = QString::fromUtf8(TestEnv::readFile(AppPaths::logFile()).mid(logFrom));
            QVERIFY2(log.contains(QStringLiteral("is ignored; awaited:")), qPrintable(log));
        }
        // Not the meeting's answer: it still waits.
        QCOMPARE(m_case->stored->count(), stored);
        QVERIFY(w.isBusy());
        QVERIFY(!w.recordButton()->isEnabled());
        QCOMPARE(w.translationView()->toPlainText(), QString());
    }
    QVERIFY(https.releaseReply(meetingRequest));
    QTRY_COMPARE_WITH_TIMEOUT(m_case->stored->count(), stored + 1, 15000);
    if (!otherFirst) {
        QVERIFY(https.releaseReply(otherRequest));
        QTRY_COMPARE_WITH_TIMEOUT(answers, 2, 15000);
    }
    QCOMPARE(answers, 2);

    const QString translation = QStringLiteral("[en] ") + transcript;
    QCOMPARE(m_case->stored->count(), stored + 1);
    QCOMPARE(m_case->stored->last(), (QVariantList{transcript, translation}));
    QCOMPARE(w.translationView()->toPlainText(), translation);
    QVERIFY(!w.isBusy());
    // The meeting's answer is nowhere in the pop-up.
    QCOMPARE(popup->targetArea()->toPlainText(), popupTarget);
    for (const QSignalSpy* shown : {&voiceShown, &wordShown})
        for (const QList<QVariant>& call : *shown)
            QVERIFY(!call.value(0).toString().contains(transcript));
    QCOMPARE(centre->openFlowRequests(), 0);
}

QTEST_MAIN(TstMeetingFlow)
#include "tst_meetingflow.moc"
