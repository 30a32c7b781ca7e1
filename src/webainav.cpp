/*
 * Shows one fixed page in a browser view made at construction; the address is built once, so a
 * reload fetches that view's page again without rereading the settings.
 */
#include "webainav.h"

#include "cefView/qcefview.h"
#include "webaddresses.h"
#include "webpageview.h"

#include <QDebug>

WebAiNav::WebAiNav(QWidget* parent)
    : StackedWidgetBase(parent)
{
    m_view = addWebPageView(this, WebAddresses::aiNavigation());
    // Load errors are logged and nothing else; the context object ends the connection along with
    // the page.
    connect(m_view, &QCefView::loadError, this,
            [](int browserId, qint64 frameId, bool isMainFrame, int errorCode, const QString& errorMsg,
               const QString& failedUrl) {
                qDebug() << browserId << frameId << isMainFrame << errorCode << errorMsg << failedUrl;
            });
}

void WebAiNav::browserReload()
{
    m_view->browserReload();
}
