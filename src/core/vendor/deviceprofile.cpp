#include "core/vendor/deviceprofile.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
std::optional<QString> text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}
}

DeviceProfileReply DeviceProfileReply::parse(const QByteArray& body)
{
    DeviceProfileReply reply;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A JSON array or plain value holds no profile: as unreadable as no body.
    if (!document.isObject())
        return reply;
    const QJsonObject root = document.object();
    reply.errCode = root.value(QStringLiteral("errCode")).toInt(0);
    reply.msg = root.value(QStringLiteral("msg")).toString();
    const QJsonObject data = root.value(QStringLiteral("data")).toObject();
    reply.product = data.value(QStringLiteral("product_model")).toObject().value(QStringLiteral("product")).toString();
    if (reply.errCode != 0 && reply.errCode != kCountryOnlyCode) {
        reply.kind = ServerError;
        return reply;
    }
    reply.country = text(data, "country");
    if (reply.errCode == kCountryOnlyCode) {
        reply.kind = CountryOnly;
        return reply;
    }
    reply.kind = Profile;
    reply.voiceSrc = text(data, "voice_src");
    reply.mShort = text(data, "MShort");
    reply.mLong = text(data, "MLong");
    return reply;
}
