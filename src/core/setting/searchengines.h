#pragma once
// The web-search engines the program offers, in the order of the AI settings
// page's list. A prefix is the engine's host and query path without scheme;
// the query text is appended to it. Hosts are deployment settings.
#include <QString>
#include <QStringList>

class QUrl;

namespace SearchEngines {

enum Engine { Baidu = 0, Google = 1, Bing = 2, Yahoo = 3 };

// The four prefixes, indexed by Engine (deploy.ini: baiduSearchPrefix,
// googleSearchPrefix, bingSearchPrefix, yahooSearchPrefix).
QStringList prefixes();

// The address of a search for `query` (percent-encoded) under `prefix`: an
// https address, or the prefix's own http or https scheme when it has one.
QUrl searchUrl(const QString& prefix, const QString& query);

}
