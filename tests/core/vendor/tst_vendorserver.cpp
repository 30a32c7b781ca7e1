// The vendor server interface: the URLs the program builds, and the stand-in
// answering all five requests the way the program relies on.
#include "core/config/appconfig.h"
#include "core/config/keysetcodec.h"
#include "core/setting/deploysettings.h"
#include "core/vendor/vendorserver.h"
#include "curl/curlwrapper.h"
#include "netkit.h"
#include "testenv.h"
#include "vendorstandin.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <curl/curl.h>

namespace {
QJsonObject getJson(const QByteArray& url)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(CurlWrapper::getInterface(url.toStdString()))).object();
}
}

class TstVendorServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void deviceProfileUrl_data();
    void deviceProfileUrl();
    void baseUrlsAndProductKey();
    void keySetDecodesIntoAppConfig();
    void keySetWithOtherScrambleByteFailsToLoad();
    void deviceProfile_data();
    void deviceProfile();
    void uploadTokenAndStorage();
    void packageUpdate_data();
    void packageUpdate();
    void meetingSummary();

private:
    std::unique_ptr<TestEnv> m_env;
    StubHttpsServer m_server;
    std::unique_ptr<VendorStandIn> m_vendor;
};

void TstVendorServer::initTestCase()
{
    curl_global_init(CURL_GLOBAL_ALL);
    QVERIFY(m_server.start());
}

void TstVendorServer::cleanupTestCase()
{
    m_server.stop();
    curl_global_cleanup();
}

void TstVendorServer::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(!NetKit::trustTestCa(m_env->appDir()).isEmpty());
    m_server.clearScript();
    m_server.clearRequests();
    m_vendor = std::make_unique<VendorStandIn>();
    m_vendor->addDevice(QStringLiteral("SN-1"), {QStringLiteral("id"), QStringLiteral("M9"), QStringLiteral("microsoft"),
                                                 QStringLiteral("Single"), QStringLiteral("Multi")});
    m_vendor->registerOn(m_server);
    m_vendor->applyDeploySettings(m_server);
}

void TstVendorServer::cleanup()
{
    m_vendor.reset();
    m_env.reset();
}

void TstVendorServer::deviceProfileUrl_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("plain") << "A1B2" << "M9" << QByteArray("serialstring=A1B2&product_model=M9&customer=Tavrune&pm_id=2");
    QTest::newRow("hostile serial cannot add items")
        << "X&customer=Other" << "M 9" << QByteArray("serialstring=X%26customer%3DOther&product_model=M%209&customer=Tavrune&pm_id=2");
    QTest::newRow("empty") << "" << "" << QByteArray("serialstring=&product_model=&customer=Tavrune&pm_id=2");
}

void TstVendorServer::deviceProfileUrl()
{
    QFETCH(QString, serial);
    QFETCH(QString, model);
    QFETCH(QByteArray, query);
    QCOMPARE(VendorServer::deviceProfileUrl(serial, model),
             m_server.origin().toUtf8() + "/api/system/v1/authOpenKey?" + query);
}

void TstVendorServer::baseUrlsAndProductKey()
{
    DeploySettings::setValue(QStringLiteral("adminBaseUrl"), QStringLiteral("https://a.example//"));
    DeploySettings::setValue(QStringLiteral("productKey"), QStringLiteral("AB12&x"));
    QCOMPARE(VendorServer::keySetUrl(), QByteArray("https://a.example/api/system/v3/getKey"));
    QCOMPARE(VendorServer::packageUpdateUrl(), QByteArray("https://a.example/api/app/v1/packageUpdate?p_key=AB12%26x"));
    QCOMPARE(VendorServer::uploadTokenForm(QStringLiteral("Log.txt"), QStringLiteral("upload/log/1/a b/")),
             QByteArray("filename=Log.txt&path=upload%2Flog%2F1%2Fa%20b%2F"));
    QCOMPARE(VendorServer::meetingSummaryUrl(), m_server.origin().toUtf8() + "/api/content/v1/meeting_summary");
}

void TstVendorServer::keySetDecodesIntoAppConfig()
{
    const QJsonObject reply = getJson(VendorServer::keySetUrl());
    QCOMPARE(reply.value(QStringLiteral("errCode")).toInt(-1), 0);
    const QByteArray json = KeySetCodec::decode(reply.value(QStringLiteral("data")).toString().toLatin1());
    AppConfig config;
    QVERIFY(config.loadFromJson(json));
    QCOMPARE(config.iatAppId(), QStringLiteral("standin-iat_appid"));
    QCOMPARE(config.tencentAsrSecretkey(), QStringLiteral("standin-tencent_asr_secretkey"));
    QCOMPARE(QJsonDocument::fromJson(json).object().value(QStringLiteral("microsoft_region")).toString(),
             QStringLiteral("southeastasia"));
}

void TstVendorServer::keySetWithOtherScrambleByteFailsToLoad()
{
    DeploySettings::setValue(QStringLiteral("keySetScrambleByte"), QString::number(m_vendor->scrambleByte() ^ 0x21));
    const QJsonObject reply = getJson(VendorServer::keySetUrl());
    // The checksum covers the scrambled bytes, so it still matches; the JSON does not.
    const QByteArray json = KeySetCodec::decode(reply.value(QStringLiteral("data")).toString().toLatin1());
    QVERIFY(!json.isEmpty());
    AppConfig config;
    QVERIFY(!config.loadFromJson(json));
}

void TstVendorServer::deviceProfile_data()
{
    QTest::addColumn<QByteArray>("query");  // data functions run before init(): no base URL yet
    QTest::addColumn<int>("errCode");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("voiceSrc");
    QTest::addColumn<QString>("mShort");
    QTest::newRow("known device") << QByteArray("serialstring=SN-1&product_model=M9&customer=Tavrune&pm_id=2")
                                  << 0 << "id" << "microsoft" << "Single";
    QTest::newRow("unknown device: country only") << QByteArray("serialstring=SN-2&product_model=M9&customer=Tavrune&pm_id=2")
                                                  << 10002 << "cn" << "" << "";
    QTest::newRow("no customer") << QByteArray("serialstring=SN-1&pm_id=2")
                                 << 10001 << "" << "" << "";
}

void TstVendorServer::deviceProfile()
{
    QFETCH(QByteArray, query);
    const QJsonObject reply = getJson(VendorServer::adminBaseUrl().toUtf8() + "/api/system/v1/authOpenKey?" + query);
    QTEST(reply.value(QStringLiteral("errCode")).toInt(-1), "errCode");
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    QTEST(data.value(QStringLiteral("country")).toString(), "country");
    QTEST(data.value(QStringLiteral("voice_src")).toString(), "voiceSrc");
    QTEST(data.value(QStringLiteral("MShort")).toString(), "mShort");
}

void TstVendorServer::uploadTokenAndStorage()
{
    const QString folder = QStringLiteral("upload/log/20261218/SN-1/");
    const QJsonObject grant = QJsonDocument::fromJson(QByteArray::fromStdString(CurlWrapper::postInterface(
        VendorServer::uploadTokenUrl().toStdString(),
        VendorServer::uploadTokenForm(QStringLiteral("Log.txt"), folder).toStdString()))).object();
    QCOMPARE(grant.value(QStringLiteral("code")).toInt(), 200);
    const QJsonObject data = grant.value(QStringLiteral("data")).toObject();
    const QString token = data.value(QStringLiteral("token")).toString();
    const QString key = data.value(QStringLiteral("key")).toString();
    QCOMPARE(key, folder + QStringLiteral("Log.txt"));
    QVERIFY(TestEnv::writeFile(m_env->path("Log.txt"), "content"));
    const std::vector<CurlWrapper::Part> parts = {
        {"token", token.toStdString()}, {"file", m_env->path("Log.txt").toStdString()}, {"key", key.toStdString()}};
    const QString storage = VendorServer::storageUploadUrl();
    const QJsonObject stored = QJsonDocument::fromJson(QByteArray::fromStdString(
        CurlWrapper::postMultiInterface(storage.toStdString(), parts, {}))).object();
    QVERIFY(stored.contains(QStringLiteral("hash")));
    QCOMPARE(stored.value(QStringLiteral("key")).toString(), key);
    QCOMPARE(m_vendor->storedObjects().value(key), QByteArray("content"));
    // A token is good for one upload only.
    const QJsonObject again = QJsonDocument::fromJson(QByteArray::fromStdString(
        CurlWrapper::postMultiInterface(storage.toStdString(), parts, {}))).object();
    QVERIFY(!again.contains(QStringLiteral("hash")));
}

void TstVendorServer::packageUpdate_data()
{
    QTest::addColumn<QString>("productKey");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("versions");
    QTest::newRow("right key") << "ZYM0LINUX5" << 200 << 5054;
    QTest::newRow("wrong key") << "OTHER00000" << 401 << 0;
}

void TstVendorServer::packageUpdate()
{
    QFETCH(QString, productKey);
    DeploySettings::setValue(QStringLiteral("productKey"), productKey);
    const QJsonObject reply = getJson(VendorServer::packageUpdateUrl());
    QTEST(reply.value(QStringLiteral("code")).toInt(), "code");
    const QJsonObject last = reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("last_record")).toObject();
    QTEST(last.value(QStringLiteral("versions")).toInt(), "versions");
    if (last.contains(QStringLiteral("apk_url"))) {
        const QByteArray installer = QByteArray::fromStdString(
            CurlWrapper::getInterface(last.value(QStringLiteral("apk_url")).toString().toStdString()));
        QVERIFY(!installer.isEmpty());
        // The reply vouches for what the download serves.
        QCOMPARE(last.value(QStringLiteral("sha256")).toString().toLatin1(),
                 QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex());
    }
}

void TstVendorServer::meetingSummary()
{
    const std::string url = VendorServer::meetingSummaryUrl().toStdString();
    const std::string summary = CurlWrapper::postMultiInterface(url, {{"meeting_content", "Rapat <anggaran> dimulai"}}, {});
    QVERIFY(QString::fromStdString(summary).contains(QStringLiteral("Rapat &lt;anggaran&gt; dimulai")));
    const std::string refused = CurlWrapper::postMultiInterface(url, {{"other", "x"}}, {});
    QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(refused)).object().value(QStringLiteral("code")).toInt(), 400);
}

QTEST_GUILESS_MAIN(TstVendorServer)
#include "tst_vendorserver.moc"
