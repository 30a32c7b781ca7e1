/*
 * Creates the browser view on a white background and puts it in a container added to the page; the
 * layout makes the container its parent, so Qt's ownership frees both with the page.
 */
#include "webpageview.h"

#include "cefView/qcefsetting.h"
#include "cefView/qcefview.h"
#include "widget/stackedwidgetbase.h"

#include <QVBoxLayout>

QCefView* addWebPageView(StackedWidgetBase* page, const QString& url)
{
    auto* container = new QWidget(page);
    auto* layout = new QVBoxLayout(container);
    QCefSetting setting;
    setting.setBackgroundColor(QColor(255, 255, 255, 255));
    auto* view = new QCefView(url, &setting, page);
    layout->addWidget(view);
    page->addWidget(container, 0);
    return view;
}
