#include "translatestandins.h"

#include "core/setting/deploysettings.h"

TranslateStandIns::TranslateStandIns(const TranslateStandInKeys& keys, const QString& azureRegion)
    : xfyunTranslate(keys.xfyunTranslate)
    , azureTranslate(keys.azureTranslate, azureRegion)
    , xfyunOcr(keys.xfyunOcr)
    , azureOcr(keys.azureOcr)
{
}

void TranslateStandIns::install(StubHttpsServer& server)
{
    xfyunTranslate.install(server);
    azureTranslate.install(server);
    xfyunOcr.install(server);
    azureOcr.install(server);
}

// The braces fill the fields by position: app id, key, secret within each entry, and the entries
// in the order the struct declares them. A name absent from keySet gives an empty string, not an
// error.
TranslateStandInKeys TranslateStandInKeys::fromKeySet(const QJsonObject& keySet)
{
    const auto v = [&keySet](const char* key) { return keySet.value(QLatin1String(key)).toString(); };
    return {
        {v("ots_appid"), v("ots_appkey"), v("ots_appsecret")},
        {QString(), v("azure_translate_key"), QString()},
        {v("ocr_appid"), v("ocr_appkey"), v("ocr_appsecret")},
        {QString(), v("azure_ocr_key"), QString()},
    };
}

QList<QPair<QString, QString>> TranslateStandIns::deploySettings(const StubHttpsServer& server,
                                                                 const QString& azureRegion)
{
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    return {
        {QStringLiteral("xfyunTranslateHost"), host},
        {QStringLiteral("azureTranslatorHost"), host},
        {QStringLiteral("azureTranslatorRegion"), azureRegion},
        {QStringLiteral("xfyunOcrHost"), host},
        {QStringLiteral("azureVisionEndpoint"), server.origin()},
    };
}

void TranslateStandIns::pointDeploySettingsAt(const StubHttpsServer& server, const QString& azureRegion)
{
    for (const auto& entry : deploySettings(server, azureRegion))
        DeploySettings::setValue(entry.first, entry.second);
}
