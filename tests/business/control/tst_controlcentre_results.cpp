// The control centre's processing of recognition results, fed straight to
// it as each engine reports them: dynamic typing into the fake platform's
// focused window through the global typing queue (after every result the
// window holds exactly the text so far, and no unchanged text is retyped),
// whole-sentence input, the hand-over of a final text by scene, pop-up
// texts, meetings, and when a function finishes, on a virtual clock.
#include "business/clipboardturns.h"
#include "business/typingtaskqueue.h"
#include "core/device/mousedevice.h"
#include "core/translator/xunfeitranslator.h"
#include "manualdelays.h"
#include "resultscase.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using K = XFYunWebApiDomestic;
using E = ScriptedDictation::Engine;

constexpr int kWaitMs = 15000;

struct Fed {
    K::TVASRResultType kind;
    QString text;
};
using FedResults = QVector<Fed>;

// Each emission of finishTask, with its scene and the virtual time.
struct FinishLog {
    void listen(FunControlCenter* centre, const ManualDelays* delays)
    {
        QObject::connect(centre, &FunControlCenter::finishTask, centre, [this, delays](SENCE_TYPE scene) {
            scenes << int(scene);
            times << delays->now();
        });
    }
    QList<int> scenes;
    QList<qint64> times;
};

QString emptyRecognition() { return QStringLiteral("识别文字为空"); }

// The first argument of every emission a spy saw, as text.
QStringList firstTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& args : spy)
        texts << args.at(0).toString();
    return texts;
}

// A case whose centre waits on the virtual clock.
struct ClockedCase : ResultsCase {
    ClockedCase()
    {
        if (centre)
            centre->setDelayedStepRunner(delays.runner());
    }
    ManualDelays delays;
};

template <typename T>
QList<T> times(int n, const T& value)
{
    QList<T> list;
    for (int i = 0; i < n; ++i)
        list << value;
    return list;
}
}

Q_DECLARE_METATYPE(FedResults)

class TstControlCentreResults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(ControlCentreRig::setUpProgram());
        QVERIFY(TypingTaskQueue::instance());
    }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }

    void typingFollowsTheResults_data();
    void typingFollowsTheResults();
    void wholeSentenceInput_data();
    void wholeSentenceInput();
    void wholeSentenceWaitsForTheSelectedTextCapture();
    void finalTextPerScene_data();
    void finalTextPerScene();
    void popUpTexts();
    void meetingResultsGoToTheMeetingOnly();
    void finishReadsTheSceneWhenItFires();
};

void TstControlCentreResults::typingFollowsTheResults_data()
{
    QTest::addColumn<ScriptedDictation>("dictation");
    QTest::addColumn<bool>("toggled");
    const QVector<ScriptedDictation> all = scriptedDictations();
    for (const ScriptedDictation& d : all)
        QTest::newRow(qPrintable(engineName(d.engine) + QStringLiteral(": ") + d.name)) << d << false;
    // The short-press toggle's voice input goes on after a final result.
    QTest::newRow("toggle running: no finish") << all.at(0) << true;
    QTest::newRow("toggle running, microsoft: no finish") << all.at(6) << true;
}

void TstControlCentreResults::typingFollowsTheResults()
{
    QFETCH(ScriptedDictation, dictation);
    QFETCH(bool, toggled);
    ResultsCase c;
    QVERIFY(c.ok);
    ManualDelays delays;
    // How far the typing was when each finish was asked for.
    QList<int> typedAtFinish;
    const FunControlCenter::DelayedStepRunner runner = delays.runner();
    c.centre->setDelayedStepRunner([&](int ms, std::function<void()> step) {
        typedAtFinish << c.desk.keys->operations().size();
        runner(ms, std::move(step));
    });
    FinishLog finished;
    finished.listen(c.centre.get(), &delays);
    QVERIFY(c.startRecognition(dictation.engine, SENCE_VOICE_INPUT, toggled));
    QCOMPARE(c.centre->isVoiceToggleOn(), toggled);

    QStringList typed;
    QList<int> typedByFinish;
    for (const HeardResult& r : dictation.results) {
        c.centre->processingRecognitionResults(true, r.text, r.kind);
        typed += r.typed;
        if (r.kind == K::Finish && !toggled)
            typedByFinish << typed.size();
        QTRY_COMPARE_WITH_TIMEOUT(c.desk.keys->operations(), typed, kWaitMs);
        QCOMPARE(c.desk.editor->text(), r.window);
        QCOMPARE(c.centre->typedText(), r.window);
    }

    // Once the queue has carried out everything, the finishes it was given
    // have been heard (and the drain's own after them).
    QVERIFY(TypingDesk::drainTyping());
    QTRY_COMPARE(delays.pending(), typedByFinish.size() + 1);
    QCOMPARE(delays.delaysAsked(), times(typedByFinish.size() + 1, 500));
    // A finish comes after the typing of its dictation, never before.
    for (int i = 0; i < typedByFinish.size(); ++i)
        QVERIFY2(typedAtFinish.at(i) >= typedByFinish.at(i), qPrintable(QString::number(i)));
    delays.runAll();
    QCOMPARE(finished.scenes, times(typedByFinish.size() + 1, int(SENCE_VOICE_INPUT)));
    QCOMPARE(finished.times, times<qint64>(typedByFinish.size() + 1, 500));

    QCOMPARE(c.desk.keys->operations(), dictation.allTyped());
    QCOMPARE(c.desk.editor->text(), dictation.finalWindow());
    QVERIFY(!c.desk.keys->anyKeyDown());
    // The toggle's recording ends with the case (its engine with the centre).
    if (toggled)
        c.centre->mouseDevice()->stopRecord();
}

void TstControlCentreResults::wholeSentenceInput_data()
{
    QTest::addColumn<ScriptedDictation>("dictation");
    for (const ScriptedDictation& d : scriptedDictations())
        if (d.scripted)
            QTest::newRow(qPrintable(engineName(d.engine) + QStringLiteral(": ") + d.name)) << d;
}

void TstControlCentreResults::wholeSentenceInput()
{
    QFETCH(ScriptedDictation, dictation);
    ClockedCase c;
    QVERIFY(c.ok);
    ManualDelays& delays = c.delays;
    c.centre->setSecDynamicTyping(false);
    FinishLog finished;
    finished.listen(c.centre.get(), &delays);
    c.desk.clipboard->setText(QStringLiteral("the user's own"));
    c.desk.clipboard->changes.clear();
    QVERIFY(c.startRecognition(dictation.engine, SENCE_VOICE_INPUT));

    // Every result arrives at once: interim kinds touch nothing, and each
    // final sentence waits for the paste before it.
    for (const HeardResult& r : dictation.results)
        c.centre->processingRecognitionResults(true, r.text, r.kind);
    QVERIFY(c.desk.keys->batches().isEmpty());
    delays.runAll();

    const QStringList finals = dictation.finalTexts();
    QVector<FakeClipboard::Change> expectedChanges;
    QStringList expectedBatches;
    QList<qint64> expectedFinishes;
    for (int i = 0; i < finals.size(); ++i) {
        const qint64 start = 1000 * i;
        expectedChanges << FakeClipboard::Change{start, false, finals.at(i)};
        expectedBatches << QStringLiteral("%1 17 down").arg(start + 500) << QStringLiteral("%1 86 down").arg(start + 500)
                        << QStringLiteral("%1 86 up").arg(start + 510) << QStringLiteral("%1 17 up").arg(start + 510);
        expectedFinishes << start + 1000;
    }
    QStringList batches;
    for (const FakeKeySynth::Batch& b : c.desk.keys->batches())
        for (const KeyStroke& s : b.strokes)
            batches << QStringLiteral("%1 %2 %3").arg(b.atMs).arg(s.virtualKey).arg(s.down ? "down" : "up");
    QCOMPARE(batches, expectedBatches);
    QCOMPARE(c.desk.clipboard->changes.size(), expectedChanges.size());
    for (int i = 0; i < expectedChanges.size(); ++i) {
        QCOMPARE(c.desk.clipboard->changes.at(i).atMs, expectedChanges.at(i).atMs);
        QCOMPARE(c.desk.clipboard->changes.at(i).text, expectedChanges.at(i).text);
    }
    QCOMPARE(finished.times, expectedFinishes);
    QCOMPARE(finished.scenes, times(finals.size(), int(SENCE_VOICE_INPUT)));
    // The window has every sentence once, in order; the clipboard keeps the last.
    QCOMPARE(c.desk.editor->text(), finals.join(QString()));
    QCOMPARE(c.desk.clipboard->text(), finals.last());
    QVERIFY(c.desk.keys->anyKeyDown() == false);
}

// The selected-text capture puts another program's selection on the
// clipboard for a moment and then the user's clipboard back: a sentence set
// or pasted meanwhile would be lost or replaced by the selection.
void TstControlCentreResults::wholeSentenceWaitsForTheSelectedTextCapture()
{
    ClockedCase c;
    QVERIFY(c.ok);
    c.centre->setSecDynamicTyping(false);
    QVERIFY(c.startRecognition(E::IFlytek, SENCE_VOICE_INPUT));
    ClipboardTurns& turns = ClipboardTurns::instance();
    QVERIFY(turns.beginCapture());
    c.centre->processingRecognitionResults(true, QStringLiteral("你好。"), K::Finish);
    c.delays.advance(500);
    QCOMPARE(c.desk.clipboard->textsSet, QStringList());
    QVERIFY(c.desk.keys->batches().isEmpty());

    turns.endCapture();
    QTRY_COMPARE(c.desk.keys->batches().size(), 2);
    QCOMPARE(c.desk.clipboard->textsSet, QStringList{"你好。"});
    c.delays.runAll();
    QCOMPARE(c.desk.keys->operations(), QStringList{"+你好。"});
    QCOMPARE(c.desk.editor->text(), QStringLiteral("你好。"));
    QVERIFY(!c.desk.keys->anyKeyDown());
}

void TstControlCentreResults::finalTextPerScene_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("scene");
    QTest::addColumn<FedResults>("results");
    QTest::addColumn<QStringList>("search");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<QStringList>("translated");
    QTest::addColumn<QStringList>("popUp");
    QTest::addColumn<QList<qint64>>("finishes");

    const QString w = QStringLiteral("  weather today ");
    QTest::newRow("voice search: the text trimmed")
        << int(E::IFlytek) << int(SENCE_VOICE_SEARCH)
        << FedResults{{K::Confirm, w}, {K::ShowText, w}, {K::ShowText, w}, {K::Finish, w}}
        << QStringList{"weather today"} << QStringList() << QStringList() << QStringList{w, w}
        << QList<qint64>{500};
    const QString q = QStringLiteral("今天天气怎么样");
    QTest::newRow("voice AI: the text handed on")
        << int(E::Tencent) << int(SENCE_VOICE_AI)
        << FedResults{{K::Continue, "今天"}, {K::ShowText, "今天"}, {K::Confirm, q}, {K::ShowText, q}, {K::Finish, q}}
        << QStringList() << QStringList{q} << QStringList() << QStringList{"今天", q} << QList<qint64>{500};
    // The replacement rewrote the first piece: the whole final text goes.
    const ScriptedDictation session = scriptedDictations().at(0);
    FedResults sessionResults;
    QStringList sessionShown;
    for (const HeardResult& r : session.results) {
        sessionResults << Fed{r.kind, r.text};
        if (r.kind == K::ShowText)
            sessionShown << r.text;
    }
    QTest::newRow("voice translation: the whole final text")
        << int(E::IFlytek) << int(SENCE_VOICE_TRANSLATE) << sessionResults << QStringList() << QStringList()
        << QStringList{"这是替身服务。"} << sessionShown << QList<qint64>();
    QTest::newRow("voice translation: nothing recognised")
        << int(E::Tencent) << int(SENCE_VOICE_TRANSLATE) << FedResults{{K::ShowTextEmpty, QString()}}
        << QStringList() << QStringList() << QStringList() << QStringList{emptyRecognition()}
        << QList<qint64>{500};
    QTest::newRow("voice search: nothing recognised")
        << int(E::Tencent) << int(SENCE_VOICE_SEARCH) << FedResults{{K::ShowTextEmpty, QString()}}
        << QStringList() << QStringList() << QStringList() << QStringList{emptyRecognition()}
        << QList<qint64>{500};
    // An error ends nothing: the pop-up shows it and stays.
    QTest::newRow("voice AI: an error")
        << int(E::IFlytek) << int(SENCE_VOICE_AI) << FedResults{{K::Error, "code 10165"}}
        << QStringList() << QStringList() << QStringList() << QStringList{"code 10165"} << QList<qint64>();
}

void TstControlCentreResults::finalTextPerScene()
{
    QFETCH(int, engine);
    QFETCH(int, scene);
    QFETCH(FedResults, results);
    QFETCH(QStringList, search);
    QFETCH(QStringList, question);
    QFETCH(QStringList, translated);
    QFETCH(QStringList, popUp);
    QFETCH(QList<qint64>, finishes);
    ClockedCase c;
    QVERIFY(c.ok);
    ManualDelays& delays = c.delays;
    FinishLog finished;
    finished.listen(c.centre.get(), &delays);
    QSignalSpy searched(c.centre.get(), &FunControlCenter::voiceAssCallback);
    QSignalSpy asked(c.centre.get(), &FunControlCenter::voiceAICallback);
    QSignalSpy shown(c.centre.get(), &FunControlCenter::speechWindowText);
    QVERIFY(c.startRecognition(E(engine), SENCE_TYPE(scene)));

    for (const Fed& r : results)
        c.centre->processingRecognitionResults(true, r.text, r.kind);
    QCOMPARE(firstTexts(searched), search);
    QCOMPARE(firstTexts(asked), question);
    QCOMPARE(firstTexts(shown), popUp);
    // A request of the test's own, sent after whatever the results asked
    // for: once it is answered, theirs have reached the stand-in.
    QSignalSpy answered(c.centre->xunfeiTranslatorClient(), &XunFeiTranslator::translationFinished);
    c.centre->xunfeiTranslatorClient()->translate(QStringLiteral("probe"), QStringLiteral("auto"), QStringLiteral("en"));
    QTRY_VERIFY_WITH_TIMEOUT(firstTexts(answered).join(QLatin1Char('|')).contains(QLatin1String("probe")), kWaitMs);
    const XfyunTranslateStandIn& translator = c.rig.translate->xfyunTranslate;
    QTRY_COMPARE_WITH_TIMEOUT(translator.verdicts().size(), translated.size() + 1, kWaitMs);
    QCOMPARE(translator.verdicts(), QStringList(times(translated.size() + 1, QString())));
    QStringList payloads;
    for (const QByteArray& p : translator.payloads())
        payloads << QString::fromUtf8(p);
    payloads.removeOne(QStringLiteral("probe"));
    QCOMPARE(payloads, translated);

    delays.runAll();
    QCOMPARE(finished.times, finishes);
    QCOMPARE(finished.scenes, times(finishes.size(), scene));
    // A hand-over types nothing; a voice translation's answer is typed by the
    // translation flow (its own tests), never the recognised text.
    QVERIFY(TypingDesk::drainTyping());
    if (scene != SENCE_VOICE_TRANSLATE)
        QCOMPARE(c.desk.keys->operations(), QStringList());
}

void TstControlCentreResults::popUpTexts()
{
    ClockedCase c;
    QVERIFY(c.ok);
    ManualDelays& delays = c.delays;
    QSignalSpy shown(c.centre.get(), &FunControlCenter::speechWindowText);
    QVERIFY(c.startRecognition(E::Tencent, SENCE_VOICE_SEARCH));
    // Pieces reach the pop-up only through their whole text (kind 6); a
    // long-audio end and the reserved kinds show nothing.
    const FedResults results{{K::Continue, "a"},    {K::Confirm, "a"}, {K::ShowText, "ab"},
                             {K::Complete, "x"},    {K::Cancel, "x"},  {K::ShowTextMicrosoft, "x"},
                             {K::LongAudioEnd, ""}, {K::Error, "error: code=4001"},
                             {K::ShowTextEmpty, ""}};
    for (const Fed& r : results)
        c.centre->processingRecognitionResults(true, r.text, r.kind);
    QCOMPARE(firstTexts(shown), (QStringList{"ab", "error: code=4001", emptyRecognition()}));
    // Only the empty recognition ends the function.
    QCOMPARE(delays.delaysAsked(), QList<int>{500});
    QVERIFY(TypingDesk::drainTyping());
    QCOMPARE(c.desk.keys->operations(), QStringList());
}

void TstControlCentreResults::meetingResultsGoToTheMeetingOnly()
{
    ClockedCase c;
    QVERIFY(c.ok);
    ManualDelays& delays = c.delays;
    QSignalSpy meeting(c.centre.get(), &FunControlCenter::showMeetingText);
    QSignalSpy shown(c.centre.get(), &FunControlCenter::speechWindowText);
    QSignalSpy searched(c.centre.get(), &FunControlCenter::voiceAssCallback);
    c.centre->startMeeting();
    QCOMPARE(c.centre->currentScene(), SENCE_MEETING);
    const FedResults results{{K::Confirm, "会议"}, {K::ShowText, "会议开始"}, {K::Finish, "会议开始"},
                             {K::ShowTextEmpty, ""}, {K::Error, "code 1"}, {K::LongAudioEnd, ""}};
    for (const Fed& r : results)
        c.centre->processingRecognitionResults(true, r.text, r.kind);
    QCOMPARE(meeting.size(), results.size());
    for (int i = 0; i < results.size(); ++i) {
        QCOMPARE(meeting.at(i).at(0).toBool(), true);
        QCOMPARE(meeting.at(i).at(1).toString(), results.at(i).text);
        QCOMPARE(meeting.at(i).at(2).value<K::TVASRResultType>(), results.at(i).kind);
    }
    QCOMPARE(shown.size() + searched.size(), 0);
    QCOMPARE(delays.pending(), 0);
    QVERIFY(TypingDesk::drainTyping());
    QCOMPARE(c.desk.keys->operations(), QStringList());
}

void TstControlCentreResults::finishReadsTheSceneWhenItFires()
{
    ClockedCase c;
    QVERIFY(c.ok);
    ManualDelays& delays = c.delays;
    FinishLog finished;
    finished.listen(c.centre.get(), &delays);
    QVERIFY(c.startRecognition(E::IFlytek, SENCE_VOICE_SEARCH));
    c.centre->processingRecognitionResults(true, QStringLiteral("天气"), K::Finish);
    delays.advance(499);
    QCOMPARE(finished.times.size(), 0);
    // Another function starts before the finish is due.
    QVERIFY(c.startRecognition(E::IFlytek, SENCE_VOICE_AI));
    delays.advance(1);
    QCOMPARE(finished.scenes, QList<int>{int(SENCE_VOICE_AI)});
    QCOMPARE(finished.times, QList<qint64>{500});
}

QTEST_MAIN(TstControlCentreResults)
#include "tst_controlcentre_results.moc"
