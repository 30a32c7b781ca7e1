#pragma once
// The four translation and OCR stand-ins on one HTTPS stand-in server, and
// the deployment settings that send the program's clients there.
#include "azureocrstandin.h"
#include "azuretranslatorstandin.h"
#include "xfyunocrstandin.h"
#include "xfyuntranslatestandin.h"

#include <QJsonObject>
#include <QList>
#include <QPair>

struct TranslateStandInKeys {
    StandInCredentials xfyunTranslate;
    StandInCredentials azureTranslate;  // apiKey only
    StandInCredentials xfyunOcr;
    StandInCredentials azureOcr;        // apiKey only

    // The credentials a key-set JSON object hands the four clients.
    static TranslateStandInKeys fromKeySet(const QJsonObject& keySet);
};

class TranslateStandIns {
public:
    explicit TranslateStandIns(const TranslateStandInKeys& keys,
                               const QString& azureRegion = QStringLiteral("southeastasia"));

    void install(StubHttpsServer& server);

    // The deploy.ini entries xfyunTranslateHost, azureTranslatorHost,
    // azureTranslatorRegion, xfyunOcrHost and azureVisionEndpoint for server.
    static QList<QPair<QString, QString>> deploySettings(const StubHttpsServer& server,
                                                         const QString& azureRegion = QStringLiteral("southeastasia"));
    // Writes them to deploy.ini.
    static void pointDeploySettingsAt(const StubHttpsServer& server,
                                      const QString& azureRegion = QStringLiteral("southeastasia"));

    XfyunTranslateStandIn xfyunTranslate;
    AzureTranslatorStandIn azureTranslate;
    XfyunOcrStandIn xfyunOcr;
    AzureOcrStandIn azureOcr;
};
