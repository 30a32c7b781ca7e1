#include "pictures.h"

#include <QPainter>
#include <QtMath>

namespace pictures {

namespace {
constexpr char32_t kMicrophone = 0xF130;
constexpr int kRings = 3;
}

// Three rings run outward from the disc and fade; the phase wraps with the
// frame count, so the last frame leads straight into the first.
QImage micFrame(const QRawFont& font, int index, int count, int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    const qreal discRadius = side * 0.23;
    const qreal reach = side * 0.48 - discRadius;
    const QColor accent(0x40, 0x9e, 0xff);

    for (int ring = 0; ring < kRings; ++ring) {
        qreal t = qreal(index) / count + qreal(ring) / kRings;
        t -= qFloor(t);
        QColor colour = accent;
        colour.setAlphaF(0.55 * (1.0 - t));
        painter.setPen(QPen(colour, side * 0.02));
        painter.setBrush(Qt::NoBrush);
        const qreal r = discRadius + reach * t;
        painter.drawEllipse(centre, r, r);
    }

    // The disc breathes a little with the first ring.
    const qreal pulse = 1.0 + 0.04 * qSin(2.0 * M_PI * index / count);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(centre, discRadius * pulse, discRadius * pulse);
    drawGlyph(painter, font, kMicrophone, centre, discRadius * 1.1, Qt::white);
    return image;
}

}
