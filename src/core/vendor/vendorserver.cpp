#include "core/vendor/vendorserver.h"

#include "core/setting/deploysettings.h"

#include <QUrl>

namespace VendorServer {
namespace {
QString baseUrl(const char* key, const char* fallback)
{
    QString url = DeploySettings::value(QLatin1String(key), QLatin1String(fallback)).trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QByteArray encoded(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}
}

QString adminBaseUrl() { return baseUrl("adminBaseUrl", "https://admin.zym-cloud.example"); }
QString contentBaseUrl() { return baseUrl("contentBaseUrl", "https://content.zym-cloud.example"); }
QString productKey() { return DeploySettings::value(QStringLiteral("productKey"), QStringLiteral("ZYM0LINUX5")); }
QString storageUploadUrl()
{
    return DeploySettings::value(QStringLiteral("storageUploadUrl"), QStringLiteral("https://upload.zym-storage.example/"));
}

QByteArray keySetUrl() { return adminBaseUrl().toUtf8() + kKeySetPath; }

QByteArray deviceProfileUrl(const QString& serial, const QString& productModel)
{
    return adminBaseUrl().toUtf8() + kDeviceProfilePath + "?serialstring=" + encoded(serial)
        + "&product_model=" + encoded(productModel) + "&customer=" + kCustomer
        + "&pm_id=" + QByteArray::number(kPmId);
}

QByteArray uploadTokenUrl() { return adminBaseUrl().toUtf8() + kUploadTokenPath; }

QByteArray uploadTokenForm(const QString& fileName, const QString& folder)
{
    return "filename=" + encoded(fileName) + "&path=" + encoded(folder);
}

QByteArray packageUpdateUrl()
{
    return adminBaseUrl().toUtf8() + kPackageUpdatePath + "?p_key=" + encoded(productKey());
}

QByteArray meetingSummaryUrl() { return contentBaseUrl().toUtf8() + kMeetingSummaryPath; }

} // namespace VendorServer
