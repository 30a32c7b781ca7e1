// The deployment's extra CA is trusted beside the system's, by Qt and by
// libcurl alike, and a bad file leaves the system's trust as it was.
#include "curl/tlstrust.h"
#include "core/setting/deploysettings.h"
#include "netkit.h"
#include "testenv.h"

#include <QSslConfiguration>
#include <QTest>

class TstTlsTrust : public QObject {
    Q_OBJECT
private slots:
    void noExtraFileIsFine();
    void qtDefaultsKeepSystemCertificates();
    void unreadableFileIsReported();
    void curlBundleHoldsSystemAndExtra();
};

void TstTlsTrust::noExtraFileIsFine()
{
    TestEnv env;
    QVERIFY(TlsTrust::installDeployCa());
    QCOMPARE(TlsTrust::curlCaBundle(), TestEnv::readFile(TlsTrust::systemBundlePath()));
}

void TstTlsTrust::qtDefaultsKeepSystemCertificates()
{
    TestEnv env;
    const TestCa ca(QStringLiteral("Deploy CA"));
    QVERIFY(ca.writeCaFile(env.path("extra.pem")));
    DeploySettings::setValue(QStringLiteral("tlsCaFile"), QStringLiteral("extra.pem"));  // relative to the app folder
    // This can be 0 on a machine without system certificates, which is why the last check is
    // guarded: first() must not be called on an empty list.
    const int systemCount = QSslConfiguration::systemCaCertificates().size();
    QVERIFY(TlsTrust::installDeployCa());
    const QList<QSslCertificate> trusted = QSslConfiguration::defaultConfiguration().caCertificates();
    QVERIFY(trusted.contains(ca.caCertificate()));
    // With 140 system certificates the list must hold at least 141. A lower bound is used, so
    // further entries do no harm.
    QVERIFY(trusted.size() >= systemCount + 1);
    if (systemCount > 0)
        QVERIFY(trusted.contains(QSslConfiguration::systemCaCertificates().first()));
}

void TstTlsTrust::unreadableFileIsReported()
{
    TestEnv env;
    QVERIFY(QDir().mkpath(env.path("folder.pem")));  // a folder where the file should be
    DeploySettings::setValue(QStringLiteral("tlsCaFile"), env.path("folder.pem"));
    // The default configuration belongs to the whole process and an earlier test may have changed
    // it, so the list is compared with the one just before the call, not with the system's.
    const QList<QSslCertificate> before = QSslConfiguration::defaultConfiguration().caCertificates();
    QVERIFY(!TlsTrust::installDeployCa());
    QCOMPARE(QSslConfiguration::defaultConfiguration().caCertificates(), before);
}

void TstTlsTrust::curlBundleHoldsSystemAndExtra()
{
    TestEnv env;
    const QString path = NetKit::trustTestCa(env.appDir());
    QVERIFY(!path.isEmpty());
    const QByteArray system = TestEnv::readFile(TlsTrust::systemBundlePath());
    const QByteArray bundle = TlsTrust::curlCaBundle();
    // Checking both ends instead of the whole leaves room for a separator between the system's
    // certificates and the added one.
    QVERIFY(bundle.startsWith(system));
    QVERIFY(bundle.endsWith(TestCa::shared().caPem()));
}

QTEST_GUILESS_MAIN(TstTlsTrust)
#include "tst_tlstrust.moc"
