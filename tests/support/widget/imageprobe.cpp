#include "imageprobe.h"

#include <QtMath>

namespace ImageProbe {

int distance(const QColor& a, const QColor& b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return distance(a, b) <= tolerance;
}

QColor colourAt(const QImage& image, const QPoint& logicalPoint)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qFloor(logicalPoint.x() * ratio), qFloor(logicalPoint.y() * ratio));
}

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 32;
    return count;
}

namespace {
QRect devicePixels(const QImage& image, const QRect& area)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect scaled(qFloor(area.x() * ratio), qFloor(area.y() * ratio), qCeil(area.width() * ratio),
                       qCeil(area.height() * ratio));
    return scaled.intersected(image.rect());
}
}

QColor inkColour(const QImage& image, const QRect& area, const QColor& background)
{
    QColor best = background;
    int bestDistance = -1;
    const QRect r = devicePixels(image, area);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = distance(c, background);
            if (d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    }
    return best;
}

int inkPixels(const QImage& image, const QRect& area, const QColor& background)
{
    int count = 0;
    const QRect r = devicePixels(image, area);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += distance(image.pixelColor(x, y), background) > 40;
    return count;
}

}
