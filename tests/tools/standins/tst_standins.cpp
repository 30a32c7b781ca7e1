// zym-standins as a person uses it: started with an output folder, it writes
// ca.pem and deploy.ini there, and Zym's own clients, reading that
// deploy.ini, get answers to all five vendor requests over HTTPS on loopback.
#include "core/config/appconfig.h"
#include "core/config/keysetcodec.h"
#include "core/vendor/vendorserver.h"
#include "curl/curlwrapper.h"
#include "testenv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <curl/curl.h>

namespace {
QJsonObject json(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}
}

class TstStandins : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { curl_global_init(CURL_GLOBAL_ALL); }
    void cleanupTestCase() { curl_global_cleanup(); }
    void answersTheFiveRequests();
};

void TstStandins::answersTheFiveRequests()
{
    TestEnv env;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(TestEnv::binDir() + QStringLiteral("/zym-standins"), {QStringLiteral("-o"), env.appDir()});
    QVERIFY2(tool.waitForStarted(), qPrintable(tool.errorString()));
    QByteArray output;
    while (!output.contains("deploy.ini for Zym:") && tool.state() == QProcess::Running) {
        tool.waitForReadyRead(1000);
        output += tool.readAll();
    }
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

    const QJsonObject token = json(CurlWrapper::postInterface(VendorServer::uploadTokenUrl().toStdString(),
        VendorServer::uploadTokenForm(QStringLiteral("Log.txt"), QStringLiteral("upload/log/20261218/x/")).toStdString()));
    QVERIFY(!token.value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString().isEmpty());

    const QJsonObject update = json(CurlWrapper::getInterface(VendorServer::packageUpdateUrl().toStdString()));
    QCOMPARE(update.value(QStringLiteral("code")).toInt(), 200);

    const std::string summary = CurlWrapper::postMultiInterface(VendorServer::meetingSummaryUrl().toStdString(),
                                                                {{"meeting_content", "hello"}}, {});
    QVERIFY(QString::fromStdString(summary).contains(QStringLiteral("hello")));

    tool.terminate();
    QVERIFY(tool.waitForFinished(5000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    output += tool.readAll();
    for (const char* path : {"/api/system/v3/getKey", "/api/system/v1/authOpenKey", "/api/package/uploadToken",
                             "/api/app/v1/packageUpdate", "/api/content/v1/meeting_summary"})
        QVERIFY2(output.contains(path), path);
}

QTEST_GUILESS_MAIN(TstStandins)
#include "tst_standins.moc"
