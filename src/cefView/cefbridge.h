#pragma once
// CefBridge: the program's end of a view's page bridge, the one object on the
// view's web channel. The channel lives in a script world of its own in the
// main frame (cefpagescripts.h), so page scripts, frames and other worlds
// never reach it; only the view's relay script does, and it sends with every
// message the origin and a per-document token it reads in that world.
//
// The rule: a message counts only when its origin is the one the program
// itself loaded into the view (setAllowedOrigin); everything else is dropped
// with a log line. Opaque origins ("null") never count.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

class CefBridgeHandler {
public:
    virtual void bridgeInvoke(const QString& method, const QVariantList& arguments) = 0;
    virtual void bridgeQuery(const QString& token, double pageQueryId, const QString& request) = 0;
    virtual void bridgeDragRegions(const QVariantList& regions) = 0;

protected:
    ~CefBridgeHandler() = default;
};

class CefBridge : public QObject {
    Q_OBJECT
public:
    explicit CefBridge(CefBridgeHandler* handler, QObject* parent = nullptr);

    void setAllowedOrigin(const QString& origin) { m_allowedOrigin = origin; }
    QString allowedOrigin() const { return m_allowedOrigin; }
    bool isAllowed(const QString& origin) const;

    // The origin of url as a page's location.origin spells it: scheme, host
    // (punycode, IPv6 in brackets) and a port other than the scheme's own.
    // "null" for addresses without a host (data:, about:), "file://" for files.
    static QString originOf(const QUrl& url);

    // Sent to the relay, which passes it on only in a document of origin.
    void sendEvent(const QString& name, const QVariantList& arguments);
    void sendAnswer(const QString& token, double pageQueryId, bool success, const QString& response, int error);

    // Entry points of the relay script.
    Q_INVOKABLE void invokeMethod(const QString& origin, const QString& method, const QVariantList& arguments);
    Q_INVOKABLE void query(const QString& origin, const QString& token, double pageQueryId, const QString& request);
    Q_INVOKABLE void reportDragRegions(const QString& origin, const QVariantList& regions);

signals:
    void eventBroadcast(const QString& origin, const QString& name, const QVariantList& arguments);
    void queryAnswered(const QString& token, double pageQueryId, bool success, const QString& response, int error);

private:
    bool accept(const QString& origin, const char* what) const;

    CefBridgeHandler* m_handler;
    QString m_allowedOrigin;
};
