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

void TranslateStandIns::pointDeploySettingsAt(const StubHttpsServer& server, const QString& azureRegion)
{
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    DeploySettings::setValue(QStringLiteral("xfyunTranslateHost"), host);
    DeploySettings::setValue(QStringLiteral("azureTranslatorHost"), host);
    DeploySettings::setValue(QStringLiteral("azureTranslatorRegion"), azureRegion);
    DeploySettings::setValue(QStringLiteral("xfyunOcrHost"), host);
    DeploySettings::setValue(QStringLiteral("azureVisionEndpoint"), server.origin());
}
