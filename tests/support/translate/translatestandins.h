#pragma once
// The four translation and OCR stand-ins on one HTTPS stand-in server, and
// the deployment settings that send the program's clients there.
#include "azureocrstandin.h"
#include "azuretranslatorstandin.h"
#include "xfyunocrstandin.h"
#include "xfyuntranslatestandin.h"

struct TranslateStandInKeys {
    StandInCredentials xfyunTranslate;
    StandInCredentials azureTranslate;  // apiKey only
    StandInCredentials xfyunOcr;
    StandInCredentials azureOcr;        // apiKey only
};

class TranslateStandIns {
public:
    explicit TranslateStandIns(const TranslateStandInKeys& keys,
                               const QString& azureRegion = QStringLiteral("southeastasia"));

    void install(StubHttpsServer& server);

    // Writes xfyunTranslateHost, azureTranslatorHost, azureTranslatorRegion,
    // xfyunOcrHost and azureVisionEndpoint to deploy.ini.
    static void pointDeploySettingsAt(const StubHttpsServer& server,
                                      const QString& azureRegion = QStringLiteral("southeastasia"));

    XfyunTranslateStandIn xfyunTranslate;
    AzureTranslatorStandIn azureTranslate;
    XfyunOcrStandIn xfyunOcr;
    AzureOcrStandIn azureOcr;
};
