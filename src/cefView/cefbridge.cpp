/*
 * Passes calls, queries and drag regions from a web page to the handler, but only when the page's
 * origin equals the one allowed. Answers and events go the other way as signals: an event carries
 * the allowed origin, an answer the token and query id that came with the query. originOf() gives
 * URLs the normalised form which that plain string comparison needs.
 */
#include "cefView/cefbridge.h"

#include <QDebug>

CefBridge::CefBridge(CefBridgeHandler* handler, QObject* parent)
    : QObject(parent)
    , m_handler(handler)
{
}

QString CefBridge::originOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Local files have no host to tell them apart, so they all share one origin.
    if (scheme == QLatin1String("file"))
        return QStringLiteral("file://");
    QString host = url.host(QUrl::FullyEncoded).toLower();
    if (!url.isValid() || host.isEmpty())
        return QStringLiteral("null");
    // QUrl returns an IPv6 host without its brackets; without them its colons would run into the
    // port.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int defaultPort = scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? 443
        : scheme == QLatin1String("http") || scheme == QLatin1String("ws")                    ? 80
                                                                                               : -1;
    // Under https, port 443 is left out whether written or not, while 8443 is appended as ":8443".
    // Schemes without a default here use -1, which QUrl also reports for no port.
    const int port = url.port(defaultPort);
    QString origin = scheme + QStringLiteral("://") + host;
    if (port != defaultPort)
        origin += QLatin1Char(':') + QString::number(port);
    return origin;
}

bool CefBridge::isAllowed(const QString& origin) const
{
    // "null" stands for any URL without a usable host, so matching on it would let unrelated pages
    // pass as the same origin.
    return !m_allowedOrigin.isEmpty() && m_allowedOrigin != QLatin1String("null") && origin == m_allowedOrigin;
}

bool CefBridge::accept(const QString& origin, const char* what) const
{
    if (isAllowed(origin))
        return true;
    qWarning() << "page bridge:" << what << "from another origin dropped:" << origin;
    return false;
}

void CefBridge::sendEvent(const QString& name, const QVariantList& arguments)
{
    emit eventBroadcast(m_allowedOrigin, name, arguments);
}

void CefBridge::sendAnswer(const QString& token, double pageQueryId, bool success, const QString& response, int error)
{
    emit queryAnswered(token, pageQueryId, success, response, error);
}

void CefBridge::invokeMethod(const QString& origin, const QString& method, const QVariantList& arguments)
{
    if (accept(origin, "call"))
        m_handler->bridgeInvoke(method, arguments);
}

void CefBridge::query(const QString& origin, const QString& token, double pageQueryId, const QString& request)
{
    if (accept(origin, "query"))
        m_handler->bridgeQuery(token, pageQueryId, request);
}

void CefBridge::reportDragRegions(const QString& origin, const QVariantList& regions)
{
    // A page of another origin cannot mark the window draggable; it is not
    // worth a log line per layout change.
    if (isAllowed(origin))
        m_handler->bridgeDragRegions(regions);
}
