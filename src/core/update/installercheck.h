#pragma once
// What the update reply promises about the installer, and the check of a
// downloaded installer against it: its SHA-256 ("sha256", hex) must match,
// and when the deployment names the vendor's public key (deploy.ini
// "updatePublicKey": base64 of a raw 32-byte Ed25519 key) the reply's
// "signature" (base64) must be that key's Ed25519 signature over the 32
// digest bytes. Nothing is started without both.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

class InstallerCheck {
public:
    InstallerCheck() = default;
    InstallerCheck(const QString& sha256Hex, const QString& signatureBase64, const QString& publicKeyBase64);
    // From the reply's data.last_record and the deployment's public key.
    static InstallerCheck fromRelease(const QJsonObject& lastRecord);

    // Why an installer with this SHA-256 digest must not run, or "" when it may.
    QString refusal(const QByteArray& sha256Digest) const;

private:
    QString m_sha256Hex;
    QString m_signature;
    QString m_publicKey;
};
