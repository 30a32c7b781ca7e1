/*
 * Plays a vendor's web services for tests: key set, device lookup, log upload, update check with
 * installer, and meeting summary. Setters fill one mutex-guarded State, and the routes added by
 * registerOn() answer from it, so a change shows in the next request. An upload takes two
 * requests, one for a token and one that spends it. Tests point the client here with
 * applyDeploySettings() and read back what arrived through storedObjects() and issuedTokens().
 */
#include "vendorstandin.h"

#include "core/config/appconfig.h"
#include "core/config/keysetcodec.h"
#include "core/setting/deploysettings.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <optional>

#include <openssl/evp.h>

// Shared between the VendorStandIn and its route handlers. Each handler that needs it holds its
// own shared_ptr, so the data stays alive even if the VendorStandIn goes before the server. Take
// the mutex for every access.
struct VendorStandIn::State {
    mutable QMutex mutex;
    QJsonObject keySet = VendorStandIn::fakeKeySet();
    quint8 scramble = KeySetCodec::kDefaultScrambleByte;
    QString productKey = QStringLiteral("ZYM0LINUX5");
    int latestVersion = 5054;
    QByteArray installer = QByteArray("#!/bin/sh\necho zym installer stand-in\n");
    std::optional<QString> announcedSha256;  // unset: the installer's own
    std::shared_ptr<EVP_PKEY> signingKey;
    QHash<QString, Device> devices;
    QHash<QString, QString> openGrants;  // token -> storage key, until used
    QHash<QString, QByteArray> stored;
    int tokensIssued = 0;
    QStringList tokens;
    QString origin;
};

namespace {
StubReply jsonReply(const QJsonObject& object, int status = 200)
{
    return StubReply::json(QJsonDocument(object), status);
}

// The result has two characters per byte, so 16 bytes give 32 hex digits.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// Returns an empty pointer on failure, which the rest of the code treats like having no signing
// key.
std::shared_ptr<EVP_PKEY> newEd25519Key()
{
    EVP_PKEY* key = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &key) != 1)
        return {};
    return std::shared_ptr<EVP_PKEY>(key, &EVP_PKEY_free);
}

QByteArray rawPublicKey(EVP_PKEY* key)
{
    // A raw Ed25519 public key is 32 bytes long.
    QByteArray raw(32, Qt::Uninitialized);
    size_t length = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &length) != 1)
        return {};
    raw.truncate(int(length));
    return raw;
}

QByteArray ed25519Sign(EVP_PKEY* key, const QByteArray& message)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray signature(64, Qt::Uninitialized);
    size_t length = size_t(signature.size());
    // The digest argument is null because Ed25519 does its own hashing, and it only signs a whole
    // message in one call. The signature has 64 bytes; a failure gives an empty array.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                          reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) != 1)
        return {};
    signature.truncate(int(length));
    return signature;
}

bool isForm(const StubRequest& r, const char* mime)
{
    // Drops parameters, so "multipart/form-data; boundary=x" compares as "multipart/form-data".
    // The mime argument has to be lower case.
    return r.header("Content-Type").split(';').first().trimmed().toLower() == mime;
}
}

VendorStandIn::VendorStandIn()
    : m_state(std::make_shared<State>())
{
}

QJsonObject VendorStandIn::fakeKeySet()
{
    QJsonObject o;
    QStringList keys = AppConfig::jsonKeys();
    keys << QStringLiteral("microsoft_region") << QStringLiteral("microsoft_key");
    // Each value contains its own key name, so a test can tell which key ended up where.
    for (const QString& k : keys)
        o.insert(k, QStringLiteral("standin-") + k);
    // Must follow the loop, which has just set this entry to "standin-microsoft_region".
    o.insert(QStringLiteral("microsoft_region"), QStringLiteral("southeastasia"));
    return o;
}

QStringList VendorStandIn::fakeKeySetValues()
{
    // Lists the values of the default set, region included, and not those given to setKeySet().
    QStringList values;
    for (const QJsonValue& value : fakeKeySet())
        values << value.toString();
    return values;
}

void VendorStandIn::setKeySet(const QJsonObject& keySet)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->keySet = keySet;
}

QJsonObject VendorStandIn::keySet() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->keySet;
}

void VendorStandIn::setScrambleByte(quint8 scramble)
{
    // The byte is used by the getKey route and also handed out by deploySettings(), so settings
    // applied earlier must be applied again after a change.
    QMutexLocker lock(&m_state->mutex);
    m_state->scramble = scramble;
}

quint8 VendorStandIn::scrambleByte() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->scramble;
}

void VendorStandIn::setProductKey(const QString& key)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->productKey = key;
}

void VendorStandIn::setLatestRelease(int versions, const QByteArray& installerBytes)
{
    // One lock covers all three fields, so no request sees the new version with the old installer.
    // The reset drops an announced digest, so setAnnouncedSha256() has to come after this call.
    QMutexLocker lock(&m_state->mutex);
    m_state->latestVersion = versions;
    m_state->installer = installerBytes;
    m_state->announcedSha256.reset();
}

void VendorStandIn::setAnnouncedSha256(const QString& hex)
{
    // Overrides only the announced text, not the installer or its signature. An empty string makes
    // the update reply leave out the sha256 field.
    QMutexLocker lock(&m_state->mutex);
    m_state->announcedSha256 = hex;
}

void VendorStandIn::useSigningKey()
{
    // The key is generated before locking, so requests are not held up meanwhile. Each call
    // replaces the key, and the public key must then be read again.
    std::shared_ptr<EVP_PKEY> key = newEd25519Key();
    QMutexLocker lock(&m_state->mutex);
    m_state->signingKey = std::move(key);
}

QString VendorStandIn::updatePublicKey() const
{
    QMutexLocker lock(&m_state->mutex);
    // Base64 of the 32 raw bytes, 44 characters, or an empty string while there is no key.
    return m_state->signingKey ? QString::fromLatin1(rawPublicKey(m_state->signingKey.get()).toBase64()) : QString();
}

void VendorStandIn::addDevice(const QString& serial, const Device& device)
{
    QMutexLocker lock(&m_state->mutex);
    // A second device with the same serial replaces the first.
    m_state->devices.insert(serial, device);
}

QHash<QString, QByteArray> VendorStandIn::storedObjects() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->stored;
}

int VendorStandIn::tokensIssued() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->tokensIssued;
}

QList<QPair<QString, QString>> VendorStandIn::deploySettings(const StubHttpsServer& server) const
{
    // Has to be fetched before the lock: updatePublicKey() takes the same mutex, which is not
    // recursive, so calling it below would deadlock.
    const QString publicKey = updatePublicKey();
    QMutexLocker lock(&m_state->mutex);
    QList<QPair<QString, QString>> entries{
        {QStringLiteral("adminBaseUrl"), server.origin()},
        {QStringLiteral("contentBaseUrl"), server.origin()},
        {QStringLiteral("storageUploadUrl"), server.origin() + QLatin1String(kStoragePath)},
        {QStringLiteral("productKey"), m_state->productKey},
        {QStringLiteral("keySetScrambleByte"), QString::number(m_state->scramble)},
    };
    if (!publicKey.isEmpty())
        entries.append({QStringLiteral("updatePublicKey"), publicKey});
    return entries;
}

void VendorStandIn::applyDeploySettings(const StubHttpsServer& server) const
{
    // Without a signing key there is no updatePublicKey entry, and that setting is then not
    // written at all.
    for (const auto& entry : deploySettings(server))
        DeploySettings::setValue(entry.first, entry.second);
}

void VendorStandIn::registerOn(StubHttpsServer& server)
{
    // The handlers capture this copy instead of the object itself.
    const std::shared_ptr<State> state = m_state;
    {
        QMutexLocker lock(&state->mutex);
        // Read once, so the server must already have its final origin when this is called. Upload
        // and update replies build on it.
        state->origin = server.origin();
    }

    server.route("GET", "/api/system/v3/getKey", [state](const StubRequest&) {
        QMutexLocker lock(&state->mutex);
        // The whole key set travels as one string: compact JSON, encoded with the current scramble
        // byte.
        const QByteArray json = QJsonDocument(state->keySet).toJson(QJsonDocument::Compact);
        return jsonReply({{"errCode", 0}, {"msg", "success"},
                          {"data", QString::fromLatin1(KeySetCodec::encode(json, state->scramble))}});
    });

    server.route("GET", "/api/system/v1/authOpenKey", [state](const StubRequest& r) {
        const QString serial = r.queryItem(QStringLiteral("serialstring"));
        const QString model = r.queryItem(QStringLiteral("product_model"));
        // Errors on this route are told by errCode in the body, while the HTTP status stays 200.
        if (serial.isEmpty() || r.queryItem(QStringLiteral("customer")) != QLatin1String("Tavrune")
            || r.queryItem(QStringLiteral("pm_id")) != QLatin1String("2"))
            return jsonReply({{"errCode", 10001}, {"msg", "invalid parameters"}});
        QMutexLocker lock(&state->mutex);
        if (!state->devices.contains(serial))
            return jsonReply({{"errCode", 10002}, {"msg", "device not registered"},
                              {"data", QJsonObject{{"country", "cn"}}}});
        const Device d = state->devices.value(serial);
        // A device registered without a product name gets the model from the query echoed back.
        QJsonObject data{{"country", d.country},
                         {"product_model", QJsonObject{{"product", d.product.isEmpty() ? model : d.product}}},
                         {"voice_src", d.voiceSrc}};
        // Empty MShort and MLong values are left out of the reply instead of being sent as empty
        // strings.
        if (!d.mShort.isEmpty())
            data.insert(QStringLiteral("MShort"), d.mShort);
        if (!d.mLong.isEmpty())
            data.insert(QStringLiteral("MLong"), d.mLong);
        return jsonReply({{"errCode", 0}, {"msg", "success"}, {"data", data}});
    });

    server.route("POST", "/api/package/uploadToken", [state](const StubRequest& r) {
        const QString fileName = r.formField(QStringLiteral("filename"));
        const QString path = r.formField(QStringLiteral("path"));
        // The storage key is path and filename joined as they are, hence the slash at the end of
        // the path and none in the name: "upload/log/a/" and "x.zip" give "upload/log/a/x.zip". A
        // refusal has code 400 in the body but HTTP status 200.
        if (!isForm(r, "application/x-www-form-urlencoded") || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
            || !path.startsWith(QLatin1String("upload/log/")) || !path.endsWith(QLatin1Char('/')))
            return jsonReply({{"code", 400}, {"msg", "invalid filename or path"}});
        const QString token = QStringLiteral("standin-token-") + randomHex(16);
        const QString key = path + fileName;
        QMutexLocker lock(&state->mutex);
        // Ties the token to this one key. The grant goes away when used, while the tokens list
        // keeps the token for issuedTokens().
        state->openGrants.insert(token, key);
        ++state->tokensIssued;
        state->tokens.append(token);
        return jsonReply({{"code", 200}, {"msg", "success"},
                          {"data", QJsonObject{{"token", token}, {"key", key}, {"domain", state->origin}}}});
    });

    server.route("POST", kStoragePath, [state](const StubRequest& r) {
        // Unlike the token route, this one reports errors through the HTTP status.
        if (!isForm(r, "multipart/form-data"))
            return jsonReply({{"error", "multipart form expected"}}, 400);
        const QString token = r.formField(QStringLiteral("token"));
        const QString key = r.formField(QStringLiteral("key"));
        const StubPart* file = r.part("file");
        if (!file || file->fileName.isEmpty())
            return jsonReply({{"error", "file part missing"}}, 400);
        QMutexLocker lock(&state->mutex);
        if (!state->openGrants.contains(token))
            return jsonReply({{"error", "bad token"}}, 401);
        // A wrong key leaves the grant open, so the token still works with the right key
        // afterwards.
        if (state->openGrants.value(token) != key)
            return jsonReply({{"error", "key does not match the token"}}, 403);
        // A second upload with the same token therefore gets 401. Storing under a key that already
        // exists overwrites the earlier data.
        state->openGrants.remove(token);  // one upload per token
        state->stored.insert(key, file->data);
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(file->data, QCryptographicHash::Sha1).toHex());
        return jsonReply({{"hash", hash}, {"key", key}});
    });

    server.route("GET", "/api/app/v1/packageUpdate", [state](const StubRequest& r) {
        // Held for the whole reply, so version, digest and signature describe the same installer.
        QMutexLocker lock(&state->mutex);
        if (r.queryItem(QStringLiteral("p_key")) != state->productKey)
            return jsonReply({{"code", 401}, {"msg", "unknown product key"}});
        // The vendor vouches for the installer it serves: its digest, signed.
        const QByteArray digest = QCryptographicHash::hash(state->installer, QCryptographicHash::Sha256);
        QJsonObject last{{"versions", state->latestVersion},
                         {"apk_url", state->origin + QLatin1String(kInstallerPath)}};
        const QString sha256 = state->announcedSha256.value_or(QString::fromLatin1(digest.toHex()));
        if (!sha256.isEmpty())
            last.insert(QStringLiteral("sha256"), sha256);
        // The signature covers the 32 raw digest bytes, not their hex text, and it is made from
        // the real installer even if another sha256 is announced.
        if (state->signingKey)
            last.insert(QStringLiteral("signature"),
                        QString::fromLatin1(ed25519Sign(state->signingKey.get(), digest).toBase64()));
        return jsonReply({{"code", 200}, {"msg", "success"},
                          {"data", QJsonObject{{"p_id", 7}, {"last_record", last}}}});
    });

    server.route("GET", kInstallerPath, [state](const StubRequest&) {
        QMutexLocker lock(&state->mutex);
        return StubReply::text(state->installer, 200, "application/octet-stream");
    });

    server.route("POST", "/api/content/v1/meeting_summary", [](const StubRequest& r) {
        const QString content = r.formField(QStringLiteral("meeting_content"));
        if (!isForm(r, "multipart/form-data") || content.trimmed().isEmpty())
            return jsonReply({{"code", 400}, {"msg", "meeting_content missing"}}, 400);
        // Cut before escaping, so an entity such as "&lt;" is never split; the escaped text may
        // exceed 120 characters. The count in the reply is for the full content: 300 characters in
        // give the first 120 and "300 characters".
        const QString summary = content.left(120).toHtmlEscaped();
        return StubReply::text(QStringLiteral("<h3>Summary</h3><p>%1</p><p>%2 characters</p>")
                                   .arg(summary).arg(content.size()).toUtf8());
    });
}

QStringList VendorStandIn::issuedTokens() const
{
    QMutexLocker lock(&m_state->mutex);
    // In order of issue, with tokens already spent included.
    return m_state->tokens;
}
