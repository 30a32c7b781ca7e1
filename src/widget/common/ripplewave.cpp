/*
 * Paints rings around a filled disc and a centred picture, purely from the current angle. Each
 * repaint asks ringOpacity about every ring, skips the negative answers and draws the rest at the
 * radius from ringRadius.
 */
#include "widget/common/ripplewave.h"

#include <QImage>
#include <QPainter>

RippleWave::RippleWave(QWidget* parent)
    : LoadingAnimBase(parent)
{
}

int RippleWave::ringRadius(int ring)
{
    static const int radii[kRings] = {40, 55, 62, 71, 82, 95};
    return ring >= 0 && ring < kRings ? radii[ring] : 0;
}

// Ring 0 at 120 degrees is past 720/7 (102.9), so its opacity is (154.3 - 120) / 51.4, about 0.67.
// Ring 5 ends at 1980/7, about 283 degrees, so nothing is visible when the angle wraps.
double RippleWave::ringOpacity(double angle, int ring)
{
    // Each ring lives for 1080/7 degrees, fading in over the first 360/7
    // and out over the last; the rings start 180/7 degrees apart.
    const double p = angle - ring * 180.0 / 7;
    constexpr double life = 1080.0 / 7, fade = 360.0 / 7;
    if (!(p > 0 && p < life))
        return -1;
    if (p < fade)
        return p / fade;
    if (p > 720.0 / 7)
        return (life - p) / fade;
    return 1.0;
}

void RippleWave::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2, height() / 2);
    const QColor blue(75, 151, 247);
    for (int ring = 0; ring < kRings; ++ring) {
        const double opacity = ringOpacity(angle(), ring);
        if (opacity < 0)
            continue;
        painter.setOpacity(opacity);
        painter.setPen(QPen(blue, 1));
        painter.setBrush(Qt::NoBrush);
        const int r = ringRadius(ring);
        painter.drawEllipse(QPoint(0, 0), r, r);
    }
    // The last ring drawn leaves its opacity in the painter.
    painter.setOpacity(1);
    painter.setPen(QPen(blue, 2));
    painter.setBrush(blue);
    painter.drawEllipse(QPoint(0, 0), 30, 30);
    const QImage image(QStringLiteral(":/resources/icons/arcticons--google-find-device.png"));
    painter.drawImage(-image.width() / 2, -image.height() / 2, image);
}
