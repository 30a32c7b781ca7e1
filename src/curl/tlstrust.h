#pragma once
// The extra CA bundle of deploy.ini (tlsCaFile), trusted beside the system's
// certificates by every TLS client in the program. Peer verification itself
// is never turned off.
#include <QByteArray>
#include <QString>

namespace TlsTrust {

// Adds the certificates of deploy.ini's tlsCaFile to Qt's default TLS
// configuration (QSslSocket, QWebSocket, QNetworkAccessManager), keeping the
// system's. main calls it once, before any socket exists. True when there is
// nothing to add or the file was added; false (and a log line) if it could not
// be read or holds no certificate.
bool installDeployCa();

// The same for an explicit file (tests, tools).
bool addCaFileToQtDefaults(const QString& path);

// The PEM bundle libcurl gets: the system bundle followed by tlsCaFile's
// certificates (libcurl's CA setting replaces its built-in bundle rather
// than adding to it). Empty if neither could be read.
QByteArray curlCaBundle();

// Where the system bundle is (libcurl's compiled-in default or Debian's).
QString systemBundlePath();

} // namespace TlsTrust
