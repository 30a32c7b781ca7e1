/*
 * Brings one extra CA file to two TLS stacks that keep separate trust settings. For Qt, the
 * certificates are parsed and merged into the process-wide default configuration; for libcurl, the
 * PEM text is joined to the system bundle and returned as bytes. The file's path comes from
 * DeploySettings in both cases, and an empty path means there is nothing to add.
 */
#include "curl/tlstrust.h"

#include "core/setting/deploysettings.h"

#include <QDebug>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <curl/curl.h>

namespace {
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

namespace TlsTrust {

bool addCaFileToQtDefaults(const QString& path)
{
    // An unreadable file gives empty bytes and so an empty list, which lets the one check below
    // cover both failures.
    const QList<QSslCertificate> extra = QSslCertificate::fromData(readFile(path), QSsl::Pem);
    if (extra.isEmpty()) {
        qWarning() << "extra CA file could not be read or holds no certificate:" << path;
        return false;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Setting the list turns off Qt's on-demand loading of the system
    // store, so the system's certificates go in explicitly.
    QList<QSslCertificate> all = config.caCertificates();
    if (all.isEmpty())
        all = QSslConfiguration::systemCaCertificates();
    for (const QSslCertificate& cert : extra)
        if (!all.contains(cert))
            all.append(cert);
    config.setCaCertificates(all);
    QSslConfiguration::setDefaultConfiguration(config);
    qDebug() << "extra CA certificates trusted:" << extra.size();
    return true;
}

bool installDeployCa()
{
    const QString path = DeploySettings::tlsCaFile();
    return path.isEmpty() || addCaFileToQtDefaults(path);
}

QString systemBundlePath()
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // cainfo is null when libcurl has no built-in bundle path, and a compiled-in path need not
    // exist on this machine, so both are checked before it is used.
    if (info && info->cainfo && QFile::exists(QString::fromLocal8Bit(info->cainfo)))
        return QString::fromLocal8Bit(info->cainfo);
    return QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
}

QByteArray curlCaBundle()
{
    QByteArray bundle = readFile(systemBundlePath());
    const QString extraPath = DeploySettings::tlsCaFile();
    if (!extraPath.isEmpty()) {
        const QByteArray extra = readFile(extraPath);
        if (extra.isEmpty())
            qWarning() << "extra CA file could not be read:" << extraPath;
        // Without the line break, the last END line of the system bundle and the first BEGIN line
        // of the extra file would run together, and that PEM block could not be parsed.
        if (!bundle.isEmpty() && !bundle.endsWith('\n'))
            bundle += '\n';
        bundle += extra;
    }
    return bundle;
}

} // namespace TlsTrust
