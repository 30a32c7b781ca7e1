/*
 * Hosts one web page in a widget and turns what the browser reports into the view's signals.
 * Construction builds the web view, page and bridge, then loads the first address; without a
 * usable context the browser pointers stay null and calls into the browser do nothing or return
 * false. Load changes are signalled directly, while bridge calls, queries and script results pass
 * through a queued step. Queries and started downloads wait in tables keyed by number until they
 * are answered or finished. Releasing the browser nulls the pointers before deleting the web view,
 * and the queued reports check for that.
 */
#include "cefView/qcefview.h"

#include "cefView/cefpagescripts.h"
#include "cefView/cefwebpage.h"
#include "cefView/qcefcontext.h"

#include <QChildEvent>
#include <QDebug>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadItem>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {
// The counter starts at 0 and is raised before it is returned, so the first view gets 1 and
// numbers are not reused when views go. It has no lock, which suits widgets because they are
// created on the GUI thread.
int nextBrowserId()
{
    static int last = 0;
    return ++last;
}

constexpr int kGenericLoadError = -2;

// DocumentCreation makes the script run before the page's own scripts, so what it installs is
// there when they start. Subframes do not get it.
QWebEngineScript documentScript(const QString& name, const QString& source, quint32 world)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    return script;
}
}

QCefView::QCefView(const QString& url, const QCefSetting* setting, QWidget* parent)
    : QWidget(parent)
    , m_browserId(nextBrowserId())
{
    // Registration lets cefQueryRequest carry a QCefQuery through queued connections, which must
    // copy the argument by its type.
    qRegisterMetaType<QCefQuery>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createBrowser(setting);
    // createBrowser leaves m_web null when there is no usable context; the widget then exists with
    // an empty layout, and navigateToUrl returns at once.
    if (m_web)
        layout->addWidget(m_web);
    if (!url.isEmpty())
        navigateToUrl(url);
}

QCefView::QCefView(QWidget* parent)
    : QCefView(QString(), nullptr, parent)
{
}

QCefView::~QCefView()
{
    if (QCefContext* context = QCefContext::instance())
        context->removeView(this);
    releaseBrowser();
}

void QCefView::createBrowser(const QCefSetting* setting)
{
    QCefContext* context = QCefContext::instance();
    if (!context || !context->isAvailable()) {
        qWarning() << "no browser context: the web view stays empty";
        return;
    }
    context->addView(this);
    m_web = new QWebEngineView(this);
    // The filter goes on before setPage, so a render widget created while the page is attached is
    // already noticed by eventFilter.
    m_web->installEventFilter(this);
    m_page = new CefWebPage(context->profile(), m_web);
    const QColor background = setting && setting->hasBackgroundColor() ? setting->backgroundColor()
                                                                       : context->cefConfig()->backgroundColor();
    m_page->setBackgroundColor(background);
    m_web->setPage(m_page);
    // A render widget that exists by now will not announce itself as a new child, so it is picked
    // up through the focus proxy.
    if (QWidget* proxy = m_web->focusProxy())
        watchRenderWidget(proxy);

    m_bridge = new CefBridge(this, m_page);
    m_channel = new QWebChannel(m_page);
    m_channel->registerObject(QLatin1String(CefPageScripts::kChannelObjectName), m_bridge);
    // The channel is exposed only in the bridge's script world. Script worlds have separate
    // globals, so the page's own scripts do not see the channel transport; the relay script runs
    // in that world and the page script in the main one.
    m_page->setWebChannel(m_channel, CefPageScripts::kBridgeWorld);
    m_page->scripts().insert(
        documentScript(QStringLiteral("zym-bridge-relay"), CefPageScripts::relayScript(), CefPageScripts::kBridgeWorld));
    m_page->scripts().insert(documentScript(QStringLiteral("zym-bridge-page"),
                                            CefPageScripts::pageScript(context->cefConfig()->bridgeObjectName()),
                                            QWebEngineScript::MainWorld));

    connect(m_page, &QWebEnginePage::loadStarted, this, &QCefView::onLoadStarted);
    connect(m_page, &QWebEnginePage::loadFinished, this, &QCefView::onLoadFinished);
    connect(m_page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl& url) { emit addressChanged(MainFrameID, url.toString()); });
    connect(m_page, &QWebEnginePage::titleChanged, this, &QCefView::titleChanged);
    connect(context->profile(), &QWebEngineProfile::downloadRequested, this, &QCefView::onDownloadRequested);
}

void QCefView::releaseBrowser()
{
    // A second call, such as the destructor's after an earlier release, ends here.
    if (!m_web)
        return;
    if (m_renderWidget)
        m_renderWidget->removeEventFilter(this);
    // The page (with its channel and bridge) is the web view's child: both
    // go now, before the profile can.
    // Nothing the page reports on its way out reaches this view.
    disconnect(m_page, nullptr, this, nullptr);
    if (QCefContext* context = QCefContext::instance())
        disconnect(context->profile(), nullptr, this, nullptr);
    QWebEngineView* web = m_web;
    // The members are cleared before the delete because deleting the page can still run callbacks,
    // such as those of pending scripts. They test m_page and must find it null, not half
    // destroyed.
    m_web = nullptr;
    m_page = nullptr;
    m_bridge = nullptr;
    m_channel = nullptr;
    web->removeEventFilter(this);
    delete web;
    m_downloads.clear();
    m_queries.clear();
}

void QCefView::navigateToUrl(const QString& url)
{
    if (!m_page)
        return;
    const QUrl address = QUrl::fromUserInput(url);
    // The origin is set before the load starts, so it is in force when the new page's first
    // scripts run. It is taken from the same parsed address that is loaded, not from the raw text.
    m_bridge->setAllowedOrigin(CefBridge::originOf(address));
    m_page->load(address);
}

QString QCefView::url() const
{
    return m_page ? m_page->url().toString() : QString();
}

bool QCefView::browserCanGoBack() const
{
    return m_page && m_page->history()->canGoBack();
}

bool QCefView::browserCanGoForward() const
{
    return m_page && m_page->history()->canGoForward();
}

void QCefView::browserGoBack()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Back);
}

void QCefView::browserGoForward()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Forward);
}

bool QCefView::browserIsLoading() const
{
    // m_loading keeps its last value when the browser is released during a load, so m_web is
    // tested as well.
    return m_web && m_loading;
}

void QCefView::browserReload()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Reload);
}

void QCefView::browserStopLoad()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Stop);
}

bool QCefView::broadcastEvent(const QCefEvent& event)
{
    if (!m_bridge)
        return false;
    m_bridge->sendEvent(event.eventName(), event.arguments());
    return true;
}

bool QCefView::responseQCefQuery(const QCefQuery& query)
{
    if (!m_bridge)
        return false;
    // Only ids handed out by bridgeQuery are found. A default QCefQuery has id -1 and never
    // matches, since ids start at 1. The entry is erased once answered, so a second answer to the
    // same query returns false.
    const auto pending = m_queries.find(query.id());
    if (pending == m_queries.end()) {
        qWarning() << "no page query" << query.id() << "to answer";
        return false;
    }
    m_bridge->sendAnswer(pending->token, pending->pageQueryId, query.result(), query.response(), query.error());
    m_queries.erase(pending);
    return true;
}

bool QCefView::executeJavascript(qint64 frameId, const QString& code, const QString& url)
{
    return runScript(frameId, code, url, nullptr);
}

bool QCefView::executeJavascriptWithResult(qint64 frameId, const QString& code, const QString& url, qint64 context)
{
    return runScript(frameId, code, url, &context);
}

// A null context means nobody wants the value. True says only that the code was handed to the
// page, not that it ran without an error.
bool QCefView::runScript(qint64 frameId, const QString& code, const QString& url, const qint64* context)
{
    if (!m_page)
        return false;
    if (frameId != MainFrameID && frameId != AllFrameID) {
        qWarning() << "script for frame" << frameId << "not run: only the main frame is reached" << url;
        return false;
    }
    if (!context) {
        m_page->runJavaScript(code, QWebEngineScript::MainWorld);
        return true;
    }
    // The value is copied because context points at the caller's parameter, which is gone by the
    // time the page calls back.
    const qint64 ctx = *context;
    QPointer<QCefView> self(this);
    m_page->runJavaScript(code, QWebEngineScript::MainWorld, [self, ctx](const QVariant& result) {
        // A page that goes calls its pending callbacks: nothing is reported then.
        if (self && self->m_page)
            self->later([view = self.data(), ctx, result] {
                emit view->reportJavascriptResult(view->m_browserId, MainFrameID, ctx, result);
            });
    });
    return true;
}

void QCefView::onNewDownloadItem(const QSharedPointer<QCefDownloadItem>& item)
{
    Q_UNUSED(item)
}

void QCefView::onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem>& item)
{
    Q_UNUSED(item)
}

void QCefView::onLoadStarted()
{
    m_page->clearLoadState();
    // The flag changes before the signals go out, so a slot that asks browserIsLoading gets the
    // new state. The old page's drag regions are dropped here too, as they do not apply to the
    // next one.
    m_loading = true;
    setDragRegions(QRegion(), QRegion());
    emit loadStart(m_browserId, MainFrameID, true, int(m_page->lastNavigationType()));
    emit loadingStateChanged(m_browserId, true, browserCanGoBack(), browserCanGoForward());
}

void QCefView::onLoadFinished(bool ok)
{
    m_loading = false;
    if (ok) {
        emit loadEnd(m_browserId, MainFrameID, true, 0);
    } else {
        // Zero means no certificate error was recorded, and the generic code and text are used
        // instead.
        const int certificate = m_page->certificateErrorCode();
        const int code = certificate ? certificate : kGenericLoadError;
        const QString text = certificate ? m_page->certificateErrorText() : QStringLiteral("net::ERR_FAILED");
        const QUrl failed = m_page->lastNavigationUrl().isValid() ? m_page->lastNavigationUrl() : m_page->requestedUrl();
        emit loadError(m_browserId, MainFrameID, true, code, text, failed.toString());
    }
    emit loadingStateChanged(m_browserId, false, browserCanGoBack(), browserCanGoForward());
}

void QCefView::onDownloadRequested(QWebEngineDownloadItem* download)
{
    // The profile belongs to the context, not to this view, so its signal also brings downloads of
    // other pages; each view takes up only its own.
    if (!m_page || download->page() != m_page)
        return;
    QSharedPointer<QCefDownloadItem> item(new QCefDownloadItem(download, this));
    item->setAnswering(true);
    // The decision must be made before this call returns. An item that is neither started nor
    // cancelled by then is cancelled below, so it cannot be kept and started later.
    onNewDownloadItem(item);
    item->setAnswering(false);
    if (!item->isStarted()) {
        if (!item->isCanceled()) {
            qInfo() << "download" << item->id() << "not taken up: cancelled";
            item->cancel();
        }
        return;
    }
    const quint32 id = download->id();
    m_downloads.insert(id, item);
    // The lambda holds the id, not the item, so the table decides how long the item is tracked.
    // Once a completed or cancelled item is removed, later signals find nothing and are ignored.
    // The local pointer keeps the item alive through the final onUpdateDownloadItem.
    auto update = [this, id] {
        const QSharedPointer<QCefDownloadItem> current = m_downloads.value(id);
        if (!current)
            return;
        current->refresh();
        if (current->isComplete() || current->isCanceled())
            m_downloads.remove(id);
        onUpdateDownloadItem(current);
    };
    connect(download, &QWebEngineDownloadItem::downloadProgress, this, update);
    connect(download, &QWebEngineDownloadItem::stateChanged, this, update);
}

void QCefView::setDragRegions(const QRegion& draggable, const QRegion& nonDraggable)
{
    // Equal regions are not signalled again, so a page that repeats its regions causes no extra
    // work in the slots.
    if (draggable == m_draggable && nonDraggable == m_nonDraggable)
        return;
    m_draggable = draggable;
    m_nonDraggable = nonDraggable;
    emit draggableRegionChanged(m_draggable, m_nonDraggable);
}

void QCefView::later(std::function<void()> report)
{
    // The page's messages and script results arrive inside a task of the
    // browser, which runs no other task until it returns: a slot that opens
    // a modal box there would stall every page. So they are reported from
    // the event loop, in the order they came.
    QPointer<QCefView> self(this);
    // Both the view and its page are checked again on delivery, so reports still queued when the
    // browser is released are dropped. This check is also what lets the reports capture a plain
    // this.
    QMetaObject::invokeMethod(
        this,
        [self, report = std::move(report)] {
            if (self && self->m_page)
                report();
        },
        Qt::QueuedConnection);
}

void QCefView::bridgeInvoke(const QString& method, const QVariantList& arguments)
{
    later([this, method, arguments] { emit invokeMethod(m_browserId, MainFrameID, method, arguments); });
}

void QCefView::bridgeQuery(const QString& token, double pageQueryId, const QString& request)
{
    // The program sees only this id; the page's token and own number stay in the table for the
    // answer. For example, the first query, numbered 7 by its page, becomes id 1, and answering id
    // 1 sends 7 back. The entry is stored before the signal is queued, so a slot can answer at
    // once.
    const qint64 id = m_nextQueryId++;
    m_queries.insert(id, PendingQuery {token, pageQueryId});
    later([this, id, request] { emit cefQueryRequest(m_browserId, MainFrameID, QCefQuery(request, id)); });
}

void QCefView::bridgeDragRegions(const QVariantList& regions)
{
    // Later elements (children) override earlier ones (their parents).
    const qreal zoom = m_page ? m_page->zoomFactor() : 1.0;
    QRegion draggable;
    QRegion nonDraggable;
    for (const QVariant& entry : regions) {
        const QVariantList r = entry.toList();
        if (r.size() != 5)
            continue;
        // An entry is a flag, then x, y, width and height in page units. Zoom scales them and the
        // result is rounded outwards: at zoom 1.5, 10, 10, 101, 20 becomes 15, 15, 151.5, 30 and
        // then a rectangle 152 wide and 30 high.
        const QRect rect = QRectF(r[1].toDouble() * zoom, r[2].toDouble() * zoom, r[3].toDouble() * zoom,
                                  r[4].toDouble() * zoom)
                               .toAlignedRect();
        // Each rectangle is added to one region and cut from the other, so the two never overlap.
        // A draggable bar 300 wide followed by a non-draggable button 50 wide inside it leaves 250
        // draggable.
        if (r[0].toInt() == 1) {
            draggable += rect;
            nonDraggable -= rect;
        } else {
            draggable -= rect;
            nonDraggable += rect;
        }
    }
    setDragRegions(draggable, nonDraggable);
}

void QCefView::watchRenderWidget(QWidget* widget)
{
    // The same widget can arrive both as focus proxy and as polished child. When it is replaced,
    // the old one loses the filter, so only one widget's mouse events are forwarded.
    if (m_renderWidget == widget)
        return;
    if (m_renderWidget)
        m_renderWidget->removeEventFilter(this);
    m_renderWidget = widget;
    widget->installEventFilter(this);
}

bool QCefView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_web) {
        // The render widget is made (and made again after a renderer crash)
        // as the web view's child when a page shows.
        if (event->type() == QEvent::ChildPolished) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                watchRenderWidget(static_cast<QWidget*>(child));
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_renderWidget) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            auto* original = static_cast<QMouseEvent*>(event);
            // The offset turns widget coordinates into view coordinates: with the render widget at
            // (0, 40) in the view, a press at (10, 5) is passed on as (10, 45). Window and screen
            // positions need no change.
            const QPointF offset = m_renderWidget->mapTo(this, QPoint(0, 0));
            QMouseEvent mapped(type, original->localPos() + offset, original->windowPos(), original->screenPos(),
                               original->button(), original->buttons(), original->modifiers(), original->source());
            if (type == QEvent::MouseButtonPress)
                mousePressEvent(&mapped);
            else if (type == QEvent::MouseMove)
                mouseMoveEvent(&mapped);
            else
                mouseReleaseEvent(&mapped);
        }
    }
    // The handlers got a copy, so accepting or ignoring it does not affect the original. The base
    // filter returns false, and the event goes on to the page.
    return QWidget::eventFilter(watched, event);
}
