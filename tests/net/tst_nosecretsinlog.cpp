// Every network call of the core, run with distinctive fake secrets while the
// file log handler is on: Log.txt must hold none of them.
#include "core/config/appconfig.h"
#include "core/config/keysetcodec.h"
#include "core/upload/logupload.h"
#include "core/vendor/vendorserver.h"
#include "curl/curlwrapper.h"
#include "netkit.h"
#include "testenv.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"
#include "vendorstandin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <curl/curl.h>

class TstNoSecretsInLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { curl_global_init(CURL_GLOBAL_ALL); }
    void cleanupTestCase() { curl_global_cleanup(); }
    void logHoldsNoSecret();
};

void TstNoSecretsInLog::logHoldsNoSecret()
{
    TestEnv env;
    // The test certificate authority must be trusted before the first request, or the HTTPS calls
    // would fail early and log little worth searching.
    QVERIFY(!NetKit::trustTestCa(env.appDir()).isEmpty());
    ZymLog::installFileHandler();
    qDebug() << "secret check starts";

    StubHttpsServer server;
    QVERIFY(server.start());
    VendorStandIn vendor;
    QStringList secrets;
    QJsonObject keySet;
    QStringList keys = AppConfig::jsonKeys();
    // Added by hand to the names from AppConfig, so that these two values are served and searched
    // for as well.
    keys << QStringLiteral("microsoft_region") << QStringLiteral("microsoft_key");
    for (const QString& k : keys) {
        // The key's name is part of its value, as in zzKS-azure_ocr_key-9f3, so a failed search
        // tells which key was logged.
        const QString value = QStringLiteral("zzKS-%1-9f3").arg(k);
        keySet.insert(k, value);
        secrets << value;
    }
    vendor.setKeySet(keySet);
    vendor.setProductKey(QStringLiteral("zzPKEY0001"));
    secrets << QStringLiteral("zzPKEY0001");
    vendor.registerOn(server);
    vendor.applyDeploySettings(server);
    server.route("POST", "/speech", StubReply::json(QByteArray(R"({"text":"ok"})")));
    server.route("GET", "/signed", StubReply::json(QByteArray("{}")));
    server.route("POST", "/form", StubReply::json(QByteArray("{}")));

    // Key set: fetch, decode, load, and a rejected text.
    const QJsonObject reply = QJsonDocument::fromJson(
        QByteArray::fromStdString(CurlWrapper::getInterface(VendorServer::keySetUrl().toStdString()))).object();
    const QByteArray keySetText = reply.value(QStringLiteral("data")).toString().toLatin1();
    // Proves that the encoded key set arrived and is long enough for the 24-character search at
    // the end.
    QVERIFY(keySetText.size() > 64);
    AppConfig config;
    QVERIFY(config.loadFromJson(KeySetCodec::decode(keySetText)));
    QCOMPARE(config.azureOcrKey(), QStringLiteral("zzKS-azure_ocr_key-9f3"));
    // Damaged texts are decoded with logging on, since an error path might print its input.
    QVERIFY(KeySetCodec::decode(keySetText.chopped(1)).isEmpty());
    QVERIFY(KeySetCodec::decode(QByteArray("zz") + keySetText.mid(2)).isEmpty());

    // Device profile, update check, meeting summary.
    CurlWrapper::getInterface(VendorServer::deviceProfileUrl(QStringLiteral("SN-1"), QStringLiteral("M1")).toStdString());
    CurlWrapper::getInterface(VendorServer::packageUpdateUrl().toStdString());
    CurlWrapper::postMultiInterface(VendorServer::meetingSummaryUrl().toStdString(), {{"meeting_content", "text"}}, {});

    // Signed URLs, key headers and form secrets, as the speech clients send them.
    const std::string signedUrl = server.url(QStringLiteral("/signed?sig=zzSIG-3321&token=zzTOK-8876")).toString().toStdString();
    CurlWrapper::getInterface(signedUrl);
    CurlWrapper::postInterface(server.url(QStringLiteral("/form")).toString().toStdString(), "secret=zzFORM-1234");
    // The upload below names this file, so it must exist by then.
    QVERIFY(TestEnv::writeFile(env.path("clip.wav"), QByteArray(1000, '\x05')));
    CurlWrapper::postMultiInterface(server.url(QStringLiteral("/speech?code=zzCODE-4455")).toString().toStdString(),
                                    {{"audio", env.path("clip.wav").toStdString()}, {"definition", "zzDEF-6677"}},
                                    {"Ocp-Apim-Subscription-Key: zzSUB-7781", "Authorization: Bearer zzBEARER-5512"});
    secrets << "zzSIG-3321" << "zzTOK-8876" << "zzFORM-1234" << "zzCODE-4455" << "zzDEF-6677" << "zzSUB-7781"
            << "zzBEARER-5512";

    // The log upload itself (its tokens and storage keys are secrets too).
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), QByteArray(320, '\x01')));
    // The upload has to succeed, because the tokens and storage keys searched for below come into
    // being during it.
    QCOMPARE(logUpload(QStringLiteral("SN-1")), 0);
    secrets << vendor.issuedTokens();
    // Guards against an empty token list, with which the search would pass without checking
    // anything.
    QCOMPARE(vendor.issuedTokens().size(), 2);
    secrets << vendor.storedObjects().keys();

    qDebug() << "secret check ends";
    // File logging ends before the log is read, so the test's own later output stays out of it.
    ZymLog::restoreDefaultHandler();
    const QByteArray log = TestEnv::readFile(AppPaths::logFile());
    QVERIFY(log.contains("secret check ends"));
    QVERIFY(log.contains("=> Send header"));  // verbose output was there to leak
    // The encoded key set must not appear either; a short prefix also catches a dump that was cut
    // off.
    QVERIFY(!log.contains(keySetText.left(24)));
    for (const QString& secret : std::as_const(secrets))
        QVERIFY2(!log.contains(secret.toUtf8()), qPrintable(secret));
}

QTEST_GUILESS_MAIN(TstNoSecretsInLog)
#include "tst_nosecretsinlog.moc"
