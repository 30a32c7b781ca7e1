#pragma once
// FunControlCenter: the hub that turns the mouse's button events into desktop
// functions. It owns the cloud clients (three speech engines, two
// translators, two OCR clients) and the capture tool, holds the translation
// pop-up, receives every recognition, translation and OCR result, and gives
// every client its credentials from the cloud key set. One instance in the
// process (getInstance); everything runs on the GUI thread.
//
// The class is written in several files, one per job:
//   funcontrolcenter.cpp          construction, engine choice, key-set fetch
//   funcontrolcenter_keys.cpp     button handlers, recognition starts, short-press actions
//   funcontrolcenter_results.cpp  recognition result processing
//   funcontrolcenter_flows.cpp    translation, OCR and meeting flows
#include "business/enginechoice.h"
#include "business/flowrequests.h"
#include "business/sencetype.h"
#include "core/config/appconfig.h"
#include "core/speech/microsoftspeech.h"
#include "core/speech/xfyunwebapidomestic.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CaMainWindow;
class MeetingEndWatch;
class MicrosoftOCR;
class MicrosoftTranslator;
class MouseDevice;
class QWebSocket;
class TencentCloudSpeech;
class TraDialogue;
class XunFeiTranslator;
class XunfeiOCR;

// The dictation client's result callback, which does nothing: its results
// arrive through its signal.
void emptyAsrCallback(bool success, QString text, XFYunWebApiDomestic::TVASRResultType kind);

class FunControlCenter : public QObject {
    Q_OBJECT
public:
    // A function counts as finished this long after its last action.
    static constexpr int kFinishDelayMs = 500;
    // The key-set request blocks the GUI thread: an offline start must still
    // show its window promptly.
    static constexpr long kKeySetFetchLimitMs = 4000;

    // The first call builds the instance with `parent`; later calls ignore
    // the argument. The copy kept here is dropped when the application is
    // about to quit, so the instance and what it made go while the
    // application object exists.
    static QSharedPointer<FunControlCenter> getInstance(QObject* parent = nullptr);

    // The program uses getInstance; tests build their own. Needs the
    // application object (the pop-up and the capture tool are widgets).
    explicit FunControlCenter(QObject* parent = nullptr);
    ~FunControlCenter() override;

    // Fetches the cloud key set (blocking, bounded) and hands every client
    // its credentials. A failure changes no credential.
    void initKeyManage();
    // 1 while the main window asks whether to quit, else 0.
    void setQuitPending(int value);
    int quitPendingValue() const { return quitPending; }
    // The Microsoft engine runs in segment mode: the recording is to be cut
    // into WAV segments (the button wiring passes this to the mouse).
    bool isMultiMode() const { return multiMode; }
    void setSecDynamicTyping(bool on);
    bool isDynamicTyping() const { return dynamicTyping; }
    // Opens the screen capture, unless a quit is pending.
    void startScreenOcr();

    // The mouse models whose translation key is an AI key (model text).
    static bool isAiKeyModel(const QString& modelText);
    // A voice input started by the short-press word "voiceInput" is running;
    // its final result then queues no finish task.
    bool isVoiceToggleOn() const { return m_voiceToggle; }

    // --- Engine choice: every start and stop of a recognition ---
    // Picks the engine for `language` (the "listenlangstr" value the caller
    // read), with the mouse's voice source, the system's version class and
    // the mouse's short (voice functions) or long (meeting) mode text, then
    // starts it. The dictation client's country and punctuation are the
    // caller's to set first.
    void startEngine(const QString& language, bool meeting = false);
    // Ends the engine, in the way its start picked, whatever the settings
    // say by now; does nothing when no start is open.
    void stopEngine();
    // What the latest start picked (Engine::None before the first).
    EngineChoice currentEngine() const { return m_engine; }
    // A start is open: the next stopEngine ends it.
    bool isEngineRunning() const { return m_engineRunning; }

    // --- State, for the pages and tests ---
    SENCE_TYPE currentScene() const { return mSence; }
    QString typedText() const { return lastText; }
    QString selectedWordText() const { return wordText; }
    const AppConfig& keySet() const { return config; }
    MouseDevice* mouseDevice() const { return mouse; }
    XFYunWebApiDomestic* dictationClient() const { return dictation.get(); }
    TencentCloudSpeech* tencentClient() const { return tencent; }
    MicrosoftSpeech* microsoftClient() { return &microsoftSpeech; }
    XunFeiTranslator* xunfeiTranslatorClient() const { return xunfeiTranslator.get(); }
    MicrosoftTranslator* microsoftTranslatorClient() const { return microsoftTranslator.get(); }
    XunfeiOCR* xunfeiOcrClient() const { return xunfeiOcr.get(); }
    MicrosoftOCR* microsoftOcrClient() const { return microsoftOcr.get(); }
    CaMainWindow* captureTool() const { return capture.get(); }
    QSharedPointer<TraDialogue> popup() const { return traDialogue; }

signals:
    // Text for the pop-up's source area: an interim or error text, "识别文字为空", a translator error.
    void speechWindowText(QString textResult);
    // The translation of a voice translation.
    void speechWindowTraText(QString textResult);
    // The final text of a voice search, trimmed.
    void voiceAssCallback(QString textResult);
    // The final text of a voice question to the AI assistant.
    void voiceAICallback(QString textResult);
    // OCR text with its scene (4 or 5).
    void ocrCallback(QString textResult, SENCE_TYPE curSence = SENCE_OCR);
    void ocrTraCallback(QString textResult);
    void wordTraCallback(QString targetText);
    void meetingTraCallback(QString targetText);
    // A function has finished (500 ms after its last action).
    void finishTask(SENCE_TYPE curSence = SENCE_VOICE_INPUT);
    // Every recognition result while the scene is the meeting.
    void showMeetingText(bool success, QString message, XFYunWebApiDomestic::TVASRResultType resultType);
    // Open the AI page; idx is always 6.
    void LongPressAiGpt(int idx);

public slots:
    // --- Button handlers (funcontrolcenter_keys.cpp) ---
    // Each reads its key's action word from option.ini at the moment of the
    // press: "vks"/"vkl" voice key, "tks"/"tkl" translation key, "aas"/"aal"
    // A key (short press / long press and its release).
    void voiceKeyShortClick();
    void voiceKeyLongPress();
    void voiceKeyRelease();
    void translationKeyShortClick();
    void translationKeyLongPress();
    void translationKeyRelease();
    void aKeyShortClick();
    void aKeyLongPress();
    void aKeyRelease();
    // A long-press function word: "voiceInput", "translationKey",
    // "aiAssistantKey", "aiGpt" (exact); any other word does nothing.
    void startKeyFunction(QString word);
    void stopKeyFunction(QString word);
    // The four recognition starts: pop-up, scene, dictation settings, engine.
    void startVoice();
    void startVoiceTra();
    void startVoiceAss();
    void startVoiceAi();
    // Animation off and the engine ended (voice input, and the voice-search key).
    void stopVoice();
    // One short-press action word, or a key-sequence text.
    void commonShortClick(QString word);

    // Every result of the three speech engines (funcontrolcenter_results.cpp).
    void processingRecognitionResults(bool success, QString text, XFYunWebApiDomestic::TVASRResultType kind);
    // Emits finishTask with the scene current 500 ms from now.
    void finishTaskLater();

    // --- Recognition result processing (funcontrolcenter_results.cpp) ---
public:
    // Voice input with dynamic typing: brings what this dictation typed in
    // the focused window up to the engine's text (the rules per engine are
    // in the file).
    void typingTextResult(QString text, XFYunWebApiDomestic::TVASRResultType kind);
    // Voice input as whole sentences: a final text goes to the clipboard and
    // is pasted with Ctrl+V 500 ms later; the function finishes 500 ms after
    // the paste. Every other kind is ignored.
    void pasteWithText(QString text, XFYunWebApiDomestic::TVASRResultType kind);
    // Runs `step` on the GUI thread `ms` from now. By default a single shot;
    // tests put in a runner that keeps its own time.
    using DelayedStepRunner = std::function<void(int ms, std::function<void()> step)>;
    void setDelayedStepRunner(DelayedStepRunner runner);

private:
    void later(int ms, std::function<void()> step);
    bool engineReportsWholeText() const;
    void typeUpTo(const QString& text);
    void queueTypingFinish();
    void startSentencePaste();
    void pressSentencePaste();

    // Where the phrase being corrected starts in lastText (engines that
    // report phrase by phrase).
    int m_phraseStart = 0;
    // Whole-sentence pastes not yet finished, oldest first: one at a time,
    // so a phrase never replaces the clipboard before its own paste.
    QStringList m_sentencePastes;
    DelayedStepRunner m_delayedSteps;

public slots:
    // Both translators' results and errors and both OCR clients' answers,
    // each with the id of its request, and the capture tool's OCR request
    // (funcontrolcenter_flows.cpp).
    void onTranslationFinished(quint64 requestId, QString text);
    void onTranslationError(quint64 requestId, QString error);
    void onOcrFinished(quint64 requestId, QString text);
    void onOcrFailed(quint64 requestId, QString message);
    void onCaptureTransfer(int type);

    // --- Translation, OCR and meeting flows (funcontrolcenter_flows.cpp) ---
public:
    // The capture tool's image is read this long after it asks for OCR.
    static constexpr int kOcrDelayMs = 1000;
    // Whole-sentence input: the paste this long after the text, the finish
    // as long again after the paste.
    static constexpr int kWholeSentencePasteMs = 500;
    static constexpr int kWholeSentenceKeyHoldMs = 10;

    // Every translation and OCR request takes an id and is answered by its
    // own scene: a result or error arriving after another function has
    // started is dropped (logged), except a meeting's translation, which
    // always goes to the meeting page. Only a voice translation is typed.
    //
    // Translates `text` for the current scene, into "translatelangstr"
    // ("ocrtargetlangstr" for scene 5, "screentranlangstr" for scene 6), with
    // the iFlytek translator when "country" is "cn", else Microsoft's. An
    // empty text: nothing.
    void translate(QString text);
    // The selected words (scene 6).
    void wordTranslate(QString text);
    // The meeting page's transcript: answered by meetingTraCallback, or by
    // meetingTraFailed, whatever function runs by then, and by the same with
    // the returned request id (meetingTraCallbackFor, meetingTraFailedFor),
    // so the page can tell its answer from an earlier meeting's. Leaves the
    // scene as it is, so a function started since the meeting keeps its
    // results. An empty text asks nothing and returns 0, which no answer
    // carries.
    quint64 meetingTranslate(QString text);
    // Starts a meeting's transcription (scene 7): the engine with the meeting
    // rules first, then the recording. currentEngine() tells which engine
    // took it; read it right after this call. Nothing while one is running.
    void startMeeting();
    // Stops the recording, then the engine. Exactly one end notice follows
    // the engine's last text: showMeetingText(true, "", LongAudioEnd) (for
    // iFlytek its own, handed on with its other results). When a voice
    // function has taken the engine over since the start, that engine runs
    // on and the notice comes at once. Nothing without a running meeting.
    void stopMeeting();
    bool isMeetingOpen() const { return m_meetingOpen; }
    // Requests on their way (tests).
    int openFlowRequests() const { return m_flowRequests.openCount(); }

public slots:
    // The pop-up's language drop-down: the source text again into
    // `targetLang`, from "auto", shown and never typed; the scene stays.
    void translateToLang(QString sourceText, QString targetLang);

signals:
    // A meeting translation failed (a service error, a text too long for the
    // service): the meeting page still stores the meeting.
    void meetingTraFailed(QString message);
    // The meeting translation's answers with the id meetingTranslate returned,
    // each emitted right after its plain form.
    void meetingTraCallbackFor(quint64 requestId, QString targetText);
    void meetingTraFailedFor(quint64 requestId, QString message);

private:
    void connectFlows();
    MeetingEndWatch* meetingEndWatch();
    // The id of the request made.
    quint64 requestTranslation(const QString& text, SENCE_TYPE scene, bool typeIt, const QString& target);
    static QString targetLanguageFor(SENCE_TYPE scene);
    // A voice translation typed into the focused window: one paste task, or
    // whole-sentence input, which finishes the function itself.
    void typeVoiceTranslation(const QString& text);
    // finishTask with the request's scene 500 ms from now, unless another
    // function has started by then.
    void finishFlowLater(const FlowRequests::Request& request);
    // The request `requestId` answers, when it is still open; the answer is
    // dropped (logged) otherwise.
    std::optional<FlowRequests::Request> takeAnswered(quint64 requestId, const char* what);

    FlowRequests m_flowRequests;
    MeetingEndWatch* m_meetingEnd = nullptr; // child
    bool m_meetingOpen = false;
    // --- end of the flows ---

private:
    void applyKeySet(const QByteArray& keySetJson);
    // The steps every recognition start shares; `country`: the dictation
    // client is given the "country" setting; `punctuation`: the "ptt"
    // setting, else 0.
    void beginRecognition(SENCE_TYPE scene, const QString& title, bool country, bool punctuation);
    bool aiKeyModel() const;

    SENCE_TYPE mSence = SENCE_VOICE_INPUT;
    QString lastText;
    QString wordText;
    MouseDevice* mouse = nullptr;  // the shared mouse; not owned
    std::unique_ptr<XFYunWebApiDomestic> dictation;
    TencentCloudSpeech* tencent = nullptr;  // child
    QSharedPointer<TraDialogue> traDialogue;
    std::unique_ptr<XunFeiTranslator> xunfeiTranslator;
    std::unique_ptr<MicrosoftTranslator> microsoftTranslator;
    MicrosoftSpeech microsoftSpeech;
    std::unique_ptr<XunfeiOCR> xunfeiOcr;
    std::unique_ptr<MicrosoftOCR> microsoftOcr;
    std::unique_ptr<CaMainWindow> capture;
    bool dynamicTyping = true;
    AppConfig config;
    int quitPending = 0;
    bool multiMode = false;

    EngineChoice m_engine;
    bool m_engineRunning = false;
    bool m_voiceToggle = false;
};
