/*
 * Sets up local servers in place of the cloud services, points the settings at them and drives the
 * control centre's clients through real requests. start() must succeed before build() and the run
 * helpers, because it creates the servers they read. A streaming run listens for results, starts
 * the engine, feeds PCM through the shared mouse's signal, stops, waits for an end and then
 * gathers faults from both the server and the results. The mouse, the endpoint variable and the
 * platform's system information are shared by the whole process, so what one run sets is still
 * there for the next.
 */
#include "controlcentrerig.h"

#include "core/config/appconfig.h"
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/ocr/microsoftocr.h"
#include "core/ocr/xunfeiocr.h"
#include "core/setting/deploysettings.h"
#include "core/speech/tencentcloudspeech.h"
#include "core/translator/microsofttranslator.h"
#include "core/translator/xunfeitranslator.h"
#include "resultrecorder.h"
#include "fakes/fakeplatform.h"
#include "mousesimulator.h"
#include "platform/platform.h"
#include "speechfixture.h"
#include "translatefixture.h"
#include "utils/apppaths.h"
#include "widgettestkit.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <curl/curl.h>

namespace {
using K = XFYunWebApiDomestic;

// Limit for one wait, not for a whole run: dictation and Tencent wait twice, so either can take up
// to 30 seconds before it gives up.
constexpr int kWaitMs = 15000;
// A model without the AI-key rules.
const QByteArray kPlainModel = QByteArrayLiteral("TBWQX41");

// The factory is asked on each call, so the rig relies on getting the same object that the centre
// listens to. The cast gives null for another device type, and the setters below then do nothing.
MouseDevice* sharedMouse()
{
    return qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
}

QStringList credentialKeys()
{
    QStringList keys = AppConfig::jsonKeys();
    keys << QStringLiteral("microsoft_region") << QStringLiteral("microsoft_key");
    return keys;
}

// Builds the same values on every run. The number is 7919 times the key's position, cut to five
// digits: the first key k gets prefix + k + "-07919", the 13th ends in "-02947" (102947 % 100000).
// Prefix and key are part of the value, so a value found in a log or a request tells which set and
// which field it came from.
QJsonObject credentialSet(const QString& prefix)
{
    QJsonObject o;
    int n = 0;
    for (const QString& k : credentialKeys())
        o.insert(k, QStringLiteral("%1%2-%3").arg(prefix, k).arg(7919 * ++n % 100000, 5, 10, QLatin1Char('0')));
    return o;
}

// What went wrong with one engine run, from the results it reported.
QString resultProblem(const ResultRecorder& results)
{
    // Errors are looked at first, so a run that reports both an error and a final result still
    // fails.
    if (results.count(K::Error) > 0)
        return QStringLiteral("error result: ") + describeResults(results.results());
    // A run that ended with ShowTextEmpty alone comes here too: it ends the wait but is no
    // success.
    if (results.count(K::Finish) == 0)
        return QStringLiteral("no final result: ") + describeResults(results.results());
    return {};
}

// Any of the three kinds ends a wait, so a refused request is reported at once instead of after
// the full kWaitMs.
bool ended(const ResultRecorder& results)
{
    return results.count(K::Finish) + results.count(K::ShowTextEmpty) + results.count(K::Error) > 0;
}
}

// This prefix and the one below differ, so no value of one set equals a value of the other, and a
// server that accepts one set can tell a client still using the other.
QJsonObject ControlCentreRig::keySetCredentials() { return credentialSet(QStringLiteral("zKS")); }

QJsonObject ControlCentreRig::deployedCredentials() { return credentialSet(QStringLiteral("zDP")); }

QStringList ControlCentreRig::secretsOf(const QJsonObject& credentials)
{
    QStringList values;
    for (auto it = credentials.begin(); it != credentials.end(); ++it)
        values << it.value().toString();
    return values;
}

void ControlCentreRig::writeDeployedCredentials(const QJsonObject& c)
{
    // A key missing from the set reads as an empty string, which is then written over whatever the
    // setting held before.
    const auto v = [&c](const char* key) { return c.value(QLatin1String(key)).toString(); };
    // Each pair is the deploy.ini name, then the key-set name: "iat_appid" is stored as
    // xfyunIatAppId. A new credential needs a row here, or its client keeps its earlier default.
    const QList<QPair<const char*, const char*>> entries = {
        {"xfyunIatAppId", "iat_appid"},         {"xfyunIatApiKey", "iat_appkey"},
        {"xfyunIatApiSecret", "iat_appsecret"}, {"xfyunIntIatAppId", "int_iat_appid"},
        {"xfyunIntIatApiKey", "int_iat_appkey"}, {"xfyunIntIatApiSecret", "int_iat_appsecret"},
        {"tencentAsrAppId", "tencent_asr_appid"}, {"tencentAsrSecretId", "tencent_asr_secretid"},
        {"tencentAsrSecretKey", "tencent_asr_secretkey"},
        {"xfyunTranslateAppId", "ots_appid"},   {"xfyunTranslateApiKey", "ots_appkey"},
        {"xfyunTranslateApiSecret", "ots_appsecret"}, {"azureTranslatorKey", "azure_translate_key"},
        {"xfyunOcrAppId", "ocr_appid"},         {"xfyunOcrApiKey", "ocr_appkey"},
        {"xfyunOcrApiSecret", "ocr_appsecret"}, {"azureVisionKey", "azure_ocr_key"},
        {"microsoftSpeechKey", "microsoft_key"}, {"microsoftSpeechRegion", "microsoft_region"},
    };
    for (const auto& e : entries)
        DeploySettings::setValue(QLatin1String(e.first), v(e.second));
}

bool ControlCentreRig::setUpProgram()
{
    // The application part is skipped when libcurl fails to start.
    return curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK && WidgetTestKit::setUpApplication(false);
}

void ControlCentreRig::tearDownProgram()
{
    // As the program ends: the shared pop-up, mouse and typing queue go in
    // aboutToQuit, while the application object exists.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    curl_global_cleanup();
}

ControlCentreRig::ControlCentreRig()
    : m_oldEndpoint(qgetenv("SORVANTA_ENDPOINT"))
{
}

ControlCentreRig::~ControlCentreRig()
{
    // The shared mouse outlives the rig, so its voice source and model text are put back for the
    // next case.
    setVoiceSource(QStringLiteral("default"));
    setModelText(kPlainModel);
    qputenv("SORVANTA_ENDPOINT", m_oldEndpoint);
    if (m_oldEndpoint.isEmpty())
        qunsetenv("SORVANTA_ENDPOINT");
}

bool ControlCentreRig::start(const QJsonObject& accepted)
{
    // The order matters: the case's folder has to be ready before settings are written, and the
    // HTTPS server has to listen before its address goes into them. The first failure skips the
    // rest.
    if (!env.isValid() || !SpeechFixture::prepareCase(env.appDir()) || !https.start())
        return false;
    const auto v = [&accepted](const char* key) { return accepted.value(QLatin1String(key)).toString(); };

    // The vendor serves the accepted set at first; a test can replace it with setKeySet before
    // build().
    vendor.setKeySet(accepted);
    vendor.registerOn(https);
    vendor.applyDeploySettings(https);

    translate = std::make_unique<TranslateStandIns>(TranslateStandInKeys::fromKeySet(accepted));
    translate->install(https);
    TranslateStandIns::pointDeploySettingsAt(https);

    fastTranscription = std::make_unique<FastTranscriptionStandIn>(v("microsoft_key").toUtf8());
    fastTranscription->registerOn(https);
    fastTranscription->setDefaultAnswer(FastAnswer::text({QStringLiteral("Whole recording.")}));
    // The port is known only once the server has started, so this cannot move above the first
    // check.
    DeploySettings::setValue(QStringLiteral("microsoftSpeechRestHost"), QStringLiteral("127.0.0.1:%1").arg(https.port()));

    const AsrScript dictationScript{AsrScriptStep::sendOnEnd(IFlytekStandin::piece(1, QStringLiteral("你好"), true, 2, QStringLiteral("apd")))};
    // The mainland and minor-language servers take the same iat_ credentials; the international
    // one has its own int_iat_ set. All three play the same script.
    for (IFlytekStandin* d : {&dictationCn, &dictationMinor}) {
        d->setCredentials(v("iat_appid"), v("iat_appkey"), v("iat_appsecret"));
        d->setDefaultScript(dictationScript);
    }
    dictationIntl.setCredentials(v("int_iat_appid"), v("int_iat_appkey"), v("int_iat_appsecret"));
    dictationIntl.setDefaultScript(dictationScript);
    tencent.setCredentials(v("tencent_asr_appid"), v("tencent_asr_secretid"), v("tencent_asr_secretkey"));
    tencent.setDefaultScript({AsrScriptStep::sendOnEnd(TencentStandin::resultReply(QStringLiteral("实时识别"), 2)),
                              AsrScriptStep::sendOnEnd(TencentStandin::finalReply())});
    if (!dictationCn.start() || !dictationMinor.start() || !dictationIntl.start() || !tencent.start())
        return false;
    // Written after all four servers have started, so that host() names a listening address.
    DeploySettings::setValue(QStringLiteral("xfyunIatHost"), dictationCn.host());
    DeploySettings::setValue(QStringLiteral("xfyunIatMinorHost"), dictationMinor.host());
    DeploySettings::setValue(QStringLiteral("xfyunIntIatHost"), dictationIntl.host());
    DeploySettings::setValue(QStringLiteral("tencentAsrHost"), tencent.host());

    SpeechScript script;
    script.expectedKey = v("microsoft_key").toUtf8();
    script.hypotheses = QStringList{QStringLiteral("hello")};
    script.phrases = QStringList{QStringLiteral("Hello there.")};
    speech = std::make_unique<SpeechStandIn>(script);
    if (!speech->begin())
        return false;
    // The speech service is found through the environment, not through deploy.ini, and the
    // destructor restores the variable.
    qputenv("SORVANTA_ENDPOINT", speech->origin().toUtf8());

    // When the accepted set is keySetCredentials(), these defaults are wrong for every server on
    // purpose: a client that has not taken over the vendor's key set sends a "zDP" value and is
    // refused.
    writeDeployedCredentials(deployedCredentials());
    return true;
}

std::unique_ptr<FunControlCenter> ControlCentreRig::build()
{
    auto centre = std::make_unique<FunControlCenter>();
    // The interval is set before the centre is handed out, so each dictation run uses it; a centre
    // without a dictation client is returned as it is.
    if (XFYunWebApiDomestic* dictation = centre->dictationClient())
        dictation->setFrameInterval(1);
    return centre;
}

void ControlCentreRig::setVoiceSource(const QString& voiceSrc, const QString& mShort, const QString& mLong)
{
    // All three fields are written together, so a call that names only the source also resets
    // mShort and mLong to their declared defaults.
    if (MouseDevice* mouse = sharedMouse()) {
        mouse->voiceSrc = voiceSrc;
        mouse->mShort = mShort;
        mouse->mLong = mLong;
    }
}

void ControlCentreRig::useOldSystem(const QString& name)
{
    auto os = std::make_unique<FakeOsInfo>();
    os->name = name;
    // Set apart from the name, so passing the name of a newer system still gives the below-10
    // answer.
    os->windows10OrLater = false;
    Platform::instance().setOsInfo(std::move(os));
}

void ControlCentreRig::useSilentEngine()
{
    useOldSystem();
    // Only mShort gets the unknown mode; mLong takes its default, "Single".
    setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Neither"));
}

void ControlCentreRig::setModelText(const QByteArray& modelText)
{
    // The text goes through the mouse's own frame parser instead of being written to a field, so
    // whatever the parser derives from a model is updated as well.
    if (MouseDevice* mouse = sharedMouse())
        mouse->analysisData(MouseSimulator::modelFrame(modelText, 1, 0));
}

void ControlCentreRig::feedAudio(const QByteArray& pcm, int chunk)
{
    MouseDevice* mouse = sharedMouse();
    // At 16 samples a millisecond, the default 640 bytes are 320 samples or 20 ms; the 300 ms from
    // speechPcm (9600 bytes) make 15 chunks. The engine must be started first, since a signal
    // nobody listens to is lost.
    for (const QByteArray& c : SpeechFixture::chunks(pcm, chunk))
        emit mouse->onAudioData(c);
}

QByteArray ControlCentreRig::speechPcm(int ms)
{
    QByteArray pcm;
    for (int i = 0; i < 16 * ms; ++i) {
        // A repeating ramp between -2000 and 1999: sample 0 is -2000, sample 108 is 1996 and
        // sample 109 falls back to -1967. The low byte goes first, so -2000 (0xF830) is stored as
        // 30 F8.
        const qint16 v = qint16((i * 37) % 4000 - 2000);
        pcm.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    return pcm;
}

QString ControlCentreRig::runDictation(FunControlCenter& centre, const QString& country)
{
    // Any country but "cn" is expected at the international server; the minor-language server is
    // not used here.
    IFlytekStandin& server = country == QLatin1String("cn") ? dictationCn : dictationIntl;
    // The server keeps its connections from earlier runs, so this run is judged by the increase,
    // which must be exactly one.
    const int before = server.connections().size();
    ResultRecorder results;
    // Connected before the engine starts, so an early error is not missed.
    results.listen(centre.dictationClient(), &XFYunWebApiDomestic::mAudioResultBlock);
    setVoiceSource(QStringLiteral("xunfei"));
    centre.dictationClient()->setCountry(country);
    centre.startEngine(QStringLiteral("zh_cn"));
    if (centre.currentEngine().engine != EngineChoice::Engine::Dictation)
        return QStringLiteral("dictation: another engine was picked");
    // A stop before the connection is up drops the session, as for a press
    // too short to hear anything.
    if (!QTest::qWaitFor([&] { return centre.dictationClient()->isConnected() || ended(results); }, kWaitMs))
        return QStringLiteral("dictation (%1): no connection").arg(country);
    // An early error also passes the wait above. The run then goes on, and resultProblem gives the
    // real cause instead of "no connection".
    feedAudio(speechPcm());
    centre.stopEngine();
    if (!QTest::qWaitFor([&] { return ended(results); }, kWaitMs))
        return QStringLiteral("dictation (%1): no end").arg(country);
    QStringList faults = server.allFaults();
    if (server.connections().size() != before + 1)
        faults << QStringLiteral("%1 connections").arg(server.connections().size() - before);
    const QString problem = resultProblem(results);
    if (!problem.isEmpty())
        faults << problem;
    // Faults are joined into one line, such as "dictation (cn): 2 connections; no final result:
    // ...".
    return faults.isEmpty() ? QString() : QStringLiteral("dictation (%1): ").arg(country) + faults.join(QStringLiteral("; "));
}

QString ControlCentreRig::runTencent(FunControlCenter& centre)
{
    ResultRecorder results;
    results.listen(centre.tencentClient(), &TencentCloudSpeech::asrResult);
    // The centre's first websocket child serves to see when the connection is up. It is looked up
    // before the start, so a centre without one fails here rather than in a wait.
    auto* socket = centre.findChild<QWebSocket*>();
    if (!socket)
        return QStringLiteral("tencent: the centre made no websocket");
    // The voice source is not set here and keeps its last value; the check below catches a start
    // that picked another engine for this language.
    centre.startEngine(QStringLiteral("16k_zh_dialect"));
    if (centre.currentEngine().engine != EngineChoice::Engine::Tencent)
        return QStringLiteral("tencent: another engine was picked");
    // Audio goes out only while the connection is up.
    if (!QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState || ended(results); }, kWaitMs))
        return QStringLiteral("tencent: no connection");
    feedAudio(speechPcm());
    centre.stopEngine();
    if (!QTest::qWaitFor([&] { return ended(results); }, kWaitMs))
        return QStringLiteral("tencent: no end");
    QStringList faults = tencent.allFaults();
    const QString problem = resultProblem(results);
    if (!problem.isEmpty())
        faults << problem;
    return faults.isEmpty() ? QString() : QStringLiteral("tencent: ") + faults.join(QStringLiteral("; "));
}

QString ControlCentreRig::runMicrosoftStream(FunControlCenter& centre)
{
    const int before = speech->connections().size();
    ResultRecorder results;
    results.listen(centre.microsoftClient(), &MicrosoftSpeech::asrResult);
    setVoiceSource(QStringLiteral("microsoft"));
    centre.startEngine(QStringLiteral("en-US"));
    // The source matters for the choice made in startEngine, so it is put back straight away and
    // even the early returns below leave the default behind.
    setVoiceSource(QStringLiteral("default"));
    if (centre.currentEngine().engine != EngineChoice::Engine::Microsoft)
        return QStringLiteral("microsoft: another engine was picked");
    // There is no wait for the connection here, unlike the two runs above, so the audio and the
    // stop may reach the client before it is connected.
    feedAudio(speechPcm());
    centre.stopEngine();
    if (!QTest::qWaitFor([&] { return ended(results); }, kWaitMs))
        return QStringLiteral("microsoft: no end: ") + describeResults(results.results());
    QStringList faults = speech->violations();
    if (speech->connections().size() != before + 1)
        faults << QStringLiteral("%1 connections").arg(speech->connections().size() - before);
    const QString problem = resultProblem(results);
    if (!problem.isEmpty())
        faults << problem;
    return faults.isEmpty() ? QString() : QStringLiteral("microsoft: ") + faults.join(QStringLiteral("; "));
}

namespace {
template <typename Translator>
QString translated(Translator* translator, const CloudStandIn& standIn, const char* name)
{
    const TranslationOutcome outcome = translateOnce(*translator, QStringLiteral("你好"));
    // An empty verdict means the request was accepted. value() also gives an empty string when no
    // request arrived at all, which is why the outcome must be "finished" too.
    const QString verdict = standIn.verdicts().value(standIn.verdicts().size() - 1);
    if (outcome.kind != QLatin1String("finished") || !verdict.isEmpty())
        return QStringLiteral("%1: %2 %3 (%4)").arg(QLatin1String(name), outcome.kind, outcome.text, verdict);
    return {};
}

template <typename Ocr>
QString recognised(Ocr* ocr, const CloudStandIn& standIn, const QString& image, const char* name)
{
    // Counted first, because the verdict list grows with each request: this call must add exactly
    // one.
    const int before = standIn.verdicts().size();
    // Both listeners are connected before performOCR, so a reply that comes during the call still
    // counts.
    QSignalSpy finished(ocr, &OcrClient::ocrFinished);
    ReplyWaiter replies(ocr);
    ocr->setImageFilePath(image);
    ocr->performOCR();
    if (!replies.waitFor(1))
        return QStringLiteral("%1: no reply").arg(QLatin1String(name));
    const QStringList verdicts = standIn.verdicts();
    // Success needs all four: one new request, accepted, one finished signal, and text in it. The
    // short circuit keeps last() and first() off empty lists.
    if (verdicts.size() != before + 1 || !verdicts.last().isEmpty() || finished.count() != 1
        || finished.first().first().toString().isEmpty())
        return QStringLiteral("%1: refused (%2)").arg(QLatin1String(name), verdicts.value(verdicts.size() - 1));
    return {};
}
}

QString ControlCentreRig::runXunfeiTranslator(FunControlCenter& centre)
{
    // translate exists only after start(), so this run and the three below need it to have
    // succeeded.
    return translated(centre.xunfeiTranslatorClient(), translate->xfyunTranslate, "iFlytek translator");
}

QString ControlCentreRig::runMicrosoftTranslator(FunControlCenter& centre)
{
    return translated(centre.microsoftTranslatorClient(), translate->azureTranslate, "Microsoft translator");
}

QString ControlCentreRig::writePng() const
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 220));
    const QString path = AppPaths::ocrPng();
    // The format is named, so it does not depend on the file's extension. Each call overwrites the
    // picture of the one before.
    return image.save(path, "PNG") ? path : QString();
}

QString ControlCentreRig::runXunfeiOcr(FunControlCenter& centre)
{
    return recognised(centre.xunfeiOcrClient(), translate->xfyunOcr, writePng(), "iFlytek OCR");
}

QString ControlCentreRig::runMicrosoftOcr(FunControlCenter& centre)
{
    return recognised(centre.microsoftOcrClient(), translate->azureOcr, writePng(), "Microsoft OCR");
}

QString ControlCentreRig::runEveryClient(FunControlCenter& centre)
{
    QStringList problems;
    // A braced list is evaluated from left to right, and all eight runs finish before the loop
    // begins, so one failure does not hide the others. The order also decides the voice source:
    // Tencent starts with the "xunfei" that dictation left.
    for (const QString& p : {runDictation(centre, QStringLiteral("cn")), runDictation(centre, QStringLiteral("id")),
                             runTencent(centre), runMicrosoftStream(centre), runXunfeiTranslator(centre),
                             runMicrosoftTranslator(centre), runXunfeiOcr(centre), runMicrosoftOcr(centre)})
        if (!p.isEmpty())
            problems << p;
    return problems.join(QLatin1Char('\n'));
}
