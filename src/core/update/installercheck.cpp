#include "core/update/installercheck.h"

#include "core/setting/deploysettings.h"

#include <openssl/evp.h>

#include <memory>

namespace {
constexpr int kDigestBytes = 32;
constexpr int kEd25519KeyBytes = 32;
constexpr int kEd25519SignatureBytes = 64;

bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
                            size_t(message.size()))
        == 1;
}

// Strict base64: anything else decodes to "".
QByteArray fromBase64(const QString& text)
{
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? result.decoded : QByteArray();
}
}

InstallerCheck::InstallerCheck(const QString& sha256Hex, const QString& signatureBase64,
                               const QString& publicKeyBase64)
    : m_sha256Hex(sha256Hex.trimmed())
    , m_signature(signatureBase64)
    , m_publicKey(publicKeyBase64.trimmed())
{
}

InstallerCheck InstallerCheck::fromRelease(const QJsonObject& lastRecord)
{
    return InstallerCheck(lastRecord.value(QStringLiteral("sha256")).toString(),
                          lastRecord.value(QStringLiteral("signature")).toString(),
                          DeploySettings::value(QStringLiteral("updatePublicKey")));
}

QString InstallerCheck::refusal(const QByteArray& sha256Digest) const
{
    if (sha256Digest.size() != kDigestBytes)
        return QStringLiteral("no digest of the download");
    if (m_sha256Hex.isEmpty())
        return QStringLiteral("the update reply names no SHA-256");
    const QByteArray expected = QByteArray::fromHex(m_sha256Hex.toLatin1());
    if (m_sha256Hex.size() != 2 * kDigestBytes || expected.size() != kDigestBytes
        || expected.toHex() != m_sha256Hex.toLower().toLatin1())
        return QStringLiteral("the update reply's SHA-256 is not 64 hex digits");
    if (expected != sha256Digest)
        return QStringLiteral("the SHA-256 of the download differs from the announced one");
    if (m_publicKey.isEmpty())
        return QString();
    const QByteArray key = fromBase64(m_publicKey);
    if (key.size() != kEd25519KeyBytes)
        return QStringLiteral("the deployment's update public key is not a base64 Ed25519 key");
    const QByteArray signature = fromBase64(m_signature);
    if (signature.size() != kEd25519SignatureBytes)
        return QStringLiteral("the update reply carries no valid signature");
    if (!verifyEd25519(key, sha256Digest, signature))
        return QStringLiteral("the signature does not match the vendor's key");
    return QString();
}
