/*
 * Supplies the search address prefixes, each replaceable in the deployment settings, and joins a
 * prefix with the user's words into a full address. The prefixes carry no scheme by default;
 * searchUrl adds it.
 */
#include "core/setting/searchengines.h"

#include "core/setting/deploysettings.h"

#include <QUrl>

namespace SearchEngines {

QStringList prefixes()
{
    // The order is part of the contract, since callers pick an entry by its index.
    return {
        DeploySettings::value(QStringLiteral("baiduSearchPrefix"), QStringLiteral("www.baidu.com/s?ie=UTF-8&wd=")),
        DeploySettings::value(QStringLiteral("googleSearchPrefix"), QStringLiteral("www.google.com/search?q=")),
        DeploySettings::value(QStringLiteral("bingSearchPrefix"), QStringLiteral("www.bing.com/search?q=")),
        DeploySettings::value(QStringLiteral("yahooSearchPrefix"), QStringLiteral("search.yahoo.com/search?q=")),
    };
}

QUrl searchUrl(const QString& prefix, const QString& query)
{
    QString address = prefix.trimmed();
    // A stored prefix never carries a scheme, but one edited by hand may.
    if (!address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        && !address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        address.prepend(QLatin1String("https://"));
    // Encoding the query first keeps its characters from acting as address syntax: "a b&c" becomes
    // "a%20b%26c", so the ampersand starts no new parameter.
    address += QString::fromLatin1(QUrl::toPercentEncoding(query));
    return QUrl(address, QUrl::TolerantMode);
}

}
