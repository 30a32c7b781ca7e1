// The installer check: what the update reply must announce before a
// downloaded installer may run. Keys and signatures are made here with
// OpenSSL directly, not with the code under test.
#include "core/setting/deploysettings.h"
#include "core/update/installercheck.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QTest>

#include <openssl/evp.h>

#include <memory>

namespace {
// A fresh Ed25519 key pair for each object, so two Signers have different keys. If OpenSSL fails
// to make one, key stays null.
struct Signer {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};

    Signer()
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        EVP_PKEY* made = nullptr;
        // OpenSSL hands over a key that the caller must free. It is taken into the smart pointer
        // only when both steps have succeeded.
        if (context && EVP_PKEY_keygen_init(context.get()) == 1 && EVP_PKEY_keygen(context.get(), &made) == 1)
            key.reset(made);
    }
    QString publicKey() const
    {
        // A raw Ed25519 public key is 32 bytes. length goes in as the room available and comes
        // back as the bytes written.
        QByteArray raw(32, '\0');
        size_t length = 32;
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &length);
        return QString::fromLatin1(raw.toBase64());
    }
    QString sign(const QByteArray& message) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // An Ed25519 signature is 64 bytes, whatever the length of the message.
        QByteArray signature(64, '\0');
        size_t length = 64;
        // No digest is named, because Ed25519 does its own hashing and OpenSSL refuses one here.
        // For the same reason the message is signed in a single call, not in pieces.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.constData()), message.size());
        return QString::fromLatin1(signature.toBase64());
    }
};

const QByteArray kInstaller("installer bytes");
// The 32 raw bytes, not hex. The check under test takes this form, and the Signers sign it in
// place of the installer itself.
QByteArray digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }
}

class TstInstallerCheck : public QObject {
    Q_OBJECT
private slots:
    void refusal_data();
    void refusal();
    void readsTheReleaseAndTheDeployKey();
};

// Without a public key the hash alone decides. With one, a matching signature is needed as well,
// and a key that cannot be used refuses the installer.
void TstInstallerCheck::refusal_data()
{
    QTest::addColumn<QString>("sha256");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<bool>("accepted");
    const Signer vendor;
    const Signer other;
    const QString hex = QString::fromLatin1(digest(kInstaller).toHex());
    const QString signature = vendor.sign(digest(kInstaller));
    QTest::newRow("hash, no key set") << hex << "" << "" << true;
    QTest::newRow("hash in capitals") << hex.toUpper() << "" << "" << true;
    QTest::newRow("no hash") << "" << "" << "" << false;
    QTest::newRow("another file's hash") << QString::fromLatin1(digest("other").toHex()) << "" << "" << false;
    // 62 of the 64 digits, which is still valid hex but just 31 bytes.
    QTest::newRow("hash cut short") << hex.left(62) << "" << "" << false;
    // The length stays at 64, so the digits themselves have to be looked at.
    QTest::newRow("hash not hex") << QString(hex).replace(0, 2, "zz") << "" << "" << false;
    QTest::newRow("hash and signature") << hex << signature << vendor.publicKey() << true;
    QTest::newRow("key set, no signature") << hex << "" << vendor.publicKey() << false;
    QTest::newRow("signed by another key") << hex << other.sign(digest(kInstaller)) << vendor.publicKey() << false;
    QTest::newRow("signature of another file") << hex << vendor.sign(digest("other")) << vendor.publicKey() << false;
    // The asterisk is not in the base64 alphabet. A decoder that skips such characters would
    // quietly work on other bytes.
    QTest::newRow("signature not base64") << hex << QString(signature).replace(0, 1, "*") << vendor.publicKey() << false;
    QTest::newRow("key not base64: refused, not skipped") << hex << signature << "not a key!" << false;
    // Valid base64, but of 16 bytes where an Ed25519 key has 32.
    QTest::newRow("key too short") << hex << signature << QString::fromLatin1(QByteArray(16, 'k').toBase64()) << false;
}

void TstInstallerCheck::refusal()
{
    QFETCH(QString, sha256);
    QFETCH(QString, signature);
    QFETCH(QString, publicKey);
    QFETCH(bool, accepted);
    const InstallerCheck check(sha256, signature, publicKey);
    const QString refusal = check.refusal(digest(kInstaller));
    // An empty refusal means that the installer may run. Otherwise the text is the reason, and it
    // is printed if the row fails.
    QVERIFY2(refusal.isEmpty() == accepted, qPrintable(refusal));
    // Nothing runs without a digest of what arrived.
    QVERIFY(!check.refusal(QByteArray()).isEmpty());
}

void TstInstallerCheck::readsTheReleaseAndTheDeployKey()
{
    TestEnv env;
    const Signer vendor;
    const QJsonObject release{{"versions", 5054},
                              {"sha256", QString::fromLatin1(digest(kInstaller).toHex())},
                              {"signature", vendor.sign(digest(kInstaller))}};
    // No key has been set yet, so the hash is enough and the signature in the release is not
    // called for.
    QVERIFY(InstallerCheck::fromRelease(release).refusal(digest(kInstaller)).isEmpty());
    // The public key of a pair made on the spot, which did not sign this release. The same release
    // is now refused, and so the key is read from the settings when fromRelease builds the check.
    DeploySettings::setValue(QStringLiteral("updatePublicKey"), Signer().publicKey());
    QVERIFY(!InstallerCheck::fromRelease(release).refusal(digest(kInstaller)).isEmpty());
    DeploySettings::setValue(QStringLiteral("updatePublicKey"), vendor.publicKey());
    QVERIFY(InstallerCheck::fromRelease(release).refusal(digest(kInstaller)).isEmpty());
}

QTEST_GUILESS_MAIN(TstInstallerCheck)
#include "tst_installercheck.moc"
