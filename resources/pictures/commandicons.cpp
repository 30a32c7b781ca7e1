/*
 * Paints a category tile and a delete cross on transparent squares, with insets, radii and pen
 * widths as shares of side.
 */
#include "pictures.h"

#include <QPainter>

namespace pictures {

// A rounded tile in the category's colour with the glyph in white.
QImage categoryIcon(const QRawFont& font, char32_t codePoint, const QColor& colour, int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Side 256 gives an inset of 15.36 and a tile 225.28 wide.
    const qreal inset = side * 0.06;
    const QRectF tile(inset, inset, side - 2 * inset, side - 2 * inset);
    painter.drawRoundedRect(tile, side * 0.18, side * 0.18);
    drawGlyph(painter, font, codePoint, tile.center(), side * 0.5, Qt::white);
    return image;
}

QImage closeIcon(int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x90, 0x93, 0x99), side / 10.0, Qt::SolidLine, Qt::RoundCap));
    // At side 24 the strokes run between 6.72 and 17.28, leaving room for the round caps.
    const qreal a = side * 0.28;
    const qreal b = side - a;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(a, b), QPointF(b, a));
    return image;
}

}
