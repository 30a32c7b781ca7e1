/*
 * Drives a control centre through translation and OCR flows and records what comes out of it. A
 * successful start() has to come first, since it builds the centre, puts the fakes into the
 * platform, writes the settings and connects the pop-up, the spies and the answer counter that the
 * other methods rely on. A test then starts a function, may hold and release server replies, and
 * waits on the counter, the typing queue or the finish delay before it looks at the spies or the
 * editor. The waits give up after kWaitMs and report it through their result.
 */
#include "flowcase.h"

#include "business/typingtaskqueue.h"
#include "core/setting/inifileinf.h"
#include "core/translator/microsofttranslator.h"
#include "core/translator/xunfeitranslator.h"
#include "platform/platform.h"
#include "widget/tradialogue/tradialogue.h"

#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {
constexpr int kWaitMs = 15000;
// Pasted behind the queued text by typedSoFar, which looks for it at the end, so text under test
// must not end with this character itself.
const QString kMarker = QStringLiteral("¶");

// Joins the first argument of each recorded call: a word spy that caught "a" and then "b" gives
// "wordTraCallback:a|b".
QString entry(const char* name, const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& call : spy)
        texts << call.value(0).toString();
    return QStringLiteral("%1:%2").arg(QLatin1String(name), texts.join(QLatin1Char('|')));
}
}

FlowSpies::FlowSpies(FunControlCenter* c)
    : source(c, &FunControlCenter::speechWindowText)
    , target(c, &FunControlCenter::speechWindowTraText)
    , ocr(c, &FunControlCenter::ocrCallback)
    , ocrTra(c, &FunControlCenter::ocrTraCallback)
    , word(c, &FunControlCenter::wordTraCallback)
    , meeting(c, &FunControlCenter::meetingTraCallback)
    , meetingFailed(c, &FunControlCenter::meetingTraFailed)
    , finish(c, &FunControlCenter::finishTask)
    , meetingText(c, &FunControlCenter::showMeetingText)
{
}

// The ocr, finish and meetingText spies are left out, so a test that cares about them reads them
// directly. The list is empty when none of the others fired.
QStringList FlowSpies::answers() const
{
    QStringList fired;
    const QList<QPair<const char*, const QSignalSpy*>> all = {
        {"speechWindowText", &source}, {"speechWindowTraText", &target}, {"ocrTraCallback", &ocrTra},
        {"wordTraCallback", &word}, {"meetingTraCallback", &meeting}, {"meetingTraFailed", &meetingFailed},
    };
    for (const auto& s : all)
        if (!s.second->isEmpty())
            fired << entry(s.first, *s.second);
    return fired;
}

bool FlowCase::start(const QString& countryCode)
{
    country = countryCode;
    if (!rig.start(ControlCentreRig::keySetCredentials()))
        return false;
    centre = rig.build();
    if (!centre || !centre->popup())
        return false;

    // The platform takes ownership of both fakes below. The raw pointers are taken before the
    // moves because the unique_ptrs are null afterwards, and the editor keeps working on the same
    // two objects.
    auto keys = std::make_unique<FakeKeySynth>();
    auto board = std::make_unique<FakeClipboard>();
    synth = keys.get();
    clipboard = board.get();
    Platform::instance().setKeySynth(std::move(keys));
    Platform::instance().setClipboard(std::move(board));
    editor = std::make_unique<VirtualEditor>(*synth, *clipboard);
    ControlCentreRig::useOldSystem();
    rig.setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Idle"), QStringLiteral("Idle"));

    IniFileInf::set_keydefine(QStringLiteral("country"), country);
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("en-US"));
    IniFileInf::set_keydefine(QStringLiteral("translatelangstr"), QStringLiteral("en"));
    IniFileInf::set_keydefine(QStringLiteral("ocrtargetlangstr"), QStringLiteral("ja"));
    IniFileInf::set_keydefine(QStringLiteral("screentranlangstr"), QStringLiteral("ko"));

    popup = centre->popup().data();
    popup->startTask(QStringLiteral("-"));
    popup->targetArea()->clear();
    // The debug page's voice-window connections and the main window's.
    QObject::connect(centre.get(), &FunControlCenter::speechWindowText, popup.data(), &TraDialogue::setShowText);
    QObject::connect(centre.get(), &FunControlCenter::speechWindowTraText, popup.data(), &TraDialogue::setShowTargetText);
    QObject::connect(centre.get(), &FunControlCenter::ocrCallback, popup.data(), &TraDialogue::setShowOcrText);
    QObject::connect(centre.get(), &FunControlCenter::ocrTraCallback, popup.data(), &TraDialogue::setShowTargetOcrText);
    QObject::connect(centre.get(), &FunControlCenter::wordTraCallback, popup.data(), &TraDialogue::setShowTargetWordText);
    QObject::connect(popup.data(), &TraDialogue::onComboBoxLangChanged, centre.get(), &FunControlCenter::translateToLang);

    // The spies are attached after the pop-up's own start above, so signals from that set-up are
    // not recorded as answers.
    spies = std::make_unique<FlowSpies>(centre.get());
    // Errors count as answers too, so a wait for a request that fails ends at once instead of
    // running into its timeout.
    auto counted = [this] { ++translationAnswers; };
    XunFeiTranslator* xunfei = centre->xunfeiTranslatorClient();
    MicrosoftTranslator* microsoft = centre->microsoftTranslatorClient();
    QObject::connect(xunfei, &XunFeiTranslator::translationFinishedFor, centre.get(), counted);
    QObject::connect(xunfei, &XunFeiTranslator::errorOccurredFor, centre.get(), counted);
    QObject::connect(microsoft, &MicrosoftTranslator::translationFinishedFor, centre.get(), counted);
    QObject::connect(microsoft, &MicrosoftTranslator::errorOccurredFor, centre.get(), counted);
    // Requests made during set-up are dropped, leaving a test with only those of its own flow.
    rig.https.clearRequests();
    return true;
}

// QFAIL records the failure and returns from this method only, so the calling test function
// carries on after an unsupported scene.
void FlowCase::startFunction(SENCE_TYPE scene)
{
    switch (scene) {
    case SENCE_VOICE_INPUT: centre->startVoice(); break;
    case SENCE_VOICE_TRANSLATE: centre->startVoiceTra(); break;
    case SENCE_VOICE_SEARCH: centre->startVoiceAss(); break;
    case SENCE_VOICE_AI: centre->startVoiceAi(); break;
    case SENCE_MEETING: centre->startMeeting(); break;
    default: QFAIL("no start for this scene"); break;
    }
}

void FlowCase::voiceTranslation(const QString& text)
{
    centre->startVoiceTra();
    centre->stopKeyFunction(QStringLiteral("translationKey"));
    // As the result processing does with the final text.
    centre->translate(text);
}

void FlowCase::holdAnswers(bool on)
{
    rig.https.setHoldReplies(on);
}

// The request may still be on its way when this is called, hence the wait. It returns false if no
// reply is held in time.
bool FlowCase::releaseNext()
{
    if (!QTest::qWaitFor([this] { return !rig.https.heldReplies().isEmpty(); }, kWaitMs))
        return false;
    return rig.https.releaseReply(rig.https.heldReplies().first());
}

// The counter is not reset between calls, so the count is a total since start(): after waiting for
// 1, the next translation is awaited with 2.
bool FlowCase::waitForTranslations(int count)
{
    return QTest::qWaitFor([&] { return translationAnswers >= count; }, kWaitMs);
}

// The marker goes through the same queue as the program's text, so its arrival at the end shows
// that earlier tasks are done. With "hello" typed, the editor reads "hello¶", and "hello" is put
// back and returned, so a later call does not find the old marker.
QString FlowCase::typedSoFar()
{
    Task marker;
    marker.type = Task::Paste;
    marker.text = kMarker;
    TypingTaskQueue::instance()->addTask(marker);
    if (!QTest::qWaitFor([this] { return editor->text().endsWith(kMarker); }, kWaitMs))
        return QStringLiteral("(the typing queue did not get to the marker)");
    QString text = editor->text();
    text.chop(kMarker.size());
    editor->setText(text);
    return text;
}

bool FlowCase::passFinishDelay()
{
    // A later timer of the same length fires after every earlier one. The
    // flag is shared so that a timer outliving a timed-out wait stays safe.
    const auto passed = std::make_shared<bool>(false);
    // With the centre as context the timer does not fire once the centre is gone, and the wait
    // then ends with false.
    QTimer::singleShot(FunControlCenter::kFinishDelayMs, centre.get(), [passed] { *passed = true; });
    return QTest::qWaitFor([passed] { return *passed; }, kWaitMs);
}

CloudStandIn& FlowCase::translatorStandIn()
{
    if (country == QLatin1String("cn"))
        return rig.translate->xfyunTranslate;
    return rig.translate->azureTranslate;
}

// Follows the same split as translatorStandIn, so a case started with "cn" finds its OCR requests
// at xfyunOcr.
CloudStandIn& FlowCase::ocrStandIn()
{
    if (country == QLatin1String("cn"))
        return rig.translate->xfyunOcr;
    return rig.translate->azureOcr;
}
