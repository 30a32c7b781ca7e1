#pragma once
// The browser view of a help page: on a white page, in a container added to
// the page with left margin 0, as both help pages show theirs.
#include <QString>

class QCefView;
class StackedWidgetBase;

QCefView* addWebPageView(StackedWidgetBase* page, const QString& url);
