#pragma once
// StackedWidgetBase: the base of every page in the main window's page stack.
#include <QWidget>

class QVBoxLayout;

class StackedWidgetBase : public QWidget {
    Q_OBJECT
public:
    explicit StackedWidgetBase(QWidget* parent = nullptr);

    // Appends a widget with contents margins (leftMargin, 10, 20, 0).
    void addWidget(QWidget* widget, int leftMargin);

protected:
    QVBoxLayout* pageLayout;
};
