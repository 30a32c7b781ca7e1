/*
 * Produces the signed address that opens a dictation connection and the JSON frames sent over it.
 * signedUrl takes one base address and one date, signs them with signature, wraps the result with
 * authorizationText and repeats both values in the query. For the frames, businessFor maps a
 * language code to the fields that firstFrame writes, and audioFrame carries later audio without
 * them. No state is kept between calls.
 */
#include "core/speech/iflytekrequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

namespace IFlytek {

// The date must be valid: the weekday and month, counted from 1 in Qt, index the tables after
// subtracting 1, and an invalid date yields 0 for both.
QString gmtDate(const QDateTime& when)
{
    // Names spelt out here: QLocale and QDateTime::toString follow LC_ALL.
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Converted before the date is taken, as the day can change: 05:00 on Thu 17 Dec at UTC+7 is
    // 22:00 on Wed 16 Dec.
    const QDateTime utc = when.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 GMT")
        .arg(QLatin1String(days[date.dayOfWeek() - 1]))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString baseUrl(const QString& host)
{
    return QStringLiteral("wss://") + host + QStringLiteral("/v2/iat");
}

QByteArray signature(const QString& baseUrl, const QString& date, const QString& apiSecret)
{
    // The three lines are joined by "\n" with none after the last. The host line holds the whole
    // base address, scheme and path included, and signedUrl sends that same value as host.
    const QString text = QStringLiteral("host: %1\ndate: %2\n%3")
                             .arg(baseUrl, date, QStringLiteral("GET /v2/iat HTTP/1.1"));
    // The message comes first and the key second; both are byte arrays, so swapping them would
    // still compile.
    return QMessageAuthenticationCode::hash(text.toUtf8(), apiSecret.toLocal8Bit(),
                                            QCryptographicHash::Sha256)
        .toBase64();
}

QString authorizationText(const QString& apiKey, const QByteArray& signature)
{
    // The headers list names the signed lines in the order signature writes them. Passing the
    // values in one arg call keeps a "%2" inside a value from being replaced.
    return QStringLiteral("api_key=\"%1\", algorithm=\"%2\", headers=\"%3\", signature=\"%4\"")
        .arg(apiKey, QStringLiteral("hmac-sha256"), QStringLiteral("host date request-line"),
             QString::fromLatin1(signature));
}

QString signedUrl(const QString& base, const QString& apiKey, const QString& apiSecret,
                  const QString& date)
{
    // The signature is already Base64; the complete authorization text is encoded once more here.
    const QByteArray authorization =
        authorizationText(apiKey, signature(base, date, apiSecret)).toLatin1().toBase64();
    return QStringLiteral("%1?authorization=%2&date=%3&host=%4")
        .arg(base, QString::fromLatin1(authorization), date, base);
}

Business businessFor(const QString& language)
{
    // Codes without "zh_cn" keep these defaults: "en_us" stays "en_us" with accent "mandarin" and
    // an empty rlang.
    Business b{language, QStringLiteral("mandarin"), QString(), false};
    if (language.contains(QLatin1String("zh_cn"))) {
        // Compared as whole codes, so "zh_cn_cn_cantonese" gets "zh-cn" although its accent is
        // Cantonese.
        b.rlang = (language == QLatin1String("zh_cn_cantonese_traditional")
                   || language == QLatin1String("zh_cn_taiwan_traditional"))
            ? QStringLiteral("zh-hk")
            : QStringLiteral("zh-cn");
        // First pattern contained in the code wins; the order matters
        // ("zh_cn_cn_lmz" before "zh_cn_lmz").
        static const std::pair<const char*, const char*> accents[] = {
            {"zh_cn_cn_cantonese", "cn_cantonese"},
            {"zh_cn_cn_lmz", "cn_lmz"},
            {"zh_cn_henanese", "henanese"},
            {"zh_cn_cantonese_traditional", "cantonese"},
            {"zh_cn_shanghainese", "shanghainese"},
            {"zh_cn_nanchangnese", "nanchangnese"},
            {"zh_cn_minnanese", "minnanese"},
            {"zh_cn_lmz", "lmz"},
            {"zh_cn_wuhanese", "wuhanese"},
            {"zh_cn_hakkanese", "hakkanese"},
        };
        // A code that matches no pattern keeps "mandarin", as "zh_cn_taiwan_traditional" does.
        for (const auto& [pattern, accent] : accents) {
            if (language.contains(QLatin1String(pattern))) {
                b.accent = QLatin1String(accent);
                break;
            }
        }
        // Shortened after the lookups above, which need the full code, and before the test below:
        // "zh_cn_henanese" contains "en" and would otherwise lose dynamic correction.
        b.language = QStringLiteral("zh_cn");
    }
    b.dynamicCorrection = b.language.contains(QLatin1String("cn"))
        && !b.language.contains(QLatin1String("en"))
        && !b.accent.contains(QLatin1String("cantonese"));
    return b;
}

// Shared by both frame builders. The audio travels as Base64 text, and an empty block gives an
// empty string, so a frame can carry a status alone.
static QJsonObject dataObject(int status, const QByteArray& audio)
{
    return QJsonObject{
        {QStringLiteral("status"), status},
        {QStringLiteral("format"), QStringLiteral("audio/L16;rate=16000")},
        {QStringLiteral("encoding"), QStringLiteral("raw")},
        {QStringLiteral("audio"), QString::fromLatin1(audio.toBase64())},
    };
}

QByteArray firstFrame(const QString& appId, const Business& business, int ptt, const QByteArray& audio)
{
    QJsonObject fields{
        {QStringLiteral("language"), business.language},
        {QStringLiteral("domain"), QStringLiteral("iat")},
        {QStringLiteral("accent"), business.accent},
        {QStringLiteral("vad_eos"), 10000},
        {QStringLiteral("ptt"), ptt},
        {QStringLiteral("rlang"), business.rlang},
        {QStringLiteral("nunum"), 1},
    };
    // Without correction the field is left out altogether.
    if (business.dynamicCorrection)
        fields.insert(QStringLiteral("dwa"), QStringLiteral("wpgs"));
    const QJsonObject frame{
        {QStringLiteral("common"), QJsonObject{{QStringLiteral("app_id"), appId}}},
        {QStringLiteral("business"), fields},
        {QStringLiteral("data"), dataObject(FirstFrame, audio)},
    };
    return QJsonDocument(frame).toJson(QJsonDocument::Indented);
}

QByteArray audioFrame(int status, const QByteArray& audio)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), dataObject(status, audio)}})
        .toJson(QJsonDocument::Indented);
}

} // namespace IFlytek

// Take the date once per connection and pass it on: a second call may return another second, which
// would no longer match the signed text.
QString currentGmtDate()
{
    return IFlytek::gmtDate(QDateTime::currentDateTimeUtc());
}
