#pragma once
// BrowserHome: a home folder of a test's own for the embedded browser.
//
// The browser trusts certificates through NSS, in $HOME/.pki/nssdb, not
// through Qt's TLS settings or deploy.ini's tlsCaFile: a page of a stand-in
// server loads only when the home's NSS database trusts the stand-in's CA.
// The browser also keeps its profile below the home (the application-local
// data folder). So every test process that makes a browser context, and
// every Zym child that shows a page, gets a home made here:
//
//   In a test process (before the first browser context):
//     BrowserHome home;                      // trusts TestCa::shared()
//     QVERIFY2(home.isValid(), qPrintable(home.errorString()));
//     home.useForThisProcess();
//   For a Zym child of a TestEnv case (its home is TestEnv::homeDir()):
//     QString error;
//     QVERIFY2(BrowserHome::trustCa(env.homeDir(), TestCa::shared(), &error), qPrintable(error));
//     process.setProcessEnvironment(env.processEnvironment());
//
// certutil (Debian's libnss3-tools, installed by scripts/setup.sh) writes the
// database; without it these fail, they never skip.
#include "testca.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class BrowserHome {
public:
    // A new home whose NSS database trusts ca.
    explicit BrowserHome(const TestCa& ca = TestCa::shared());

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    QString path() const { return m_dir.path(); }

    // Points HOME and the XDG data, cache and config folders of this
    // process at the home. Chromium reads NSS once, when the first browser
    // context is made, so this comes before it.
    void useForThisProcess() const;
    // The same for a child's environment.
    void applyTo(QProcessEnvironment& environment) const;

    // Makes <homeDir>/.pki/nssdb (when missing) and adds ca to it as trusted
    // for servers. False, with the reason in error, when certutil is missing
    // or fails.
    static bool trustCa(const QString& homeDir, const TestCa& ca, QString* error);
    // The same for a CA another process made and wrote to caFile (PEM), as
    // zym-standins writes its ca.pem.
    static bool trustCaFile(const QString& homeDir, const QString& caFile, QString* error);

private:
    QTemporaryDir m_dir;
    QString m_error;
};
