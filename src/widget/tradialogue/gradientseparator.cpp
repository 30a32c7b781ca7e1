/*
 * Fills the whole widget with black whose alpha rises from 20 at both ends to 50 in the middle, so
 * the widget's own size decides how thick the line is.
 */
#include "widget/tradialogue/gradientseparator.h"

#include <QLinearGradient>
#include <QPainter>

GradientSeparator::GradientSeparator(bool vertical, QWidget* parent)
    : QWidget(parent)
    , vertical(vertical)
{
}

void GradientSeparator::paintEvent(QPaintEvent*)
{
    const QRectF r = rect();
    QLinearGradient gradient(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    gradient.setColorAt(0, QColor(0, 0, 0, 20));
    gradient.setColorAt(0.5, QColor(0, 0, 0, 50));
    gradient.setColorAt(1, QColor(0, 0, 0, 20));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(r, gradient);
}
