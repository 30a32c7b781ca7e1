/*
 * Prepares a home folder whose NSS database trusts a test CA and points a process or a child's
 * environment at it. The constructor calls trustCa(), which writes the CA to a PEM file and hands
 * over to trustCaFile(); that creates the database if needed and has certutil add the certificate.
 * The first failing step leaves its reason in error, which the constructor keeps for isValid().
 * The temporary folder goes away with the object, so the object must outlive its users.
 */
#include "browserhome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
QString nssDir(const QString& homeDir)
{
    return QDir(homeDir).filePath(QStringLiteral(".pki/nssdb"));
}

// Blocks until certutil ends, for at most 30 seconds. The error pointer must not be null, since
// failures write to it unchecked.
bool certutil(const QStringList& arguments, QString* error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("certutil"));
    if (program.isEmpty()) {
        *error = QStringLiteral("certutil is missing (libnss3-tools; run ./scripts/setup.sh)");
        return false;
    }
    QProcess process;
    // Merged so that the error message also holds what certutil prints to standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("certutil %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool createNssDatabase(const QString& homeDir, QString* error)
{
    const QString dir = nssDir(homeDir);
    // cert9.db belongs to the SQL format that the "sql:" prefix selects. An existing database is
    // kept with its certificates, so several CAs can be added to one home.
    if (QFile::exists(dir + QStringLiteral("/cert9.db")))
        return true;
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot make %1").arg(dir);
        return false;
    }
    // The empty password keeps certutil from prompting for one, which nobody could answer here.
    return certutil({QStringLiteral("-N"), QStringLiteral("-d"), QStringLiteral("sql:") + dir,
                     QStringLiteral("--empty-password")},
                    error);
}
}

BrowserHome::BrowserHome(const TestCa& ca)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the home");
        return;
    }
    QString error;
    if (!trustCa(m_dir.path(), ca, &error))
        m_error = error;
}

void BrowserHome::useForThisProcess() const
{
    qputenv("HOME", QFile::encodeName(path()));
    // The XDG variables are set as well because inherited values would take precedence over the
    // defaults below HOME.
    qputenv("XDG_DATA_HOME", QFile::encodeName(path() + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path() + QStringLiteral("/.cache")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path() + QStringLiteral("/.config")));
}

void BrowserHome::applyTo(QProcessEnvironment& environment) const
{
    environment.insert(QStringLiteral("HOME"), path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path() + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/.config"));
}

bool BrowserHome::trustCa(const QString& homeDir, const TestCa& ca, QString* error)
{
    if (!ca.isValid()) {
        *error = QStringLiteral("the test CA is not valid");
        return false;
    }
    if (!QDir().mkpath(homeDir)) {
        *error = QStringLiteral("cannot make %1").arg(homeDir);
        return false;
    }
    const QString caFile = QDir(homeDir).filePath(QStringLiteral("browser-test-ca.pem"));
    if (!ca.writeCaFile(caFile)) {
        *error = QStringLiteral("cannot write %1").arg(caFile);
        return false;
    }
    return trustCaFile(homeDir, caFile, error);
}

bool BrowserHome::trustCaFile(const QString& homeDir, const QString& caFile, QString* error)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(caFile, QSsl::Pem);
    if (certificates.isEmpty()) {
        *error = QStringLiteral("no CA certificate in %1").arg(caFile);
        return false;
    }
    if (!createNssDatabase(homeDir, error))
        return false;
    // Trusted to issue server certificates ("C"), nothing else.
    const QSslCertificate& ca = certificates.first();
    // The serial number keeps CAs with the same common name apart in one database. Common name
    // "Test CA" and serial 01:ab give "Test CA 01:ab".
    const QString nickname = ca.subjectInfo(QSslCertificate::CommonName).value(0) + QLatin1Char(' ')
        + QString::fromLatin1(ca.serialNumber());
    return certutil({QStringLiteral("-A"), QStringLiteral("-d"), QStringLiteral("sql:") + nssDir(homeDir),
                     QStringLiteral("-n"), nickname, QStringLiteral("-t"), QStringLiteral("C,,"),
                     QStringLiteral("-i"), caFile},
                    error);
}
