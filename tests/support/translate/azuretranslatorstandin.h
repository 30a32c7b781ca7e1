#pragma once
// Azure Translator 3.0 ("POST /translate"). Checks the subscription key and
// region headers, "api-version=3.0", exactly one valid "to" language code,
// the JSON content type and the [{"Text": ...}] body. Refusals carry the
// service's {"error": {"code", "message"}} with 400 or 401. Default answer:
// one translation per element, the text prefixed with "[<to>] ".
#include "cloudstandin.h"

class AzureTranslatorStandIn : public CloudStandIn {
public:
    explicit AzureTranslatorStandIn(const StandInCredentials& credentials,
                                    const QString& region = QStringLiteral("southeastasia"))
        : CloudStandIn(credentials), m_region(region) {}

    QByteArray path() const override { return "/translate"; }

protected:
    Checker checker() const override;
    Answerer defaultAnswerer() const override;

private:
    QString m_region;
};
