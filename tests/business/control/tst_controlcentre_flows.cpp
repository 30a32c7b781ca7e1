// The control centre's translation and OCR flows against the stand-ins, which
// accept only the fetched key set's credentials: each answer routed by the
// request it answers (signal, pop-up, typing, finish), also when the user
// started something else while it was on its way; the services chosen by
// country; the pop-up's language drop-down; how a voice translation is
// typed; empty texts; the capture tool's OCR requests and OCR failures.
#include "flowcase.h"

#include "business/typingtaskqueue.h"
#include "core/key/virtualkeys.h"
#include "core/ocr/microsoftocr.h"
#include "core/ocr/xunfeiocr.h"
#include "core/setting/inifileinf.h"
#include "core/translator/xunfeitranslator.h"
#include "utils/apppaths.h"
#include "widget/capture/camainwindow.h"
#include "widget/el/select.h"
#include "widget/tradialogue/tradialogue.h"
#include "widgettestkit.h"
#include "xfyunocrstandin.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include <curl/curl.h>

namespace {
constexpr int kWaitMs = 15000;

const QString kVoiceText = QStringLiteral("你好世界");
const QString kOcrText = QStringLiteral("Zym stand-in text");
const QString kWords = QStringLiteral("selected words");
const QString kMeetingText = QStringLiteral("会议记录");
const QString kPopupText = QStringLiteral("再来一次");
// The text shown to the user is a fixed prefix plus the message in tooLongReply, so the two must
// be changed together.
const QString kTooLong = QStringLiteral("Result error: text too long");

StubReply tooLongReply()
{
    return StubReply::json(QByteArray(R"({"code":10000,"message":"text too long","sid":"ots-standin"})"));
}

// Turns the words of the data table's "between" column into scenes. Every name but the first two
// gives the meeting scene, so a further scene in the table needs its own branch here.
SENCE_TYPE sceneNamed(const QString& name)
{
    if (name == QLatin1String("voice input"))
        return SENCE_VOICE_INPUT;
    if (name == QLatin1String("voice translation"))
        return SENCE_VOICE_TRANSLATE;
    return SENCE_MEETING;
}

// The capture tool's hand-over, as a finished capture makes it.
void captureAsks(FlowCase& f, int type)
{
    emit f.centre->captureTool()->onSignalsTransferButtonClicked(type);
}
}

// Each test builds its own FlowCase, so no row depends on what an earlier one typed, showed or
// asked; only the application, the typing queue and libcurl are shared by the run. Qt Test pairs a
// function with the slot of the same name ending in _data and runs it once for each row.
class TstControlCentreFlows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // libcurl's global set-up comes before any flow can start a transfer and is paired with
        // the clean-up in cleanupTestCase. If a check here fails, Qt Test skips the test
        // functions, so no flow runs without the application or the typing queue.
        curl_global_init(CURL_GLOBAL_ALL);
        QVERIFY(WidgetTestKit::setUpApplication(false));
        QVERIFY(TypingTaskQueue::instance());
    }
    void cleanupTestCase()
    {
        // As the program quits: the shared pop-up (shown here) and the
        // typing queue go while the application object exists.
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        // Comes after the quit notice: the direct call above returns only when the directly
        // connected handlers have run, so libcurl's global state outlives them.
        curl_global_cleanup();
    }

    void answersAreRoutedByTheirOwnRequest_data();
    void answersAreRoutedByTheirOwnRequest();
    void countryChoosesTheServices_data();
    void countryChoosesTheServices();
    void popupLanguageRetranslates();
    void voiceTranslationTyping_data();
    void voiceTranslationTyping();
    void emptyTextsAskNothing();
    void ocrTypesAndDelay_data();
    void ocrTypesAndDelay();
    void emptyOcrTextIsShownNotTranslated();
    void ocrFailuresAreShown_data();
    void ocrFailuresAreShown();
};

// The rows state two rules. Answers for voice, OCR, word and pop-up requests are dropped, errors
// included, once another function has started. A meeting's answer or failure is delivered even
// then, because it belongs to the meeting page, and it never shows in the pop-up. An error goes to
// the pop-up's source area and causes neither typing nor a finish.
void TstControlCentreFlows::answersAreRoutedByTheirOwnRequest_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("between");      // the function the user starts while the answer is on its way
    QTest::addColumn<bool>("error");            // the service refuses the text
    QTest::addColumn<QString>("target");        // the language the service was asked for
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("shownIn");       // the pop-up's area that shows the answer
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finished");          // the scene of the finish, -1: none

    const QString voice = QStringLiteral("[en] ") + kVoiceText;
    const QString ocr = QStringLiteral("[ja] ") + kOcrText;
    const QString word = QStringLiteral("[ko] ") + kWords;
    const QString meeting = QStringLiteral("[en] ") + kMeetingText;
    const QString popup = QStringLiteral("[fr] ") + kPopupText;
    const QStringList none;
    const QString error = QStringLiteral("speechWindowText:") + kTooLong;

    QTest::newRow("voice translation") << "voice" << "" << false << "en"
                                       << QStringList{"speechWindowTraText:" + voice} << "target" << voice << -1;
    QTest::newRow("voice translation, error") << "voice" << "" << true << "en" << QStringList{error} << "source" << ""
                                              << -1;
    QTest::newRow("voice translation, then voice input") << "voice" << "voice input" << false << "en" << none << ""
                                                         << "" << -1;
    // The second function has the same scene as the first, so comparing scenes could not tell that
    // the answer is out of date. This row passes only if the answer is matched to its own request.
    QTest::newRow("voice translation, then another") << "voice" << "voice translation" << false << "en" << none << ""
                                                     << "" << -1;
    QTest::newRow("voice translation, then a meeting") << "voice" << "meeting" << false << "en" << none << "" << ""
                                                       << -1;
    QTest::newRow("voice translation, error, then voice input") << "voice" << "voice input" << true << "en" << none
                                                                << "" << "" << -1;
    QTest::newRow("OCR translation") << "ocr" << "" << false << "ja" << QStringList{"ocrTraCallback:" + ocr}
                                     << "target" << "" << int(SENCE_OCR_TRANSLATE);
    QTest::newRow("OCR translation, error") << "ocr" << "" << true << "ja" << QStringList{error} << "source" << ""
                                            << -1;
    QTest::newRow("OCR translation, then voice input") << "ocr" << "voice input" << false << "ja" << none << "" << ""
                                                       << -1;
    QTest::newRow("word translation") << "word" << "" << false << "ko" << QStringList{"wordTraCallback:" + word}
                                      << "target" << "" << int(SENCE_WORD_TRANSLATE);
    QTest::newRow("word translation, error") << "word" << "" << true << "ko" << QStringList{error} << "source" << ""
                                             << -1;
    QTest::newRow("word translation, then voice input") << "word" << "voice input" << false << "ko" << none << ""
                                                        << "" << -1;
    QTest::newRow("meeting translation") << "meeting" << "" << false << "en"
                                         << QStringList{"meetingTraCallback:" + meeting} << "" << "" << -1;
    QTest::newRow("meeting translation, error") << "meeting" << "" << true << "en"
                                                << QStringList{"meetingTraFailed:" + kTooLong} << "" << "" << -1;
    QTest::newRow("meeting translation, then voice input")
        << "meeting" << "voice input" << false << "en" << QStringList{"meetingTraCallback:" + meeting} << "" << ""
        << -1;
    QTest::newRow("meeting translation, error, then voice input")
        << "meeting" << "voice input" << true << "en" << QStringList{"meetingTraFailed:" + kTooLong} << "" << ""
        << -1;
    QTest::newRow("pop-up language") << "popup" << "" << false << "fr" << QStringList{"speechWindowTraText:" + popup}
                                     << "target" << "" << -1;
    QTest::newRow("pop-up language, then voice input") << "popup" << "voice input" << false << "fr" << none << ""
                                                       << "" << -1;
}

// Holds the service's answer back, makes one request, waits until the service has it, starts the
// other function if the row names one, and only then lets the answer go. This fixes the order that
// would otherwise be a race between the user and the network. The checks then cover signals,
// typing, finish, scene and pop-up.
void TstControlCentreFlows::answersAreRoutedByTheirOwnRequest()
{
    QFETCH(QString, request);
    QFETCH(QString, between);
    QFETCH(bool, error);
    QFETCH(QString, target);
    QFETCH(QStringList, answers);
    QFETCH(QString, shownIn);
    QFETCH(QString, typed);
    QFETCH(int, finished);
    FlowCase f;
    QVERIFY(f.start());
    QVERIFY(f.rig.writePng().size() > 0);
    // Queued before the request is made, so that it becomes the answer to it. The credentials are
    // still judged, which is why error rows expect an accepted verdict below as well.
    if (error)
        f.translatorStandIn().queueAnswer(tooLongReply());
    // Must precede the request: an answer sent straight away could arrive before the other
    // function has started, and the row would then test nothing.
    f.holdAnswers(true);
    // The meeting's answers carry the id of its request as well.
    QSignalSpy meetingFor(f.centre.get(), &FunControlCenter::meetingTraCallbackFor);
    QSignalSpy meetingFailedFor(f.centre.get(), &FunControlCenter::meetingTraFailedFor);
    quint64 meetingRequest = 0;

    if (request == QLatin1String("voice")) {
        f.voiceTranslation(kVoiceText);
    } else if (request == QLatin1String("ocr")) {
        captureAsks(f, 1);
        // OCR rows have two requests and so two releases. The recognition reply is held like any
        // other and has to be let through here before the translation is asked for; the release
        // further down then lets out the translation.
        QVERIFY(f.releaseNext());  // the OCR text
        QTRY_COMPARE_WITH_TIMEOUT(f.spies->ocr.count(), 1, kWaitMs);
    } else if (request == QLatin1String("word")) {
        f.centre->wordTranslate(kWords);
    } else if (request == QLatin1String("meeting")) {
        // The meeting is started and stopped first, and its one text on the page is awaited, so
        // that nothing of the recording is still under way when the translation is asked for. The
        // returned id must be above zero, since zero is what an empty text gets.
        f.startFunction(SENCE_MEETING);
        f.centre->stopMeeting();
        QTRY_COMPARE(f.spies->meetingText.count(), 1);
        meetingRequest = f.centre->meetingTranslate(kMeetingText);
        QVERIFY(meetingRequest > 0);
    } else {
        // The empty voice translation puts the centre into the voice translation scene without
        // sending anything, so the language change below makes the only request. The single
        // verdict expected later depends on that.
        f.voiceTranslation(QString());
        emit f.popup->onComboBoxLangChanged(kPopupText, QStringLiteral("fr"));
    }
    // The translation request is at the service when the user moves on.
    QVERIFY(QTest::qWaitFor([&] { return f.translatorStandIn().verdicts().size() == 1; }, kWaitMs));
    const SENCE_TYPE sceneBefore = f.centre->currentScene();
    if (!between.isEmpty())
        f.startFunction(sceneNamed(between));
    // Read after the other function has started, so the later comparison shows what the answer did
    // to the scene and not what the user's move did.
    const SENCE_TYPE sceneAtAnswer = f.centre->currentScene();
    QVERIFY(f.releaseNext());
    QVERIFY(f.waitForTranslations(1));
    // A finish is sent with a delay, so "no finish" proves something only once that delay is over.
    QVERIFY(f.passFinishDelay());

    // An empty string is the verdict for an accepted request. A list holding one empty string
    // therefore means one request with good credentials, while an empty list would mean that none
    // arrived.
    QCOMPARE(f.translatorStandIn().verdicts(), QStringList{QString()});
    QCOMPARE(f.translatorStandIn().targets(), QStringList{target});
    QCOMPARE(f.spies->answers(), answers);
    QCOMPARE(f.typedSoFar(), typed);
    QStringList finishes;
    // Finishes are collected as a list, so a second, unwanted finish fails the comparison as
    // surely as a missing one. A row's -1 becomes the empty list.
    for (const QList<QVariant>& call : f.spies->finish)
        finishes << QString::number(call.value(0).toInt());
    QCOMPARE(finishes, finished < 0 ? QStringList() : QStringList{QString::number(finished)});
    QCOMPARE(f.centre->openFlowRequests(), 0);
    // An answer changes no scene.
    QCOMPARE(f.centre->currentScene(), sceneAtAnswer);
    // Writes each call as "id:text", for instance "7:[en] 会议记录" for request 7. The signal with the
    // id must report the same text as the plain one, once, under the id that meetingTranslate
    // returned, and must stay silent when the plain one does.
    const auto withId = [](const QSignalSpy& spy) {
        QStringList calls;
        for (const QList<QVariant>& call : spy)
            calls << QStringLiteral("%1:%2").arg(call.value(0).toULongLong()).arg(call.value(1).toString());
        return calls;
    };
    const QString plainMeeting = f.spies->meeting.isEmpty() ? QString() : f.spies->meeting.first().value(0).toString();
    const QString plainFailure =
        f.spies->meetingFailed.isEmpty() ? QString() : f.spies->meetingFailed.first().value(0).toString();
    QCOMPARE(withId(meetingFor),
             plainMeeting.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1:%2").arg(meetingRequest).arg(plainMeeting)});
    QCOMPARE(withId(meetingFailedFor),
             plainFailure.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1:%2").arg(meetingRequest).arg(plainFailure)});
    Q_UNUSED(sceneBefore);

    // Takes everything after the first colon, not just the second field: "speechWindowText:Result
    // error: text too long" gives "Result error: text too long", with its own colon kept.
    const QString translation = answers.isEmpty() ? QString() : answers.first().section(QLatin1Char(':'), 1);
    if (shownIn == QLatin1String("target")) {
        QCOMPARE(f.popup->targetArea()->toPlainText(), translation);
        // isVisibleTo asks whether the area would show if the pop-up did, so the check does not
        // depend on the pop-up itself being on screen.
        QVERIFY(f.popup->targetWidget()->isVisibleTo(f.popup));
    } else {
        QCOMPARE(f.popup->targetArea()->toPlainText(), QString());
    }
    if (shownIn == QLatin1String("source"))
        QCOMPARE(f.popup->sourceArea()->toPlainText(), translation);
    else
        QVERIFY(!f.popup->sourceArea()->toPlainText().contains(kTooLong));
}

void TstControlCentreFlows::countryChoosesTheServices_data()
{
    QTest::addColumn<QString>("country");
    QTest::newRow("cn: iFlytek") << "cn";
    QTest::newRow("id: Microsoft") << "id";
}

// Runs OCR translation, word translation and voice translation one after another in one country,
// then checks that the services of the other country were never asked. The order matters, because
// the verdicts and target languages at the end are compared as sequences.
void TstControlCentreFlows::countryChoosesTheServices()
{
    QFETCH(QString, country);
    FlowCase f;
    QVERIFY(f.start(country));
    QVERIFY(!f.rig.writePng().isEmpty());
    CloudStandIn& otherTranslator = country == QLatin1String("cn") ? static_cast<CloudStandIn&>(f.rig.translate->azureTranslate)
                                                                  : f.rig.translate->xfyunTranslate;
    CloudStandIn& otherOcr = country == QLatin1String("cn") ? static_cast<CloudStandIn&>(f.rig.translate->azureOcr)
                                                           : f.rig.translate->xfyunOcr;

    // OCR with translation, end to end: capture, OCR, translation, the pop-up.
    captureAsks(f, 1);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->ocrTra.count(), 1, kWaitMs);
    QCOMPARE(f.spies->ocr.count(), 1);
    QCOMPARE(f.spies->ocr.first().value(0).toString(), kOcrText);
    QCOMPARE(f.spies->ocr.first().value(1).value<SENCE_TYPE>(), SENCE_OCR_TRANSLATE);
    QCOMPARE(f.ocrStandIn().verdicts(), QStringList{QString()});
    // The service must receive the screenshot's bytes exactly as they are in the file, and only
    // once.
    QCOMPARE(f.ocrStandIn().payloads(), QList<QByteArray>{TestEnv::readFile(AppPaths::ocrPng())});
    const QString ocrTranslation = QStringLiteral("[ja] ") + kOcrText;
    QCOMPARE(f.spies->ocrTra.first().value(0).toString(), ocrTranslation);
    QCOMPARE(f.popup->titleLabelWidget()->text(), TraDialogue::tr("图片识别-文字翻译"));
    QCOMPARE(f.popup->sourceArea()->toPlainText(), kOcrText);
    QCOMPARE(f.popup->targetArea()->toPlainText(), ocrTranslation);
    QTRY_COMPARE(f.spies->finish.count(), 1);
    QCOMPARE(f.spies->finish.first().value(0).value<SENCE_TYPE>(), SENCE_OCR_TRANSLATE);

    // Selected words, end to end: the main window shows them and asks.
    f.popup->setShowWordText(kWords);
    f.centre->wordTranslate(kWords);
    QCOMPARE(f.centre->currentScene(), SENCE_WORD_TRANSLATE);
    QCOMPARE(f.centre->selectedWordText(), kWords);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->word.count(), 1, kWaitMs);
    QCOMPARE(f.popup->sourceArea()->toPlainText(), kWords);
    QCOMPARE(f.popup->targetArea()->toPlainText(), QStringLiteral("[ko] ") + kWords);

    // A voice translation: typed and shown.
    f.voiceTranslation(kVoiceText);
    // Waiting for a count of one works although two translations have already come: OCR and word
    // answers are announced by their own signals and do not count here.
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->target.count(), 1, kWaitMs);
    QCOMPARE(f.popup->targetArea()->toPlainText(), QStringLiteral("[en] ") + kVoiceText);
    QCOMPARE(f.typedSoFar(), QStringLiteral("[en] ") + kVoiceText);

    QCOMPARE(f.translatorStandIn().verdicts(), (QStringList{QString(), QString(), QString()}));
    // The target language follows the function: "ja" for OCR, "ko" for selected words, "en" for
    // voice, in the order in which they were asked.
    QCOMPARE(f.translatorStandIn().targets(), (QStringList{"ja", "ko", "en"}));
    QCOMPARE(otherTranslator.verdicts(), QStringList());
    QCOMPARE(otherOcr.verdicts(), QStringList());
    QCOMPARE(f.spies->source.count(), 0);
}

void TstControlCentreFlows::popupLanguageRetranslates()
{
    FlowCase f;
    QVERIFY(f.start());
    f.voiceTranslation(kVoiceText);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->target.count(), 1, kWaitMs);
    QCOMPARE(f.typedSoFar(), QStringLiteral("[en] ") + kVoiceText);
    // The pop-up shows what was heard, as the result processing has it show.
    f.popup->setShowText(kVoiceText);

    // The user picks another language in the drop-down.
    const QStringList codes = f.popup->languageCodes();
    // The code list has one more entry at its front than the drop-down has items, so the code at
    // row r belongs to item r - 1. The search starts at 1 for that reason and passes over empty
    // codes and "en", which is already in use. With "en" at 1 and "fr" at 2, it stops at 2 and
    // selects item 1.
    int row = 1;
    while (row < codes.size() && (codes.at(row) == QLatin1String("en") || codes.at(row).isEmpty()))
        ++row;
    QVERIFY(row < codes.size());
    const QString code = codes.at(row);
    f.popup->languageSelect()->setCurrentIndex(row - 1);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->target.count(), 2, kWaitMs);
    const QString again = QStringLiteral("[%1] %2").arg(code, kVoiceText);
    QCOMPARE(f.spies->target.last().value(0).toString(), again);
    QCOMPARE(f.popup->targetArea()->toPlainText(), again);
    QCOMPARE(f.translatorStandIn().targets(), (QStringList{"en", code}));
    // A retranslation leaves the source language to the service's detection and sets only the
    // target.
    const QJsonObject body = f.rig.https.lastRequest().json().object();
    QCOMPARE(body.value("business").toObject().value("from").toString(), QStringLiteral("auto"));
    // Shown, not typed (the window holds the first translation only); the
    // scene is the voice translation's still.
    QCOMPARE(f.typedSoFar(), QStringLiteral("[en] ") + kVoiceText);
    QCOMPARE(f.centre->currentScene(), SENCE_VOICE_TRANSLATE);
    QVERIFY(f.passFinishDelay());
    QCOMPARE(f.spies->finish.count(), 0);
}

void TstControlCentreFlows::voiceTranslationTyping_data()
{
    QTest::addColumn<bool>("dynamic");
    QTest::newRow("dynamic typing: one paste task") << true;
    QTest::newRow("whole sentence: paste, then finish") << false;
}

void TstControlCentreFlows::voiceTranslationTyping()
{
    QFETCH(bool, dynamic);
    FlowCase f;
    QVERIFY(f.start());
    f.centre->setSecDynamicTyping(dynamic);
    qint64 answeredAt = -1;
    qint64 finishedAt = -1;
    // The answer, the finish and the key batches are all timed by the fake clock, so they can be
    // subtracted from each other below. The start value -1 means not yet happened.
    connect(f.centre->xunfeiTranslatorClient(), &XunFeiTranslator::translationFinishedFor, f.centre.get(),
            [&answeredAt] { answeredAt = FakeClock::now(); });
    connect(f.centre.get(), &FunControlCenter::finishTask, f.centre.get(),
            [&finishedAt] { finishedAt = FakeClock::now(); });
    const QString translation = QStringLiteral("[en] ") + kVoiceText;

    f.voiceTranslation(kVoiceText);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->target.count(), 1, kWaitMs);
    if (dynamic) {
        QCOMPARE(f.typedSoFar(), translation);
        // One paste (and the marker's); no Backspace; no finish of its own.
        QCOMPARE(f.editor->pasteCount(), 2);
        for (const KeyStroke& k : f.synth->sent())
            QVERIFY(k.virtualKey != VirtualKey::Back);
        QVERIFY(f.passFinishDelay());
        QCOMPARE(f.spies->finish.count(), 0);
        return;
    }
    // The translation is on the clipboard as soon as the answer is shown, before Ctrl+V is sent; a
    // paste sent earlier would insert whatever was there before.
    QCOMPARE(f.clipboard->textsSet.value(0), translation);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->finish.count(), 1, kWaitMs);
    // The editor is read directly, because typedSoFar would paste its marker and turn the expected
    // count of one into two. That call is left to the last line.
    QCOMPARE(f.editor->text(), translation);
    QCOMPARE(f.editor->pasteCount(), 1);
    QCOMPARE(f.spies->finish.first().value(0).value<SENCE_TYPE>(), SENCE_VOICE_TRANSLATE);
    // Ctrl+V half a second after the answer, the finish half a second later.
    const QVector<FakeKeySynth::Batch> batches = f.synth->batches();
    QVERIFY(!batches.isEmpty());
    QCOMPARE(batches.first().strokes, (QVector<KeyStroke>{KeyStroke{VirtualKey::Control, true}}));
    // The first batch holds Control alone, so its time is when the paste begins. Only lower limits
    // are checked, as timers may fire late: with a step of 500 ms, the paste comes at 500 or later
    // and the finish at 1000 or later, and never before the last key batch.
    QVERIFY2(batches.first().atMs - answeredAt >= FunControlCenter::kWholeSentencePasteMs,
             qPrintable(QString::number(batches.first().atMs - answeredAt)));
    QVERIFY2(finishedAt - answeredAt >= 2 * FunControlCenter::kWholeSentencePasteMs,
             qPrintable(QString::number(finishedAt - answeredAt)));
    QVERIFY(finishedAt >= batches.last().atMs);
    QCOMPARE(f.typedSoFar(), translation);
}

void TstControlCentreFlows::emptyTextsAskNothing()
{
    FlowCase f;
    QVERIFY(f.start());
    f.voiceTranslation(QString());
    // The empty text sends nothing but still changes the scene. The translate call below takes its
    // route from that scene, which is why its answer comes as a word translation into "ko".
    f.centre->wordTranslate(QString());
    QCOMPARE(f.centre->currentScene(), SENCE_WORD_TRANSLATE);
    QCOMPARE(f.centre->meetingTranslate(QString()), quint64(0));
    // A request after them: once it is answered, theirs would have been too.
    f.centre->translate(kVoiceText);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->word.count(), 1, kWaitMs);
    // The count covers all four calls: had one of the empty texts been sent, there would be more
    // than one request.
    QCOMPARE(f.rig.https.requestCount(), 1);
    QCOMPARE(f.spies->answers(), QStringList{QStringLiteral("wordTraCallback:[ko] ") + kVoiceText});
}

void TstControlCentreFlows::ocrTypesAndDelay_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("scene");
    QTest::newRow("2: recognise only") << 2 << int(SENCE_OCR);
    QTest::newRow("1: recognise and translate") << 1 << int(SENCE_OCR_TRANSLATE);
    QTest::newRow("0: any other type translates") << 0 << int(SENCE_OCR_TRANSLATE);
    QTest::newRow("3: any other type translates") << 3 << int(SENCE_OCR_TRANSLATE);
}

void TstControlCentreFlows::ocrTypesAndDelay()
{
    QFETCH(int, type);
    QFETCH(int, scene);
    FlowCase f;
    QVERIFY(f.start());
    QVERIFY(!f.rig.writePng().isEmpty());
    // Measures real time, unlike the typing test's fake clock, since the delay is checked against
    // a request reaching the server.
    QElapsedTimer sinceHandOver;
    qint64 sentAfter = -1;
    // Only the first request is timed, as a translation request may follow the OCR one. The queued
    // connection runs the lambda later from the event loop; if no request came, the value stays at
    // -1 and fails the delay check.
    connect(&f.rig.https, &StubHttpsServer::requestReceived, f.centre.get(),
            [&] { if (sentAfter < 0) sentAfter = sinceHandOver.elapsed(); }, Qt::QueuedConnection);
    sinceHandOver.start();
    captureAsks(f, type);
    QCOMPARE(int(f.centre->currentScene()), scene);
    // Both OCR clients are given the image path, whichever of them the country will choose.
    QCOMPARE(f.centre->xunfeiOcrClient()->imageFilePath(), AppPaths::ocrPng());
    QCOMPARE(f.centre->microsoftOcrClient()->imageFilePath(), AppPaths::ocrPng());
    // Checked before the event loop runs again, so it shows that the hand-over itself sends
    // nothing.
    QCOMPARE(f.rig.https.requestCount(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(f.spies->ocr.count(), 1, kWaitMs);
    QVERIFY2(sentAfter >= FunControlCenter::kOcrDelayMs, qPrintable(QString::number(sentAfter)));
    QCOMPARE(int(f.spies->ocr.first().value(1).value<SENCE_TYPE>()), scene);
    const bool translates = scene == SENCE_OCR_TRANSLATE;
    QCOMPARE(f.popup->titleLabelWidget()->text(),
             translates ? TraDialogue::tr("图片识别-文字翻译") : TraDialogue::tr("图片识别-文字识别"));
    QCOMPARE(f.popup->sourceArea()->toPlainText(), kOcrText);
    if (translates)
        QTRY_COMPARE_WITH_TIMEOUT(f.spies->ocrTra.count(), 1, kWaitMs);
    QTRY_COMPARE(f.spies->finish.count(), 1);
    QCOMPARE(int(f.spies->finish.first().value(0).value<SENCE_TYPE>()), scene);
    QCOMPARE(f.translatorStandIn().verdicts().size(), translates ? 1 : 0);
    // After plain recognition there is no translation to show, so the target area has to stay
    // hidden.
    QCOMPARE(f.popup->targetWidget()->isVisibleTo(f.popup), translates);
}

void TstControlCentreFlows::emptyOcrTextIsShownNotTranslated()
{
    FlowCase f;
    QVERIFY(f.start());
    QVERIFY(!f.rig.writePng().isEmpty());
    // A valid reply with no text in it is a success, not a failure: the OCR signal still comes,
    // with an empty string, but neither a translation nor a finish follows and no request stays
    // open.
    f.ocrStandIn().queueAnswer(XfyunOcrStandIn::wholeTextReply(QString()));
    captureAsks(f, 1);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->ocr.count(), 1, kWaitMs);
    QCOMPARE(f.spies->ocr.first().value(0).toString(), QString());
    QCOMPARE(f.popup->sourceArea()->toPlainText(), QString());
    QVERIFY(f.passFinishDelay());
    QCOMPARE(f.translatorStandIn().verdicts(), QStringList());
    QCOMPARE(f.spies->finish.count(), 0);
    QCOMPARE(f.spies->answers(), QStringList());
    QCOMPARE(f.centre->openFlowRequests(), 0);
}

void TstControlCentreFlows::ocrFailuresAreShown_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    // The expected messages go through the client's own tr context, so they match whichever
    // language is loaded. The code 10110 must equal the one queued in the test; the service's own
    // words, "no license", are not part of the message.
    QTest::newRow("service error") << "header" << OcrClient::tr("文字识别失败：识别服务返回错误码 %1").arg(10110);
    QTest::newRow("unreadable reply") << "not json" << OcrClient::tr("文字识别失败：无法读取识别服务的回复");
    QTest::newRow("no image") << "no image" << OcrClient::tr("文字识别失败：无法读取截图");
}

void TstControlCentreFlows::ocrFailuresAreShown()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    FlowCase f;
    QVERIFY(f.start());
    // For "no image" the file is simply not written, so the failure arises before any request, and
    // the request count below is 0. The other two failures count exactly 1, which also shows that
    // a failed OCR is not tried again.
    if (failure != QLatin1String("no image"))
        QVERIFY(!f.rig.writePng().isEmpty());
    if (failure == QLatin1String("header"))
        f.ocrStandIn().queueAnswer(XfyunOcrStandIn::headerReply(10110, QStringLiteral("no license")));
    else if (failure == QLatin1String("not json"))
        f.ocrStandIn().queueAnswer(StubReply::text("<html>gateway</html>"));
    captureAsks(f, 1);
    QTRY_COMPARE_WITH_TIMEOUT(f.spies->source.count(), 1, kWaitMs);
    QCOMPARE(f.spies->source.first().value(0).toString(), message);
    QCOMPARE(f.popup->sourceArea()->toPlainText(), message);
    QVERIFY(f.passFinishDelay());
    QCOMPARE(f.spies->ocr.count(), 0);
    QCOMPARE(f.spies->finish.count(), 0);
    QCOMPARE(f.translatorStandIn().verdicts(), QStringList());
    QCOMPARE(f.rig.https.requestCount(), failure == QLatin1String("no image") ? 0 : 1);
    // No credential in what the user is shown.
    for (const QString& secret : ControlCentreRig::secretsOf(ControlCentreRig::keySetCredentials()))
        QVERIFY(!message.contains(secret));
}

QTEST_MAIN(TstControlCentreFlows)
#include "tst_controlcentre_flows.moc"
