/*
 * Owns the speech, translation, OCR and capture clients and steers recognition through them. The
 * constructor creates the clients with deployment credentials, connects their results, and only
 * then fetches the cloud key set, which replaces those credentials if every step of decoding
 * succeeds. startEngine stores its choice in m_engine, and stopEngine ends that stored choice, so
 * the two must be called in pairs. Results from the three speech engines meet in
 * processingRecognitionResults. The single instance is shared through getInstance and guarded
 * against deletion by its QObject parent.
 */
#include "business/funcontrolcenter.h"

#include "business/typingtaskqueue.h"
#include "core/config/keysetcodec.h"
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/ocr/microsoftocr.h"
#include "core/ocr/xunfeiocr.h"
#include "core/setting/deploysettings.h"
#include "core/speech/tencentcloudspeech.h"
#include "core/translator/microsofttranslator.h"
#include "core/translator/xunfeitranslator.h"
#include "core/vendor/vendorserver.h"
#include "curl/curlwrapper.h"
#include "platform/platform.h"
#include "widget/capture/camainwindow.h"
#include "widget/tradialogue/tradialogue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

// Fills the callback argument of beginAsr; dictation results are taken from the mAudioResultBlock
// signal instead.
void emptyAsrCallback(bool, QString, XFYunWebApiDomestic::TVASRResultType) {}

namespace {
// The one instance. It may have a QObject parent that deletes it first: the
// guard then tells the shared pointer not to delete it again.
struct SharedCentre {
    QPointer<FunControlCenter> alive;  // declared first: it outlives `centre`
    QSharedPointer<FunControlCenter> centre;
};
SharedCentre& sharedCentre()
{
    static SharedCentre shared;
    return shared;
}

// The QPointer clears itself when the centre is destroyed. If a parent has already deleted it, the
// comparison fails and nothing is deleted twice.
void deleteUnlessGone(FunControlCenter* centre)
{
    if (sharedCentre().alive == centre)
        delete centre;
}

// Default credentials of the translators and OCR clients: deployment
// settings, empty when not configured; the key set replaces them.
QString deployed(const char* key) { return DeploySettings::value(QLatin1String(key)); }
}

// The parent counts only for the call that creates the instance; later calls return the existing
// one and ignore the argument.
QSharedPointer<FunControlCenter> FunControlCenter::getInstance(QObject* parent)
{
    SharedCentre& shared = sharedCentre();
    // A set shared pointer with a cleared guard means the parent deleted the object. The reset
    // drops the stale pointer without a delete, and a new instance is made below.
    if (shared.centre && !shared.alive) {
        qWarning() << "FunControlCenter: the instance went with its parent";
        shared.centre.reset();
    }
    if (!shared.centre) {
        auto* centre = new FunControlCenter(parent);
        shared.alive = centre;
        shared.centre = QSharedPointer<FunControlCenter>(centre, &deleteUnlessGone);
        // Drops only the reference kept here while the application object still exists. A caller
        // holding its own copy keeps the centre alive until that copy goes.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { sharedCentre().centre.reset(); });
    }
    return shared.centre;
}

FunControlCenter::FunControlCenter(QObject* parent)
    : QObject(parent)
{
    // Qt can queue a signal between threads only if its argument types are registered, so this
    // comes before the connections.
    XFYunWebApiDomestic::registerResultType();
    qRegisterMetaType<SENCE_TYPE>("SENCE_TYPE");

    // The cast gives null for a missing device and for one of another type alike, so every use of
    // the mouse has to check it.
    mouse = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
    if (!mouse)
        qWarning() << "FunControlCenter: the shared mouse could not be had";

    traDialogue = TraDialogue::instance();
    if (!traDialogue)
        qWarning() << "FunControlCenter: no translation pop-up";

    dictation = std::make_unique<XFYunWebApiDomestic>();

    // The socket and the Tencent client are children of the centre and are deleted with it, unlike
    // the clients held by unique_ptr.
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
    tencent = new TencentCloudSpeech(this);
    tencent->setWebSocket(socket);

    connect(dictation.get(), &XFYunWebApiDomestic::mAudioResultBlock, this,
            [this](bool success, QString text, XFYunWebApiDomestic::TVASRResultType kind) {
                processingRecognitionResults(success, text, kind);
            });
    // The Microsoft engine delivers on the GUI thread already; the automatic
    // connection queues whatever would come from another one.
    connect(tencent, &TencentCloudSpeech::asrResult, this, &FunControlCenter::processingRecognitionResults);
    connect(&microsoftSpeech, &MicrosoftSpeech::asrResult, this, &FunControlCenter::processingRecognitionResults);

    // This connection stays for the centre's whole life; it is not made and broken with each
    // recognition.
    if (mouse)
        connect(mouse, &MouseDevice::audioWavFile, &microsoftSpeech, &MicrosoftSpeech::multiFileTranscription);

    xunfeiTranslator = std::make_unique<XunFeiTranslator>(
        deployed("xfyunTranslateAppId"), deployed("xfyunTranslateApiKey"), deployed("xfyunTranslateApiSecret"));
    microsoftTranslator = std::make_unique<MicrosoftTranslator>(QString(), deployed("azureTranslatorKey"), QString());

    // The worker thread signals the end of a typing run; the context queues
    // the call into the GUI thread.
    if (TypingTaskQueue* queue = TypingTaskQueue::instance())
        connect(queue, &TypingTaskQueue::onFinish, this, [this] { finishTaskLater(); });
    else
        qWarning() << "FunControlCenter: no typing queue; typed functions will not finish";

    xunfeiOcr = std::make_unique<XunfeiOCR>();
    xunfeiOcr->setAppInfo(deployed("xfyunOcrAppId"), deployed("xfyunOcrApiKey"), deployed("xfyunOcrApiSecret"));
    microsoftOcr = std::make_unique<MicrosoftOCR>();
    microsoftOcr->setAppInfo(QString(), deployed("azureVisionKey"), QString());

    capture = std::make_unique<CaMainWindow>();
    connect(capture.get(), &CaMainWindow::onSignalsTransferButtonClicked, this, &FunControlCenter::onCaptureTransfer);

    // The translators' and OCR clients' answers and the pop-up's interim
    // connections (funcontrolcenter_flows.cpp).
    connectFlows();

    // Has to come last, since applyKeySet writes into the clients created above. If the fetch
    // fails, they keep their deployment credentials.
    initKeyManage();
}

// Defaulted here, where the includes make the types held by the unique_ptr members complete, as
// deleting them requires.
FunControlCenter::~FunControlCenter() = default;

void FunControlCenter::setQuitPending(int value)
{
    quitPending = value;
}

void FunControlCenter::setSecDynamicTyping(bool on)
{
    qInfo() << "是否开启动态打字功能: " << on;
    dynamicTyping = on;
}

void FunControlCenter::startScreenOcr()
{
    // Only the value 1 blocks a new screen capture; any other pending value lets it start.
    if (quitPending == 1 || !capture)
        return;
    capture->startScreen();
}

// --- Engine choice ---

void FunControlCenter::startEngine(const QString& language, bool meeting)
{
    // Without a mouse both texts stay empty, so pick returns Tencent for its own two languages and
    // Dictation for the rest.
    const QString voiceSrc = mouse ? mouse->voiceSrc : QString();
    const QString modeText = mouse ? (meeting ? mouse->mLong : mouse->mShort) : QString();
    // For example, a meeting with source "microsoft" on an older system reads mLong; if that is
    // "Multi", the choice is Segments, even when mShort says "Single".
    m_engine = EngineChoice::pick(language, voiceSrc, Platform::instance().osInfo().isWindows10OrLater(),
                                  modeText, meeting);
    // The choice above has just replaced the previous one, so a recognition still open must be
    // stopped before the next start, or stopEngine can no longer reach it.
    m_engineRunning = true;
    // Every recognition is a function start: answers still on their way
    // belong to what the user did before.
    m_flowRequests.functionStarted();
    qInfo() << "speech engine start:" << EngineChoice::engineName(m_engine.engine)
            << EngineChoice::runName(m_engine.microsoftRun) << "meeting" << meeting;
    switch (m_engine.engine) {
    case EngineChoice::Engine::Tencent:
        tencent->recognitionStart(language);
        break;
    case EngineChoice::Engine::Microsoft:
        // Set for every Microsoft run, even those that start nothing now, because a transcription
        // made later uses the engine's stored locale.
        microsoftSpeech.setLocale(language);
        switch (m_engine.microsoftRun) {
        case EngineChoice::MicrosoftRun::Stream:
            microsoftSpeech.recognitionStart(meeting ? "Transcript" : "");
            break;
        case EngineChoice::MicrosoftRun::Segments:
            // No engine call is needed here: the WAV files arrive through the audioWavFile
            // connection made in the constructor.
            multiMode = true;
            break;
        // Nothing can be transcribed before the recording is complete, so stopEngine does the work
        // for this run.
        case EngineChoice::MicrosoftRun::WholeRecording:
        case EngineChoice::MicrosoftRun::Idle:
            break;
        }
        break;
    case EngineChoice::Engine::Dictation:
        dictation->beginAsr(language, emptyAsrCallback, meeting);
        break;
    case EngineChoice::Engine::None:
        break;
    }
}

void FunControlCenter::stopEngine()
{
    if (!m_engineRunning) {
        qInfo() << "speech engine stop: no recognition open";
        return;
    }
    // Cleared before the engine is ended, so a repeated stop returns early and cannot, for
    // instance, transcribe the same recording twice. m_engine itself keeps its last value.
    m_engineRunning = false;
    qInfo() << "speech engine stop:" << EngineChoice::engineName(m_engine.engine)
            << EngineChoice::runName(m_engine.microsoftRun) << "meeting" << m_engine.meeting;
    switch (m_engine.engine) {
    case EngineChoice::Engine::Tencent:
        tencent->recognitionEnd();
        break;
    case EngineChoice::Engine::Microsoft:
        switch (m_engine.microsoftRun) {
        case EngineChoice::MicrosoftRun::Stream:
            microsoftSpeech.recognitionEnd();
            break;
        case EngineChoice::MicrosoftRun::Segments:
            multiMode = false;
            break;
        case EngineChoice::MicrosoftRun::WholeRecording:
            // The whole recording at once, in the engine's own locale.
            microsoftSpeech.quickTranscription(QString());
            break;
        case EngineChoice::MicrosoftRun::Idle:
            break;
        }
        break;
    case EngineChoice::Engine::Dictation:
        // Passes the meeting flag stored at the start, so that endAsr gets the same value as
        // beginAsr did.
        dictation->endAsr(m_engine.meeting);
        break;
    case EngineChoice::Engine::None:
        break;
    }
}

// --- Key-set fetch ---

void FunControlCenter::initKeyManage()
{
    qInfo() << "initKeyManage: fetching the cloud key set";
    // The reply is the return value, so the caller, here the constructor, waits for it, with
    // kKeySetFetchLimitMs passed as the limit.
    const std::string reply = CurlWrapper::getInterface(VendorServer::keySetUrl().toStdString(), kKeySetFetchLimitMs);
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    if (document.isNull()) {
        qWarning() << "JSON 解析失败";
        return;
    }
    const QJsonObject object = document.object();
    // A number, or a number written as text; anything else reads as 0.
    const int errCode = object.value(QLatin1String("errCode")).toVariant().toInt();
    const QString data = object.value(QLatin1String("data")).toString();
    qInfo() << "code:" << errCode;
    // 0, "0" and a missing code all go on to decoding, while 5 or "5" ends the fetch here.
    if (errCode != 0)
        return;
    const QByteArray keySetJson = KeySetCodec::decode(data.toLatin1(), KeySetCodec::scrambleByte());
    // An empty result stands for a failed decode and stops before config is touched.
    if (keySetJson.isEmpty()) {
        qWarning() << "Decoding failed or checksum error";
        return;
    }
    // Clients are updated only after the whole set has loaded, so a parse failure leaves their
    // credentials as they were.
    if (!config.loadFromJson(keySetJson)) {
        qWarning() << "Failed to parse JSON configuration";
        return;
    }
    applyKeySet(keySetJson);
}

// Needs config to be loaded from the same JSON first, as most values come from its getters. Those
// are passed on without a check and replace the deployment defaults; only the two Microsoft speech
// values are tested one by one.
void FunControlCenter::applyKeySet(const QByteArray& keySetJson)
{
    dictation->setAppId(config.iatAppId());
    dictation->setAppKey(config.iatAppKey());
    dictation->setAppSecret(config.iatAppSecret());
    dictation->setIntAppId(config.intIatAppId());
    dictation->setIntAppKey(config.intIatAppKey());
    dictation->setIntAppSecret(config.intIatAppSecret());
    microsoftOcr->setAppInfo(QString(), config.azureOcrKey(), QString());
    xunfeiOcr->setAppInfo(config.ocrAppId(), config.ocrAppKey(), config.ocrAppSecret());
    microsoftTranslator->setAppInfo(QString(), config.azureTranslateKey(), QString());
    xunfeiTranslator->setAppInfo(config.otsAppId(), config.otsAppKey(), config.otsAppSecret());
    tencent->setAppId(config.tencentAsrAppid());
    tencent->setSecretKey(config.tencentAsrSecretkey());
    tencent->setSecretId(config.tencentAsrSecretid());

    // The Microsoft speech values are not part of AppConfig; a value that is
    // absent (or not text) leaves the engine's as it was.
    const QJsonObject object = QJsonDocument::fromJson(keySetJson).object();
    // A text value is applied, a number such as 5 is logged and ignored, and an absent field is
    // skipped silently. Region and key are handled separately, so one can change without the
    // other.
    const QJsonValue region = object.value(QLatin1String("microsoft_region"));
    if (region.isString())
        microsoftSpeech.setRegion(region.toString());
    else if (!region.isUndefined())
        qWarning() << "key set: microsoft_region is not text; the region stays";
    const QJsonValue key = object.value(QLatin1String("microsoft_key"));
    if (key.isString())
        microsoftSpeech.setSubscriptionKey(key.toString());
    else if (!key.isUndefined())
        qWarning() << "key set: microsoft_key is not text; the key stays";
    qInfo() << "key set applied";
}
