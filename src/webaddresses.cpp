/*
 * Builds page addresses from a configured base, a fixed path and encoded values. The settings are
 * asked on each call, so nothing is cached here.
 */
#include "webaddresses.h"

#include "core/setting/deploysettings.h"

#include <QUrl>

namespace WebAddresses {
namespace {
QString base(const char* key, const char* fallback)
{
    QString url = DeploySettings::value(QLatin1String(key), QLatin1String(fallback)).trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString helpSite()
{
    return base("helpSiteBaseUrl", "https://help.zym-cloud.example");
}

QString part(const QString& value)
{
    // The encoded form is pure ASCII, so Latin-1 loses nothing: "A/B 1" becomes "A%2FB%201".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
}

QString aiPage()
{
    return base("aiPageBaseUrl", "https://ai.zym-cloud.example") + QStringLiteral("/Hestlane/");
}

QString helpArticle(const QString& model, const QString& language)
{
    return helpSite() + QStringLiteral("/helps/#/article/") + part(model) + QLatin1Char('/') + part(language);
}

QString helpArticleAtStart()
{
    return helpSite() + QStringLiteral("/helps/#/article/QX41");
}

QString helpAi(const QString& language)
{
    return helpSite() + QStringLiteral("/helps/#/article/AI/") + part(language);
}

QString aiNavigation()
{
    return helpSite() + QStringLiteral("/helps/#/ai");
}

} // namespace WebAddresses
