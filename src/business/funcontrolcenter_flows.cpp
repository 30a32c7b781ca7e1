// Translation, OCR and meeting flows of the control centre: the translations
// of a voice recognition, of an OCR text, of the selected words and of a
// meeting's transcript; the capture tool's OCR requests; the start and stop
// of a meeting's transcription and its end notice.
//
// Every translation and OCR request is booked with the scene it was made for
// (FlowRequests) and its answer is routed by that, never by the scene that is
// current when it arrives: a late answer must not be typed into a window the
// user is dictating into, nor stored as a meeting's translation.
#include "business/funcontrolcenter.h"

#include "business/meetingendwatch.h"
#include "business/typingtaskqueue.h"
#include "core/device/mousedevice.h"
#include "core/key/keysimulation.h"
#include "core/ocr/microsoftocr.h"
#include "core/ocr/xunfeiocr.h"
#include "core/setting/inifileinf.h"
#include "core/speech/tencentcloudspeech.h"
#include "core/translator/microsofttranslator.h"
#include "core/translator/xunfeitranslator.h"
#include "platform/platform.h"
#include "utils/apppaths.h"
#include "widget/tradialogue/tradialogue.h"

#include <QDebug>
#include <QTimer>

namespace {
QString setting(const char* key) { return IniFileInf::get_keydefine(QLatin1String(key)); }

bool chinaServices() { return setting("country") == QLatin1String("cn"); }
}

void FunControlCenter::connectFlows()
{
    connect(xunfeiTranslator.get(), &XunFeiTranslator::translationFinishedFor, this,
            &FunControlCenter::onTranslationFinished, Qt::DirectConnection);
    connect(xunfeiTranslator.get(), &XunFeiTranslator::errorOccurredFor, this,
            &FunControlCenter::onTranslationError, Qt::DirectConnection);
    connect(microsoftTranslator.get(), &MicrosoftTranslator::translationFinishedFor, this,
            &FunControlCenter::onTranslationFinished, Qt::DirectConnection);
    connect(microsoftTranslator.get(), &MicrosoftTranslator::errorOccurredFor, this,
            &FunControlCenter::onTranslationError, Qt::DirectConnection);
    for (OcrClient* ocr : {static_cast<OcrClient*>(xunfeiOcr.get()), static_cast<OcrClient*>(microsoftOcr.get())}) {
        connect(ocr, &OcrClient::ocrFinishedFor, this, &FunControlCenter::onOcrFinished, Qt::DirectConnection);
        connect(ocr, &OcrClient::ocrFailedFor, this, &FunControlCenter::onOcrFailed, Qt::DirectConnection);
    }
}

// --- Requests ---

QString FunControlCenter::targetLanguageFor(SENCE_TYPE scene)
{
    if (scene == SENCE_OCR_TRANSLATE)
        return setting("ocrtargetlangstr");
    if (scene == SENCE_WORD_TRANSLATE)
        return setting("screentranlangstr");
    return setting("translatelangstr");
}

quint64 FunControlCenter::requestTranslation(const QString& text, SENCE_TYPE scene, bool typeIt, const QString& target)
{
    const quint64 id = m_flowRequests.open(scene, typeIt);
    const bool china = chinaServices();
    qInfo() << "translation request" << id << "scene" << int(scene) << "to" << target
            << (china ? "iFlytek" : "Microsoft");
    if (china)
        xunfeiTranslator->translate(text, QStringLiteral("auto"), target, id);
    else
        microsoftTranslator->translate(text, QStringLiteral("auto"), target, id);
    return id;
}

void FunControlCenter::translate(QString text)
{
    if (text.isEmpty())
        return;
    requestTranslation(text, mSence, true, targetLanguageFor(mSence));
}

void FunControlCenter::translateToLang(QString sourceText, QString targetLang)
{
    // The pop-up shows nothing of a meeting: its text is never the meeting's.
    const SENCE_TYPE scene = mSence == SENCE_MEETING ? SENCE_VOICE_TRANSLATE : mSence;
    requestTranslation(sourceText, scene, false, targetLang);
}

void FunControlCenter::wordTranslate(QString text)
{
    m_flowRequests.functionStarted();
    mSence = SENCE_WORD_TRANSLATE;
    wordText = text;
    translate(text);
}

quint64 FunControlCenter::meetingTranslate(QString text)
{
    if (text.isEmpty())
        return 0;
    return requestTranslation(text, SENCE_MEETING, false, targetLanguageFor(SENCE_MEETING));
}

std::optional<FlowRequests::Request> FunControlCenter::takeAnswered(quint64 requestId, const char* what)
{
    const std::optional<FlowRequests::Request> request = m_flowRequests.take(requestId);
    if (!request) {
        qWarning() << what << "for no open request" << requestId << "dropped";
        return std::nullopt;
    }
    // A meeting's page waits for its translation whatever runs meanwhile.
    if (request->scene != SENCE_MEETING && !m_flowRequests.isCurrent(*request)) {
        qInfo() << what << "of request" << requestId << "for scene" << int(request->scene)
                << "dropped: another function has started since (scene now" << int(mSence) << ")";
        return std::nullopt;
    }
    return request;
}

void FunControlCenter::finishFlowLater(const FlowRequests::Request& request)
{
    const quint64 run = request.run;
    const SENCE_TYPE scene = request.scene;
    QTimer::singleShot(kFinishDelayMs, this, [this, run, scene] {
        if (m_flowRequests.run() == run)
            emit finishTask(scene);
    });
}

// --- Translation answers ---

void FunControlCenter::onTranslationFinished(quint64 requestId, QString text)
{
    qInfo() << "Translation Result:" << text;
    const std::optional<FlowRequests::Request> request = takeAnswered(requestId, "translation");
    if (!request)
        return;
    switch (request->scene) {
    case SENCE_OCR_TRANSLATE:
        emit ocrTraCallback(text);
        finishFlowLater(*request);
        break;
    case SENCE_WORD_TRANSLATE:
        emit wordTraCallback(text);
        finishFlowLater(*request);
        break;
    case SENCE_MEETING:
        emit meetingTraCallback(text);
        emit meetingTraCallbackFor(requestId, text);
        break;
    default:
        if (request->typeIt && request->scene == SENCE_VOICE_TRANSLATE)
            typeVoiceTranslation(text);
        emit speechWindowTraText(text);
        break;
    }
}

void FunControlCenter::onTranslationError(quint64 requestId, QString error)
{
    qWarning() << "Error:" << error;
    const std::optional<FlowRequests::Request> request = takeAnswered(requestId, "translation error");
    if (!request)
        return;
    if (request->scene == SENCE_MEETING) {
        emit meetingTraFailed(error);
        emit meetingTraFailedFor(requestId, error);
    } else {
        emit speechWindowText(error);
    }
}

void FunControlCenter::typeVoiceTranslation(const QString& text)
{
    if (!dynamicTyping) {
        // The same whole-sentence input as a dictation: one paste at a time,
        // never while the selected-text capture holds the clipboard.
        pasteWithText(text, XFYunWebApiDomestic::Finish);
        return;
    }
    TypingTaskQueue* queue = TypingTaskQueue::instance();
    if (!queue) {
        qWarning() << "voice translation: no typing queue; the translation is only shown";
        return;
    }
    Task paste;
    paste.type = Task::Paste;
    paste.text = text;
    queue->addTask(paste);
}

// --- OCR ---

void FunControlCenter::onCaptureTransfer(int type)
{
    qInfo() << "ocr tpye： " << type;
    m_flowRequests.functionStarted();
    mSence = type == 2 ? SENCE_OCR : SENCE_OCR_TRANSLATE;
    const QString image = AppPaths::ocrPng();
    xunfeiOcr->setImageFilePath(image);
    microsoftOcr->setImageFilePath(image);
    const quint64 id = m_flowRequests.open(mSence, false);
    QTimer::singleShot(kOcrDelayMs, this, [this, id] {
        if (chinaServices())
            xunfeiOcr->performOCR(id);
        else
            microsoftOcr->performOCR(id);
    });
}

void FunControlCenter::onOcrFinished(quint64 requestId, QString text)
{
    qInfo() << "OCR Result:" << text << "mSence： " << int(mSence);
    const std::optional<FlowRequests::Request> request = takeAnswered(requestId, "OCR text");
    if (!request)
        return;
    emit ocrCallback(text, request->scene);
    if (request->scene != SENCE_OCR_TRANSLATE) {
        finishFlowLater(*request);
        return;
    }
    // An empty text is shown and not translated: that function does not finish.
    if (!text.isEmpty())
        requestTranslation(text, SENCE_OCR_TRANSLATE, true, targetLanguageFor(SENCE_OCR_TRANSLATE));
}

void FunControlCenter::onOcrFailed(quint64 requestId, QString message)
{
    qWarning() << "OCR failed:" << message;
    if (takeAnswered(requestId, "OCR failure"))
        emit speechWindowText(message);
}

// --- Meeting ---

// Made at the first meeting: it listens to the engines after everyone who
// was connected to them by then (the centre itself, the meeting page), so
// the final text has reached them all before the notice goes out.
MeetingEndWatch* FunControlCenter::meetingEndWatch()
{
    if (!m_meetingEnd) {
        m_meetingEnd = new MeetingEndWatch(tencent, &microsoftSpeech, this);
        connect(m_meetingEnd, &MeetingEndWatch::ended, this, [this] {
            qInfo() << "meeting: the transcription has ended";
            emit showMeetingText(true, QString(), XFYunWebApiDomestic::LongAudioEnd);
        });
    }
    return m_meetingEnd;
}

void FunControlCenter::startMeeting()
{
    if (m_meetingOpen) {
        qWarning() << "startMeeting: a meeting is running already";
        return;
    }
    mSence = SENCE_MEETING;
    const QString language = setting("listenlangstr");
    lastText.clear();
    dictation->setPtt(setting("ptt").toInt());
    dictation->setCountry(setting("country"));
    meetingEndWatch()->cancel();
    m_meetingOpen = true;
    qInfo() << "meeting start, language" << language;
    startEngine(language, true);
    if (mouse) {
        // As before every recording: segments when the engine takes them.
        mouse->setWavSegmentMode(multiMode);
        mouse->startRecord();
    }
}

void FunControlCenter::stopMeeting()
{
    if (!m_meetingOpen) {
        qWarning() << "stopMeeting: no meeting is running";
        return;
    }
    m_meetingOpen = false;
    // The engine is the meeting's unless a voice function took it over since.
    const bool engineIsTheMeetings = m_engineRunning && m_engine.meeting;
    MeetingEndWatch* endWatch = meetingEndWatch();
    endWatch->arm(engineIsTheMeetings ? m_engine : EngineChoice{});
    if (mouse)
        mouse->stopRecord();
    if (engineIsTheMeetings)
        stopEngine();
    else
        qWarning() << "stopMeeting: the meeting's recognition is no longer open";
    endWatch->engineStopped();
}

