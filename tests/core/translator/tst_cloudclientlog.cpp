// The four clients fed from a key set the way the control centre feeds them,
// each run to a result and to a refusal with distinctive credentials, while
// everything goes to Log.txt. The log must hold none of the credentials, no
// Authorization header and no signed address.
#include "core/config/appconfig.h"
#include "core/ocr/microsoftocr.h"
#include "core/ocr/xunfeiocr.h"
#include "core/translator/microsofttranslator.h"
#include "core/translator/xunfeitranslator.h"
#include "translatefixture.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Puts the fixture's credentials under the names that AppConfig reads, so the clients get them
// through the configuration and not straight from the fixture. The Azure services have just a key.
QJsonObject keySetFor(const TranslateStandInKeys& k)
{
    return QJsonObject{
        {QStringLiteral("ots_appid"), k.xfyunTranslate.appId},
        {QStringLiteral("ots_appkey"), k.xfyunTranslate.apiKey},
        {QStringLiteral("ots_appsecret"), k.xfyunTranslate.apiSecret},
        {QStringLiteral("ocr_appid"), k.xfyunOcr.appId},
        {QStringLiteral("ocr_appkey"), k.xfyunOcr.apiKey},
        {QStringLiteral("ocr_appsecret"), k.xfyunOcr.apiSecret},
        {QStringLiteral("azure_translate_key"), k.azureTranslate.apiKey},
        {QStringLiteral("azure_ocr_key"), k.azureOcr.apiKey},
    };
}

// Runs the call and returns the arguments of the first emission, or an empty list if none came
// within ten seconds.
template <typename Client, typename Signal>
QVariantList waitForOne(Client* client, Signal signal, const std::function<void()>& call)
{
    // The spy must exist before the call, or a signal emitted during the call itself would be
    // missed.
    QSignalSpy spy(client, signal);
    call();
    // wait() reports new emissions only. If the signal came during the call, it times out and
    // returns false although the spy has an entry, hence the second condition.
    if (!spy.wait(10000) && spy.isEmpty())
        return {};
    return spy.first();
}

} // namespace

class TstCloudClientLog : public QObject {
    Q_OBJECT
private slots:
    void everyClientWorksAndTheLogHoldsNoSecret();
};

void TstCloudClientLog::everyClientWorksAndTheLogHoldsNoSecret()
{
    TranslateFixture f;
    QVERIFY(f.start());
    // Installed before the configuration is loaded and the clients are built, so that what they
    // log from the start is in the file too.
    ZymLog::installFileHandler();

    AppConfig config;
    QVERIFY(config.loadFromJson(QJsonDocument(keySetFor(f.keys)).toJson()));
    XunFeiTranslator xfTranslator;
    xfTranslator.setAppInfo(config.otsAppId(), config.otsAppKey(), config.otsAppSecret());
    MicrosoftTranslator msTranslator;
    // Azure uses the key alone, so the other two arguments stay empty.
    msTranslator.setAppInfo(QString(), config.azureTranslateKey(), QString());
    XunfeiOCR xfOcr;
    xfOcr.setAppInfo(config.ocrAppId(), config.ocrAppKey(), config.ocrAppSecret());
    MicrosoftOCR msOcr;
    msOcr.setAppInfo(QString(), config.azureOcrKey(), QString());
    const QString png = f.writePng();
    // performOCR takes no argument. The path set here serves the later refused runs as well.
    xfOcr.setImageFilePath(png);
    msOcr.setImageFilePath(png);

    // Each one through its stand-in, signatures verified there.
    const auto translateXf = [&] { xfTranslator.translate(QStringLiteral("你好"), QStringLiteral("auto"), QStringLiteral("en")); };
    // Both calls are kept as lambdas because the refusal round repeats them, so the two rounds
    // differ in the credentials and not in the request.
    const auto translateMs = [&] { msTranslator.translate(QStringLiteral("halo"), QStringLiteral("auto"), QStringLiteral("en")); };
    QCOMPARE(waitForOne(&xfTranslator, &XunFeiTranslator::translationFinished, translateXf).value(0).toString(),
             QStringLiteral("[en] 你好"));
    QCOMPARE(waitForOne(&msTranslator, &MicrosoftTranslator::translationFinished, translateMs).value(0).toString(),
             QStringLiteral("[en] halo"));
    QCOMPARE(waitForOne(&xfOcr, &OcrClient::ocrFinished, [&] { xfOcr.performOCR(); }).value(0).toString(),
             QStringLiteral("Zym stand-in text"));
    QCOMPARE(waitForOne(&msOcr, &OcrClient::ocrFinished, [&] { msOcr.performOCR(); }).value(0).toString(),
             QStringLiteral("Zym stand-in text"));
    // An empty verdict means the request was accepted. The list holds exactly one, so each client
    // also sent a single request.
    QCOMPARE(f.standIns.xfyunTranslate.verdicts(), QStringList{QString()});
    QCOMPARE(f.standIns.azureTranslate.verdicts(), QStringList{QString()});
    QCOMPARE(f.standIns.xfyunOcr.verdicts(), QStringList{QString()});
    QCOMPARE(f.standIns.azureOcr.verdicts(), QStringList{QString()});

    // And each refused, so the failure paths log too. The iFlytek OCR
    // failure text is Qt's, which names the signed address after a 500.
    xfTranslator.setAppInfo(config.otsAppId(), config.otsAppKey(), QStringLiteral("stale"));
    // An Azure request carries its key directly, so the key is replaced. The iFlytek clients keep
    // their id and key and get a wrong secret, which makes the signature fail.
    msTranslator.setAppInfo(QString(), QStringLiteral("stale-translate-key"), QString());
    xfOcr.setAppInfo(config.ocrAppId(), config.ocrAppKey(), QStringLiteral("stale"));
    msOcr.setAppInfo(QString(), QStringLiteral("stale-ocr-key"), QString());
    // The translators report a refusal through a signal of their own, while the OCR clients use
    // the normal one with an empty text.
    QVERIFY(!waitForOne(&xfTranslator, &XunFeiTranslator::errorOccurred, translateXf).isEmpty());
    QVERIFY(!waitForOne(&msTranslator, &MicrosoftTranslator::errorOccurred, translateMs).isEmpty());
    QCOMPARE(waitForOne(&xfOcr, &OcrClient::ocrFinished, [&] { xfOcr.performOCR(); }).value(0).toString(), QString());
    QCOMPARE(waitForOne(&msOcr, &OcrClient::ocrFinished, [&] { msOcr.performOCR(); }).value(0).toString(), QString());
    QCOMPARE(f.standIns.xfyunOcr.verdicts().last(), QStringLiteral("signature does not match"));
    // The right secret is put back so that the request passes the signature check and the failure
    // comes from the queued 500 alone.
    xfOcr.setAppInfo(config.ocrAppId(), config.ocrAppKey(), config.ocrAppSecret());
    f.standIns.xfyunOcr.queueAnswer(StubReply::json(QByteArray(R"({"message":"internal"})"), 500));
    QCOMPARE(waitForOne(&xfOcr, &OcrClient::ocrFinished, [&] { xfOcr.performOCR(); }).value(0).toString(), QString());

    // Ends the capture before the file is read, so the messages below no longer go into it.
    ZymLog::restoreDefaultHandler();
    const QString log = QString::fromUtf8(TestEnv::readFile(AppPaths::logFile()));
    // An empty log would pass the searches below without proving a thing, so one known line has to
    // be there first.
    QVERIFY(log.contains(QStringLiteral("signature_org:")));      // the log was written
    // Qt's failure text names the address; what is left of it has no query.
    const QStringList failures = log.split(QLatin1Char('\n')).filter(QStringLiteral("OCR request failed:"));
    const QStringList replied = failures.filter(QStringLiteral("server replied"));
    // Exactly one line carries Qt's wording, and the next two checks examine it.
    QCOMPARE(replied.size(), 1);
    QVERIFY2(replied.first().contains(QStringLiteral("/v1/private/hh_ocr_recognize_doc")), qPrintable(replied.first()));
    // The path may stay in the message, but a question mark after it would mean that the signed
    // query had been logged.
    QVERIFY2(!replied.first().contains(QStringLiteral("hh_ocr_recognize_doc?")), qPrintable(replied.first()));

    QStringList secrets;
    // Each credential is searched for as it is and in Base64, the form it could take inside an
    // encoded header. Empty ones are left out, because any text contains the empty string and the
    // check would fail at once.
    for (const StandInCredentials* k : {&f.keys.xfyunTranslate, &f.keys.azureTranslate, &f.keys.xfyunOcr, &f.keys.azureOcr})
        for (const QString& s : {k->appId, k->apiKey, k->apiSecret})
            if (!s.isEmpty())
                secrets << s << QString::fromLatin1(s.toUtf8().toBase64());
    // These two are not part of the fixture's keys and have to be added by hand.
    secrets << QStringLiteral("stale-translate-key") << QStringLiteral("stale-ocr-key");
    for (const QString& secret : std::as_const(secrets))
        QVERIFY2(!log.contains(secret), qPrintable(QStringLiteral("Log.txt holds a credential: ") + secret));
    // Looks for the names around a credential, so a leak is found even if the value was altered.
    // The expected "signature_org:" line does not match "signature=" because of the character
    // after the word.
    for (const QString& marker : {QStringLiteral("authorization"), QStringLiteral("api_key"),
                                  QStringLiteral("Ocp-Apim-Subscription-Key:"), QStringLiteral("signature=")})
        QVERIFY2(!log.contains(marker, Qt::CaseInsensitive), qPrintable(QStringLiteral("Log.txt holds ") + marker));
}

QTEST_GUILESS_MAIN(TstCloudClientLog)
#include "tst_cloudclientlog.moc"
