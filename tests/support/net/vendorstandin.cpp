#include "vendorstandin.h"

#include "core/config/appconfig.h"
#include "core/config/keysetcodec.h"
#include "core/setting/deploysettings.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRandomGenerator>

struct VendorStandIn::State {
    mutable QMutex mutex;
    QJsonObject keySet = VendorStandIn::fakeKeySet();
    quint8 scramble = KeySetCodec::kDefaultScrambleByte;
    QString productKey = QStringLiteral("ZYM0LINUX5");
    int latestVersion = 5054;
    QByteArray installer = QByteArray("#!/bin/sh\necho zym installer stand-in\n");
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

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

bool isForm(const StubRequest& r, const char* mime)
{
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
    for (const QString& k : keys)
        o.insert(k, QStringLiteral("standin-") + k);
    o.insert(QStringLiteral("microsoft_region"), QStringLiteral("southeastasia"));
    return o;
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
    QMutexLocker lock(&m_state->mutex);
    m_state->latestVersion = versions;
    m_state->installer = installerBytes;
}

void VendorStandIn::addDevice(const QString& serial, const Device& device)
{
    QMutexLocker lock(&m_state->mutex);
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
    QMutexLocker lock(&m_state->mutex);
    return {
        {QStringLiteral("adminBaseUrl"), server.origin()},
        {QStringLiteral("contentBaseUrl"), server.origin()},
        {QStringLiteral("storageUploadUrl"), server.origin() + QLatin1String(kStoragePath)},
        {QStringLiteral("productKey"), m_state->productKey},
        {QStringLiteral("keySetScrambleByte"), QString::number(m_state->scramble)},
    };
}

void VendorStandIn::applyDeploySettings(const StubHttpsServer& server) const
{
    for (const auto& entry : deploySettings(server))
        DeploySettings::setValue(entry.first, entry.second);
}

void VendorStandIn::registerOn(StubHttpsServer& server)
{
    const std::shared_ptr<State> state = m_state;
    {
        QMutexLocker lock(&state->mutex);
        state->origin = server.origin();
    }

    server.route("GET", "/api/system/v3/getKey", [state](const StubRequest&) {
        QMutexLocker lock(&state->mutex);
        const QByteArray json = QJsonDocument(state->keySet).toJson(QJsonDocument::Compact);
        return jsonReply({{"errCode", 0}, {"msg", "success"},
                          {"data", QString::fromLatin1(KeySetCodec::encode(json, state->scramble))}});
    });

    server.route("GET", "/api/system/v1/authOpenKey", [state](const StubRequest& r) {
        const QString serial = r.queryItem(QStringLiteral("serialstring"));
        const QString model = r.queryItem(QStringLiteral("product_model"));
        if (serial.isEmpty() || r.queryItem(QStringLiteral("customer")) != QLatin1String("Tavrune")
            || r.queryItem(QStringLiteral("pm_id")) != QLatin1String("2"))
            return jsonReply({{"errCode", 10001}, {"msg", "invalid parameters"}});
        QMutexLocker lock(&state->mutex);
        if (!state->devices.contains(serial))
            return jsonReply({{"errCode", 10002}, {"msg", "device not registered"},
                              {"data", QJsonObject{{"country", "cn"}}}});
        const Device d = state->devices.value(serial);
        QJsonObject data{{"country", d.country},
                         {"product_model", QJsonObject{{"product", d.product.isEmpty() ? model : d.product}}},
                         {"voice_src", d.voiceSrc}};
        if (!d.mShort.isEmpty())
            data.insert(QStringLiteral("MShort"), d.mShort);
        if (!d.mLong.isEmpty())
            data.insert(QStringLiteral("MLong"), d.mLong);
        return jsonReply({{"errCode", 0}, {"msg", "success"}, {"data", data}});
    });

    server.route("POST", "/api/package/uploadToken", [state](const StubRequest& r) {
        const QString fileName = r.formField(QStringLiteral("filename"));
        const QString path = r.formField(QStringLiteral("path"));
        if (!isForm(r, "application/x-www-form-urlencoded") || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
            || !path.startsWith(QLatin1String("upload/log/")) || !path.endsWith(QLatin1Char('/')))
            return jsonReply({{"code", 400}, {"msg", "invalid filename or path"}});
        const QString token = QStringLiteral("standin-token-") + randomHex(16);
        const QString key = path + fileName;
        QMutexLocker lock(&state->mutex);
        state->openGrants.insert(token, key);
        ++state->tokensIssued;
        state->tokens.append(token);
        return jsonReply({{"code", 200}, {"msg", "success"},
                          {"data", QJsonObject{{"token", token}, {"key", key}, {"domain", state->origin}}}});
    });

    server.route("POST", kStoragePath, [state](const StubRequest& r) {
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
        if (state->openGrants.value(token) != key)
            return jsonReply({{"error", "key does not match the token"}}, 403);
        state->openGrants.remove(token);  // one upload per token
        state->stored.insert(key, file->data);
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(file->data, QCryptographicHash::Sha1).toHex());
        return jsonReply({{"hash", hash}, {"key", key}});
    });

    server.route("GET", "/api/app/v1/packageUpdate", [state](const StubRequest& r) {
        QMutexLocker lock(&state->mutex);
        if (r.queryItem(QStringLiteral("p_key")) != state->productKey)
            return jsonReply({{"code", 401}, {"msg", "unknown product key"}});
        return jsonReply({{"code", 200}, {"msg", "success"},
                          {"data", QJsonObject{{"p_id", 7},
                                               {"last_record", QJsonObject{{"versions", state->latestVersion},
                                                                           {"apk_url", state->origin + QLatin1String(kInstallerPath)}}}}}});
    });

    server.route("GET", kInstallerPath, [state](const StubRequest&) {
        QMutexLocker lock(&state->mutex);
        return StubReply::text(state->installer, 200, "application/octet-stream");
    });

    server.route("POST", "/api/content/v1/meeting_summary", [](const StubRequest& r) {
        const QString content = r.formField(QStringLiteral("meeting_content"));
        if (!isForm(r, "multipart/form-data") || content.trimmed().isEmpty())
            return jsonReply({{"code", 400}, {"msg", "meeting_content missing"}}, 400);
        const QString summary = content.left(120).toHtmlEscaped();
        return StubReply::text(QStringLiteral("<h3>Summary</h3><p>%1</p><p>%2 characters</p>")
                                   .arg(summary).arg(content.size()).toUtf8());
    });
}

QStringList VendorStandIn::issuedTokens() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->tokens;
}
