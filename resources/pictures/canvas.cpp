/*
 * Supplies a cleared canvas and draws font glyphs as filled paths, sized by their outline rather
 * than by font metrics.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawGlyph(QPainter& painter, const QRawFont& font, char32_t codePoint, const QPointF& centre, qreal side,
               const QColor& colour)
{
    const QVector<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
    // Index 0 is the font's missing-glyph entry, so an unknown code point draws nothing.
    if (glyphs.isEmpty() || glyphs.first() == 0)
        return;
    QPainterPath path = font.pathForGlyph(glyphs.first());
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        return;
    const qreal scale = side / qMax(bounds.width(), bounds.height());
    // Points pass through these calls last to first: outline centre to the origin, scaling, then
    // the move to centre.
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(transform.map(path));
    painter.restore();
}

}
