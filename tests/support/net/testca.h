#pragma once
// A certificate authority made fresh at run time (OpenSSL, EC P-256) and a
// server certificate it signed for "localhost" and 127.0.0.1. Nothing is
// committed: every process makes its own, so no key ever lies in the tree.
#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

class TestCa {
public:
    // A new CA named commonName and its server certificate, valid for the
    // subject alternative names serverNames (OpenSSL's text form).
    explicit TestCa(const QString& commonName = QStringLiteral("Zym Test CA"),
                    const QByteArray& serverNames = QByteArrayLiteral("DNS:localhost,IP:127.0.0.1"));

    bool isValid() const { return !m_caPem.isEmpty() && !m_serverCertPem.isEmpty(); }
    QByteArray caPem() const { return m_caPem; }
    QSslCertificate caCertificate() const { return QSslCertificate(m_caPem, QSsl::Pem); }
    QSslCertificate serverCertificate() const { return QSslCertificate(m_serverCertPem, QSsl::Pem); }
    QSslKey serverKey() const { return QSslKey(m_serverKeyPem, QSsl::Ec, QSsl::Pem); }
    QByteArray serverCertificatePem() const { return m_serverCertPem; }
    QByteArray serverKeyPem() const { return m_serverKeyPem; }

    // Writes the CA certificate (PEM) to path, e.g. for deploy.ini's tlsCaFile.
    bool writeCaFile(const QString& path) const;

    // The process-wide CA the stand-ins use unless told otherwise (made once).
    static const TestCa& shared();

private:
    QByteArray m_caPem;
    QByteArray m_serverCertPem;
    QByteArray m_serverKeyPem;
};
