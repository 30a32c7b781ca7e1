// The two streaming speech services: iFlytek dictation and Tencent real-time
// recognition. Each runs its own secure websocket listener on 127.0.0.1 (its
// checks see every upgrade), with the credentials of the vendor stand-in's key
// set, and answers every session with a short scripted sentence.
#include "standinservice.h"

#include "iflytekstandin.h"
#include "standinscripts.h"
#include "tencentstandin.h"
#include "vendorstandin.h"

#include <QJsonObject>

namespace {

QString keySetValue(const char* key)
{
    return VendorStandIn::fakeKeySet().value(QLatin1String(key)).toString();
}

} // namespace

void registerIFlytekService(StandInContext& context)
{
    auto* standin = new IFlytekStandin(&context.owner);
    standin->setCredentials(keySetValue("iat_appid"), keySetValue("iat_appkey"), keySetValue("iat_appsecret"));
    standin->addCredentials(keySetValue("int_iat_appid"), keySetValue("int_iat_appkey"),
                            keySetValue("int_iat_appsecret"));
    standin->setDefaultScript(StandInScripts::iflytekSession());
    if (!standin->start())
        return;
    // One listener serves all three dictation hosts, with the key set's
    // mainland and international credentials.
    for (const char* key : {"xfyunIatHost", "xfyunIatMinorHost", "xfyunIntIatHost"})
        context.deployEntries.append({QLatin1String(key), standin->host()});
    context.deployEntries.append({QStringLiteral("xfyunIatAppId"), keySetValue("iat_appid")});
    context.deployEntries.append({QStringLiteral("xfyunIatApiKey"), keySetValue("iat_appkey")});
    context.deployEntries.append({QStringLiteral("xfyunIatApiSecret"), keySetValue("iat_appsecret")});
    context.deployEntries.append({QStringLiteral("xfyunIntIatAppId"), keySetValue("int_iat_appid")});
    context.deployEntries.append({QStringLiteral("xfyunIntIatApiKey"), keySetValue("int_iat_appkey")});
    context.deployEntries.append({QStringLiteral("xfyunIntIatApiSecret"), keySetValue("int_iat_appsecret")});
}

void registerTencentService(StandInContext& context)
{
    auto* standin = new TencentStandin(&context.owner);
    standin->setCredentials(keySetValue("tencent_asr_appid"), keySetValue("tencent_asr_secretid"),
                            keySetValue("tencent_asr_secretkey"));
    standin->setDefaultScript(StandInScripts::tencentSession());
    if (!standin->start())
        return;
    context.deployEntries.append({QStringLiteral("tencentAsrHost"), standin->host()});
    context.deployEntries.append({QStringLiteral("tencentAsrAppId"), keySetValue("tencent_asr_appid")});
    context.deployEntries.append({QStringLiteral("tencentAsrSecretId"), keySetValue("tencent_asr_secretid")});
    context.deployEntries.append({QStringLiteral("tencentAsrSecretKey"), keySetValue("tencent_asr_secretkey")});
}
