#include "standinservice.h"

void registerVendorService(StandInContext& context);
void registerTranslateService(StandInContext& context);

QList<StandInService> standinServices()
{
    return {
        {QStringLiteral("vendor"),
         QStringLiteral("key set, device profile, upload token and storage, update check, meeting summary"),
         &registerVendorService},
        {QStringLiteral("translate"),
         QStringLiteral("iFlytek and Azure machine translation, iFlytek and Azure OCR"),
         &registerTranslateService},
    };
}
