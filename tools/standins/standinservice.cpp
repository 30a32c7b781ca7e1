/*
 * Gathers the registration functions into one list that the program walks at startup, calling each
 * with the same context. A service gets its routes, objects and deploy entries in place only when
 * its function is called; building the list starts nothing. The functions run in list order.
 */
#include "standinservice.h"

// Declared here by hand and defined in other files, so a changed name or signature there must be
// repeated here or linking fails. A new service needs both a declaration and a row below.
void registerVendorService(StandInContext& context);
void registerTranslateService(StandInContext& context);
void registerIFlytekService(StandInContext& context);
void registerTencentService(StandInContext& context);
void registerSpeechService(StandInContext& context);
void registerImageUploadService(StandInContext& context);
void registerWebPageService(StandInContext& context);

QList<StandInService> standinServices()
{
    return {
        {QStringLiteral("vendor"),
         QStringLiteral("key set, device profile, upload token and storage, update check, meeting summary"),
         &registerVendorService},
        {QStringLiteral("translate"),
         QStringLiteral("iFlytek and Azure machine translation, iFlytek and Azure OCR"),
         &registerTranslateService},
        {QStringLiteral("iflytek"), QStringLiteral("streaming dictation (own websocket port)"), &registerIFlytekService},
        {QStringLiteral("tencent"), QStringLiteral("real-time recognition (own websocket port)"), &registerTencentService},
        {QStringLiteral("speech"),
         QStringLiteral("live recognition on the websocket (set SORVANTA_ENDPOINT to the websocket origin), "
                        "fast transcription over HTTPS"),
         &registerSpeechService},
        {QStringLiteral("imageupload"), QStringLiteral("the local image-upload tool (plain HTTP, own port)"),
         &registerImageUploadService},
        {QStringLiteral("webpages"), QStringLiteral("the AI assistant page and the help site"), &registerWebPageService},
    };
}
