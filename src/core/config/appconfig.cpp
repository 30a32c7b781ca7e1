/*
 * Fills the key set from JSON through a single table that pairs each JSON key with a pointer to
 * the member that receives it. loadFromJson() and jsonKeys() both loop over that table, so a new
 * key needs its member and one new row, and neither loop changes.
 */
#include "core/config/appconfig.h"

#include <QJsonDocument>
#include <QJsonObject>

// The member pointer is applied to an instance with this->*, which lets one static table serve
// every AppConfig object.
struct AppConfig::Field {
    const char* key;
    QString AppConfig::*member;
};

AppConfig::AppConfig(QObject* parent)
    : QObject(parent)
{
}

bool AppConfig::loadFromJson(const QByteArray& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Malformed input gives a null document. Returning before the loop keeps the values loaded
    // earlier.
    if (doc.isNull())
        return false;
    const QJsonObject object = doc.object();  // an array reads as an empty object
    // toString() does not convert other types: {"iat_appid": "a", "iat_appkey": 7} sets m_iatAppId
    // to "a" and leaves m_iatAppKey, like every absent key, empty.
    for (const Field& f : fields())
        this->*f.member = object.value(QLatin1String(f.key)).toString();
    return true;
}

QStringList AppConfig::jsonKeys()
{
    QStringList keys;
    for (const Field& f : fields())
        keys.append(QLatin1String(f.key));
    return keys;
}

// The one table of keys and fields, in declaration (and reading) order.
const std::vector<AppConfig::Field>& AppConfig::fields()
{
    // Built on the first call and shared from then on. A key misspelt here raises no error, as its
    // field simply loads as an empty string.
    static const std::vector<Field> table = {
        {"iat_appid", &AppConfig::m_iatAppId},
        {"iat_appkey", &AppConfig::m_iatAppKey},
        {"iat_appsecret", &AppConfig::m_iatAppSecret},
        {"ots_appid", &AppConfig::m_otsAppId},
        {"ots_appkey", &AppConfig::m_otsAppKey},
        {"ots_appsecret", &AppConfig::m_otsAppSecret},
        {"ocr_appid", &AppConfig::m_ocrAppId},
        {"ocr_appkey", &AppConfig::m_ocrAppKey},
        {"ocr_appsecret", &AppConfig::m_ocrAppSecret},
        {"cn_urlstr", &AppConfig::m_cnUrlStr},
        {"int_iat_appid", &AppConfig::m_intIatAppId},
        {"int_iat_appkey", &AppConfig::m_intIatAppKey},
        {"int_iat_appsecret", &AppConfig::m_intIatAppSecret},
        {"int_ots_appid", &AppConfig::m_intOtsAppId},
        {"int_ots_appkey", &AppConfig::m_intOtsAppKey},
        {"int_ots_appsecret", &AppConfig::m_intOtsAppSecret},
        {"int_ocr_appid", &AppConfig::m_intOcrAppId},
        {"int_ocr_appkey", &AppConfig::m_intOcrAppKey},
        {"int_ocr_appsecret", &AppConfig::m_intOcrAppSecret},
        {"int_urlstr", &AppConfig::m_intUrlStr},
        {"azure_translate_key", &AppConfig::m_azureTranslateKey},
        {"azure_translate_url", &AppConfig::m_azureTranslateUrl},
        {"azure_ocr_key", &AppConfig::m_azureOcrKey},
        {"azure_ocr_url", &AppConfig::m_azureOcrUrl},
        {"tencent_asr_secretid", &AppConfig::m_tencentAsrSecretid},
        {"tencent_asr_appid", &AppConfig::m_tencentAsrAppid},
        {"tencent_asr_secretkey", &AppConfig::m_tencentAsrSecretkey},
    };
    return table;
}
