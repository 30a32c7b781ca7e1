/*
 * Shows a colour as a filled pixmap and reports it on a press. Entering and leaving set a flag and
 * ask for a repaint, and paintEvent draws the frame over the label's own picture.
 */
#include "widget/capture/coloritem.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr int kSide = 25;
}

ColorItem::ColorItem(const QColor& color, QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(kSide, kSide);
    setColor(color);
}

void ColorItem::setColor(const QColor& color)
{
    m_color = color;
    QPixmap square(kSide, kSide);
    square.fill(color);
    setPixmap(square);
}

void ColorItem::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!m_hover)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(QPen(QBrush(Qt::gray), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The rectangle runs from 1 to 24, so the 2.5 stroke reaches the border of the 25-pixel
    // square.
    painter.drawRect(QRect(1, 1, 23, 23));
}

void ColorItem::enterEvent(QEvent* event)
{
    m_hover = true;
    update();
    QLabel::enterEvent(event);
}

void ColorItem::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QLabel::leaveEvent(event);
}

void ColorItem::mousePressEvent(QMouseEvent*)
{
    // Receivers of itemClicked run before those of clicked when both are connected directly.
    emit itemClicked(m_color);
    emit clicked();
}
