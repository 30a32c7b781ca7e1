#include "standinservice.h"

void registerVendorService(StandInContext& context);
void registerSpeechService(StandInContext& context);

QList<StandInService> standinServices()
{
    return {
        {QStringLiteral("vendor"),
         QStringLiteral("key set, device profile, upload token and storage, update check, meeting summary"),
         &registerVendorService},
        {QStringLiteral("speech"),
         QStringLiteral("live recognition on the websocket (set SORVANTA_ENDPOINT to the websocket origin), "
                        "fast transcription over HTTPS"),
         &registerSpeechService},
    };
}
