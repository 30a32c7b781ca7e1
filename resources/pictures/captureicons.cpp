/*
 * Paints single-glyph icons on transparent squares, one of them framed by corner strokes. Measures
 * are shares of side, so the proportions hold at any size.
 */
#include "pictures.h"

#include <QPainter>

namespace pictures {

QImage toolIcon(const QRawFont& font, char32_t codePoint, int side, const QColor& colour)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    drawGlyph(painter, font, codePoint, QPointF(side / 2.0, side / 2.0), side * 0.72, colour);
    return image;
}

// Text picked out of a picture: a letter inside the four corners of a
// scanning frame.
QImage textExtractIcon(const QRawFont& font, int side, const QColor& colour)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    const qreal inset = s * 0.1;
    const qreal arm = s * 0.24;
    painter.setPen(QPen(colour, s * 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF corners[] = {{inset, inset}, {s - inset, inset}, {inset, s - inset}, {s - inset, s - inset}};
    for (const QPointF& corner : corners) {
        // Arms point inward: at side 64 the left corners at 6.4 reach right to 21.76, and the
        // right ones at 57.6 reach left to 42.24.
        const qreal dx = corner.x() < s / 2 ? arm : -arm;
        const qreal dy = corner.y() < s / 2 ? arm : -arm;
        painter.drawLine(corner, corner + QPointF(dx, 0));
        painter.drawLine(corner, corner + QPointF(0, dy));
    }
    drawGlyph(painter, font, 0xF031, QPointF(s / 2, s / 2), s * 0.44, colour);  // the letter glyph "font"
    return image;
}

}
