#pragma once
// QCefView: a widget showing one web page through the browser context
// (QCefContext), and the program's end of that page's bridge.
//
// Program to page: broadcastEvent sends a named event to the page's
// listeners; responseQCefQuery answers a query; executeJavascript(WithResult)
// runs script in the page (the result arrives as reportJavascriptResult).
// Page to program: the page's calls arrive as invokeMethod, its queries as
// cefQueryRequest, its drag regions as draggableRegionChanged. Pages reach
// the program only from the origin the program itself loaded (the
// constructor's address, navigateToUrl), and only from the main frame; the
// page side is described in README.md beside this file.
//
// The page's calls and queries and the script results are signalled from the
// event loop, after the browser's task that brought them: a slot may open a
// modal box.
//
// Presses, moves and releases reach the page's inner render widget, not the
// view; the view sees each of them first, in its own coordinates, through
// mousePressEvent, mouseMoveEvent and mouseReleaseEvent, before the page.
//
// Downloads a page starts come to onNewDownloadItem, which must start or
// leave them (left ones are cancelled), then to onUpdateDownloadItem.
//
// What QtWebEngine 5.15 does not tell, the signals carry as fixed values:
//  - frames: everything comes from, and goes to, the main frame, whose id is
//    MainFrameID; isMainFrame is always true;
//  - httpStatusCode: not known, always 0;
//  - errorCode: the certificate error's (negative) code when the load failed
//    on the certificate, otherwise -2 (a generic failure), with errorMsg
//    "net::ERR_FAILED";
//  - transitionType: QWebEnginePage::NavigationType of the load (0 a link,
//    1 typed or set by the program, 2 a form, 3 back or forward, 4 a reload,
//    5 a redirect, 6 other);
//  - browserId: a number of the view's own, unique in the process.
#include "cefView/qcefdownloaditem.h"
#include "cefView/qcefevent.h"
#include "cefView/qcefquery.h"
#include "cefView/qcefsetting.h"
#include "cefView/cefbridge.h"

#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QSharedPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class CefWebPage;
class QWebChannel;
class QWebEngineDownloadItem;
class QWebEngineView;

class QCefView : public QWidget, private CefBridgeHandler {
    Q_OBJECT
public:
    static constexpr qint64 MainFrameID = 0;
    static constexpr qint64 AllFrameID = -1;

    QCefView(const QString& url, const QCefSetting* setting, QWidget* parent = nullptr);
    explicit QCefView(QWidget* parent = nullptr);
    ~QCefView() override;

    int browserId() const { return m_browserId; }
    // False when the view has no browser (no context, or it is gone).
    bool hasBrowser() const { return m_web != nullptr; }

    // Loads url and makes its origin the one whose pages may reach the program.
    void navigateToUrl(const QString& url);
    // The address shown now (it may differ from the last navigateToUrl after
    // the page navigated itself).
    QString url() const;
    bool browserCanGoBack() const;
    bool browserCanGoForward() const;
    void browserGoBack();
    void browserGoForward();
    bool browserIsLoading() const;
    void browserReload();
    void browserStopLoad();

    // Sends the event to the page's listeners of its name, in the main frame,
    // when the page there is of the program's origin. False without a browser.
    bool broadcastEvent(const QCefEvent& event);
    // Answers query (as the page sent it) with its response result.
    bool responseQCefQuery(const QCefQuery& query);
    // frameId: MainFrameID or AllFrameID (both mean the main frame); url only
    // names the script in messages.
    bool executeJavascript(qint64 frameId, const QString& code, const QString& url);
    // Runs code and reports its value with context as reportJavascriptResult.
    bool executeJavascriptWithResult(qint64 frameId, const QString& code, const QString& url, qint64 context);

    // The widget that receives the page's input (null until the page shows).
    QWidget* renderWidget() const { return m_renderWidget; }

signals:
    void loadingStateChanged(int browserId, bool isLoading, bool canGoBack, bool canGoForward);
    void loadStart(int browserId, qint64 frameId, bool isMainFrame, int transitionType);
    void loadEnd(int browserId, qint64 frameId, bool isMainFrame, int httpStatusCode);
    void loadError(int browserId, qint64 frameId, bool isMainFrame, int errorCode, const QString& errorMsg,
                   const QString& failedUrl);
    void addressChanged(qint64 frameId, const QString& url);
    void titleChanged(const QString& title);
    // View coordinates. Emitted when the page's marked regions change.
    void draggableRegionChanged(const QRegion& draggableRegion, const QRegion& nonDraggableRegion);
    void invokeMethod(int browserId, qint64 frameId, const QString& method, const QVariantList& arguments);
    void cefQueryRequest(int browserId, qint64 frameId, const QCefQuery& query);
    void reportJavascriptResult(int browserId, qint64 frameId, qint64 context, const QVariant& result);

protected:
    // A new download of this view's page: start it here (item->start) or it
    // is cancelled. The base leaves it.
    virtual void onNewDownloadItem(const QSharedPointer<QCefDownloadItem>& item);
    // Every change of a started download, the last one complete, cancelled
    // or interrupted.
    virtual void onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem>& item);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class QCefContext;
    void createBrowser(const QCefSetting* setting);
    void releaseBrowser();
    void watchRenderWidget(QWidget* widget);
    bool runScript(qint64 frameId, const QString& code, const QString& url, const qint64* context);
    void setDragRegions(const QRegion& draggable, const QRegion& nonDraggable);
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onDownloadRequested(QWebEngineDownloadItem* download);
    void later(std::function<void()> report);

    void bridgeInvoke(const QString& method, const QVariantList& arguments) override;
    void bridgeQuery(const QString& token, double pageQueryId, const QString& request) override;
    void bridgeDragRegions(const QVariantList& regions) override;

    struct PendingQuery {
        QString token;
        double pageQueryId = 0;
    };

    const int m_browserId;
    QWebEngineView* m_web = nullptr;
    CefWebPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    CefBridge* m_bridge = nullptr;
    QPointer<QWidget> m_renderWidget;
    bool m_loading = false;
    QRegion m_draggable;
    QRegion m_nonDraggable;
    QHash<qint64, PendingQuery> m_queries;
    qint64 m_nextQueryId = 1;
    QHash<quint32, QSharedPointer<QCefDownloadItem>> m_downloads;
};
