// zym-standins as a person uses it: started with an output folder, it writes
// ca.pem and deploy.ini there, and Zym's own clients, reading that
// deploy.ini, get answers to all five vendor requests over HTTPS on loopback
// (and the capture's upload tool its answer over HTTP), and the translators
// and OCR clients, fed from the key set it serves, get their texts from its
// stand-ins.
#include "core/config/appconfig.h"
#include "core/config/keysetcodec.h"
#include "core/setting/deploysettings.h"
#include "core/ocr/microsoftocr.h"
#include "core/setting/deploysettings.h"
#include "core/ocr/xunfeiocr.h"
#include "core/translator/microsofttranslator.h"
#include "core/translator/xunfeitranslator.h"
#include "core/update/installercheck.h"
#include "core/vendor/vendorserver.h"
#include "curl/curlwrapper.h"
#include "curl/tlstrust.h"
#include "standinservice.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <curl/curl.h>

#include <functional>

namespace {
QJsonObject json(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

// Starts the tool writing into env's application folder; the output so far.
QByteArray startTool(QProcess& tool, const TestEnv& env)
{
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(TestEnv::binDir() + QStringLiteral("/zym-standins"), {QStringLiteral("-o"), env.appDir()});
    if (!tool.waitForStarted())
        return tool.errorString().toUtf8();
    QByteArray output;
    while (!output.contains("deploy.ini for Zym:") && tool.state() == QProcess::Running) {
        tool.waitForReadyRead(1000);
        output += tool.readAll();
    }
    return output;
}

// The one signal argument of the first emission, or a marker when none came.
template <typename Client, typename Signal>
QString firstResult(Client& client, Signal signal, const std::function<void()>& call)
{
    QSignalSpy spy(&client, signal);
    call();
    return spy.wait(10000) || !spy.isEmpty() ? spy.first().first().toString() : QStringLiteral("<no signal>");
}
}

class TstStandins : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { curl_global_init(CURL_GLOBAL_ALL); }
    void cleanupTestCase() { curl_global_cleanup(); }
    void answersTheFiveRequests();
    void translatesAndReadsWithTheKeySetItServes();
    void deployIniHoldsTheKeySetsSpeechCredentials();
};

void TstStandins::answersTheFiveRequests()
{
    TestEnv env;
    QProcess tool;
    QByteArray output = startTool(tool, env);
    QVERIFY2(output.contains("deploy.ini for Zym:"), output.constData());
    QVERIFY(QFile::exists(env.path("ca.pem")));

    // Zym reads deploy.ini from its application folder: the tool wrote it there.
    const QJsonObject keySet = json(CurlWrapper::getInterface(VendorServer::keySetUrl().toStdString()));
    QCOMPARE(keySet.value(QStringLiteral("errCode")).toInt(-1), 0);
    AppConfig config;
    QVERIFY(config.loadFromJson(KeySetCodec::decode(keySet.value(QStringLiteral("data")).toString().toLatin1())));
    QVERIFY(!config.iatAppKey().isEmpty());

    const QJsonObject profile = json(CurlWrapper::getInterface(
        VendorServer::deviceProfileUrl(QStringLiteral("ZYM0000001"), QStringLiteral("M1")).toStdString()));
    QCOMPARE(profile.value(QStringLiteral("errCode")).toInt(-1), 0);
    // The drop-in receiver's mouse is known too, under either serial.
    for (const char* serial : {kSimulatedSerial, kSimulatedMicrosoftSerial}) {
        const QJsonObject known = json(CurlWrapper::getInterface(
            VendorServer::deviceProfileUrl(QLatin1String(serial), QStringLiteral("QX41")).toStdString()));
        QCOMPARE(known.value(QStringLiteral("errCode")).toInt(-1), 0);
        QCOMPARE(known.value(QStringLiteral("data")).toObject().value(QStringLiteral("voice_src")).toString(),
                 serial == kSimulatedSerial ? QStringLiteral("xunfei") : QStringLiteral("microsoft"));
    }

    const QJsonObject token = json(CurlWrapper::postInterface(VendorServer::uploadTokenUrl().toStdString(),
        VendorServer::uploadTokenForm(QStringLiteral("Log.txt"), QStringLiteral("upload/log/20261218/x/")).toStdString()));
    QVERIFY(!token.value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString().isEmpty());

    const QJsonObject update = json(CurlWrapper::getInterface(VendorServer::packageUpdateUrl().toStdString()));
    QCOMPARE(update.value(QStringLiteral("code")).toInt(), 200);
    // Its releases are signed with the key it names in deploy.ini.
    QVERIFY(!DeploySettings::value(QStringLiteral("updatePublicKey")).isEmpty());
    const QJsonObject release = update.value(QStringLiteral("data")).toObject().value(QStringLiteral("last_record")).toObject();
    const QByteArray installer = QByteArray::fromStdString(
        CurlWrapper::getInterface(release.value(QStringLiteral("apk_url")).toString().toStdString()));
    QVERIFY(!installer.isEmpty());
    QVERIFY(InstallerCheck::fromRelease(release).refusal(QCryptographicHash::hash(installer, QCryptographicHash::Sha256)).isEmpty());

    const std::string summary = CurlWrapper::postMultiInterface(VendorServer::meetingSummaryUrl().toStdString(),
                                                                {{"meeting_content", "hello"}}, {});
    QVERIFY(QString::fromStdString(summary).contains(QStringLiteral("hello")));

    // The capture's image-upload tool, on the port deploy.ini names.
    const QString uploadPort = DeploySettings::value(QStringLiteral("imageUploadPort"));
    QVERIFY(uploadPort.toUInt() > 0);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/upload").arg(uploadPort)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArray()));
    QSignalSpy uploaded(reply.get(), &QNetworkReply::finished);
    QVERIFY(uploaded.wait(10000));
    QCOMPARE(json(reply->readAll().toStdString()).value(QStringLiteral("success")).toBool(), true);

    tool.terminate();
    QVERIFY(tool.waitForFinished(5000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    output += tool.readAll();
    for (const char* path : {"/api/system/v3/getKey", "/api/system/v1/authOpenKey", "/api/package/uploadToken",
                             "/api/app/v1/packageUpdate", "/api/content/v1/meeting_summary"})
        QVERIFY2(output.contains(path), path);
}

void TstStandins::translatesAndReadsWithTheKeySetItServes()
{
    TestEnv env;
    QProcess tool;
    const QByteArray output = startTool(tool, env);
    QVERIFY2(output.contains("deploy.ini for Zym:"), output.constData());
    // Zym's start-up step: the tool's CA, named in deploy.ini, for Qt's clients.
    QVERIFY(TlsTrust::installDeployCa());

    // The credentials come the way Zym gets them: the key set of the tool.
    const QJsonObject keySet = json(CurlWrapper::getInterface(VendorServer::keySetUrl().toStdString()));
    AppConfig config;
    QVERIFY(config.loadFromJson(KeySetCodec::decode(keySet.value(QStringLiteral("data")).toString().toLatin1())));
    XunFeiTranslator xfTranslator(config.otsAppId(), config.otsAppKey(), config.otsAppSecret());
    MicrosoftTranslator msTranslator(QString(), config.azureTranslateKey(), QString());
    XunfeiOCR xfOcr;
    xfOcr.setAppInfo(config.ocrAppId(), config.ocrAppKey(), config.ocrAppSecret());
    MicrosoftOCR msOcr;
    msOcr.setAppInfo(QString(), config.azureOcrKey(), QString());
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString png = env.path(QStringLiteral("ocr.png"));
    QVERIFY(image.save(png, "PNG"));
    xfOcr.setImageFilePath(png);
    msOcr.setImageFilePath(png);

    const QString xfText = firstResult(xfTranslator, &XunFeiTranslator::translationFinished, [&] {
        xfTranslator.translate(QStringLiteral("你好"), QStringLiteral("auto"), QStringLiteral("en"));
    });
    const QString msText = firstResult(msTranslator, &MicrosoftTranslator::translationFinished, [&] {
        msTranslator.translate(QStringLiteral("halo"), QStringLiteral("auto"), QStringLiteral("en"));
    });
    const QString xfRead = firstResult(xfOcr, &OcrClient::ocrFinished, [&] { xfOcr.performOCR(); });
    const QString msRead = firstResult(msOcr, &OcrClient::ocrFinished, [&] { msOcr.performOCR(); });
    tool.terminate();
    QVERIFY(tool.waitForFinished(5000));
    QCOMPARE(xfText, QStringLiteral("[en] 你好"));
    QCOMPARE(msText, QStringLiteral("[en] halo"));
    QVERIFY2(!xfRead.isEmpty() && !xfRead.startsWith(QLatin1Char('<')), qPrintable(xfRead));
    QCOMPARE(msRead, xfRead);
}

// Zym takes the fetched key set's credentials over deploy.ini's; the tool
// writes the same values into both, so dictation and real-time recognition
// work with or without the fetch. The Microsoft key is in the key set only.
void TstStandins::deployIniHoldsTheKeySetsSpeechCredentials()
{
    TestEnv env;
    QProcess tool;
    const QByteArray output = startTool(tool, env);
    QVERIFY2(output.contains("deploy.ini for Zym:"), output.constData());
    const QJsonObject served = json(CurlWrapper::getInterface(VendorServer::keySetUrl().toStdString()));
    tool.terminate();
    QVERIFY(tool.waitForFinished(5000));
    const QJsonObject keySet = QJsonDocument::fromJson(
        KeySetCodec::decode(served.value(QStringLiteral("data")).toString().toLatin1())).object();
    const QList<QPair<const char*, const char*>> pairs{
        {"xfyunIatAppId", "iat_appid"},          {"xfyunIatApiKey", "iat_appkey"},
        {"xfyunIatApiSecret", "iat_appsecret"},  {"xfyunIntIatAppId", "int_iat_appid"},
        {"xfyunIntIatApiKey", "int_iat_appkey"}, {"xfyunIntIatApiSecret", "int_iat_appsecret"},
        {"tencentAsrAppId", "tencent_asr_appid"}, {"tencentAsrSecretId", "tencent_asr_secretid"},
        {"tencentAsrSecretKey", "tencent_asr_secretkey"},
    };
    for (const auto& [deployKey, keySetKey] : pairs) {
        const QString value = keySet.value(QLatin1String(keySetKey)).toString();
        QVERIFY2(!value.isEmpty(), keySetKey);
        QCOMPARE(DeploySettings::value(QLatin1String(deployKey)), value);
    }
    QVERIFY(!keySet.value(QStringLiteral("microsoft_key")).toString().isEmpty());
    QCOMPARE(DeploySettings::value(QStringLiteral("microsoftSpeechKey"), QStringLiteral("<none>")),
             QStringLiteral("<none>"));
}

QTEST_GUILESS_MAIN(TstStandins)
#include "tst_standins.moc"
