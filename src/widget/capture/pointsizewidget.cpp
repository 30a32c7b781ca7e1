/*
 * Shows the pen size as a dot and changes it by one per wheel event. A change goes through
 * setPointSize, which stores it, updates the tooltip and repaints, and is then reported by
 * wheelscrolled.
 */
#include "widget/capture/pointsizewidget.h"

#include "widget/capture/capturestyles.h"

#include <QPainter>
#include <QWheelEvent>

PointSizeWidget::PointSizeWidget(int size, QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(32, 32);
    setStyleSheet(CaptureStyles::pointSizeStyle());
    // setPointSize doesn't check the range, so its callers do.
    setPointSize(qBound(kMinimum, size, kMaximum));
}

int PointSizeWidget::dotRadius(int size)
{
    // Size 16 gives 11.2, cut to 11; size 2 gives 1, raised to 2.
    return qMax(2, int(size * 0.7));
}

void PointSizeWidget::setPointSize(int size)
{
    m_size = size;
    setToolTip(QStringLiteral("%1").arg(size));
    update();
}

void PointSizeWidget::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int radius = dotRadius(m_size);
    painter.drawEllipse(QPoint(16, 16), radius, radius);
}

void PointSizeWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    int size = m_size;
    if (delta > 0)
        size = qMin(kMaximum, m_size + 1);
    else if (delta < 0)
        size = qMax(kMinimum, m_size - 1);
    // Accepted at the limits too, so the scroll doesn't go on to the parent; the signal is sent
    // for real changes alone.
    event->accept();
    if (size == m_size)
        return;
    setPointSize(size);
    emit wheelscrolled(size);
}
