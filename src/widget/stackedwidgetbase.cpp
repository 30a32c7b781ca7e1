/*
 * Stacks a page's widgets top to bottom; the layout adds no outer margin, so each widget's own
 * margins indent it.
 */
#include "widget/stackedwidgetbase.h"

#include <QVBoxLayout>

StackedWidgetBase::StackedWidgetBase(QWidget* parent)
    : QWidget(parent)
    , pageLayout(new QVBoxLayout(this))
{
    pageLayout->setContentsMargins(0, 0, 0, 0);
}

void StackedWidgetBase::addWidget(QWidget* widget, int leftMargin)
{
    widget->setContentsMargins(leftMargin, 10, 20, 0);
    pageLayout->addWidget(widget);
}
