#include "standinservice.h"

void registerVendorService(StandInContext& context);

QList<StandInService> standinServices()
{
    return {
        {QStringLiteral("vendor"),
         QStringLiteral("key set, device profile, upload token and storage, update check, meeting summary"),
         &registerVendorService},
    };
}
