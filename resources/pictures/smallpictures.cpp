/*
 * Draws two line pictures, a chevron and a searching mouse, on transparent squares. Coordinates
 * and pen widths are shares of side, so one routine serves several sizes.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

QImage arrow(bool down, int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xc0, 0xc4, 0xcc), side / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal s = side;
    // Both ends of the chevron sit at top and its point at tip. At side 14, down gives 5.04 and
    // 9.24, up gives 8.96 and 4.76.
    const qreal top = down ? s * 0.36 : s * 0.64;
    const qreal tip = down ? s * 0.66 : s * 0.34;
    QPainterPath chevron;
    chevron.moveTo(s * 0.2, top);
    chevron.lineTo(s * 0.5, tip);
    chevron.lineTo(s * 0.8, top);
    painter.drawPath(chevron);
    return image;
}

// A mouse outline with its wheel and two signal arcs: the device being
// looked for.
QImage findDevice(int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    const QPen pen(Qt::white, s * 0.065, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF body(s * 0.22, s * 0.26, s * 0.38, s * 0.6);
    // A radius of half the width turns both ends into semicircles.
    painter.drawRoundedRect(body, body.width() / 2, body.width() / 2);
    painter.drawLine(QPointF(body.center().x(), body.top() + s * 0.08), QPointF(body.center().x(), body.top() + s * 0.2));
    painter.drawLine(QPointF(body.left(), body.top() + s * 0.26), QPointF(body.right(), body.top() + s * 0.26));
    const QPointF origin(s * 0.62, s * 0.3);
    for (int i = 1; i <= 2; ++i) {
        const qreal r = s * 0.11 * i;
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper right quarter. At side 40 the radii are 4.4 and 8.8.
        painter.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), 0 * 16, 90 * 16);
    }
    return image;
}

}
