/*
 * Paints a pale disc across the square and lays the glyph over it at half the side.
 */
#include "pictures.h"

#include <QPainter>

namespace pictures {

QImage keyIcon(const QRawFont& font, char32_t codePoint, int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xec, 0xf5, 0xff));
    // The half-pixel margin keeps the smoothed edge inside the image.
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
    drawGlyph(painter, font, codePoint, QPointF(side / 2.0, side / 2.0), side * 0.5, QColor(0x40, 0x9e, 0xff));
    return image;
}

}
