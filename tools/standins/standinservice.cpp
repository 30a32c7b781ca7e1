#include "standinservice.h"

void registerVendorService(StandInContext& context);
void registerIFlytekService(StandInContext& context);
void registerTencentService(StandInContext& context);

QList<StandInService> standinServices()
{
    return {
        {QStringLiteral("vendor"),
         QStringLiteral("key set, device profile, upload token and storage, update check, meeting summary"),
         &registerVendorService},
        {QStringLiteral("iflytek"), QStringLiteral("streaming dictation (own websocket port)"), &registerIFlytekService},
        {QStringLiteral("tencent"), QStringLiteral("real-time recognition (own websocket port)"), &registerTencentService},
    };
}
