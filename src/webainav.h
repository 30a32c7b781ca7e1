#pragma once
// WebAiNav: the page of the main window's stack that shows the help site's
// AI navigation page.
#include "widget/stackedwidgetbase.h"

class QCefView;

class WebAiNav : public StackedWidgetBase {
    Q_OBJECT
public:
    explicit WebAiNav(QWidget* parent = nullptr);

    void browserReload();

private:
    QCefView* m_view = nullptr;
};
