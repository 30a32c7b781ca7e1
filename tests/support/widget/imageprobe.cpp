/*
 * Measures colours in pictures so that tests can check what was drawn. distance() is the common
 * yardstick for near(), inkColour() and inkPixels(), and the ink functions take a logical area
 * that devicePixels() turns into clipped image pixels. closestPicture() works differently: it
 * draws each candidate as it would appear on screen and slides it over the area, keeping the
 * lowest mean difference.
 */
#include "imageprobe.h"

#include <QPainter>
#include <QtMath>

namespace ImageProbe {

int distance(const QColor& a, const QColor& b)
{
    // (10, 20, 30) against (15, 18, 60) gives 5, 2 and 30, so the distance is 30. Alpha plays no
    // part.
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return distance(a, b) <= tolerance;
}

QColor colourAt(const QImage& image, const QPoint& logicalPoint)
{
    const qreal ratio = image.devicePixelRatio();
    // At ratio 1.5 the logical point (3, 2) scales to (4.5, 3.0) and reads pixel (4, 3). The point
    // must lie inside the picture, as nothing is clipped here.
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
    // The origin is rounded down and the size up: at ratio 1.5, x 3 and width 5 become x 4 and
    // width 8, which is pixels 4 to 11.
    const QRect scaled(qFloor(area.x() * ratio), qFloor(area.y() * ratio), qCeil(area.width() * ratio),
                       qCeil(area.height() * ratio));
    // An area wholly outside the picture becomes an empty rectangle, over which the callers' loops
    // do not run.
    return scaled.intersected(image.rect());
}
}

QColor inkColour(const QImage& image, const QRect& area, const QColor& background)
{
    QColor best = background;
    // Below any real distance, so the first pixel is always taken. The background itself comes
    // back only for an empty area or one without any other colour; on a tie the earlier pixel
    // stays.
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
    // A pixel counts from a distance of 41 up, which leaves out faint smoothing at the edges of
    // strokes.
    const QRect r = devicePixels(image, area);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += distance(image.pixelColor(x, y), background) > 40;
    return count;
}

namespace {
// The mean channel difference between `drawn` and the shot at `at`.
double meanDifference(const QImage& shot, const QPoint& at, const QImage& drawn)
{
    qint64 sum = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        // Reads whole 32-bit pixels straight from memory, so both images must be in a 32-bit
        // format and `drawn`, placed at `at`, must fit inside the shot. closestPicture() sees to
        // both.
        const QRgb* a = reinterpret_cast<const QRgb*>(shot.constScanLine(at.y() + y)) + at.x();
        const QRgb* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            sum += qAbs(qRed(a[x]) - qRed(b[x])) + qAbs(qGreen(a[x]) - qGreen(b[x])) + qAbs(qBlue(a[x]) - qBlue(b[x]));
    }
    // A picture of 2 by 1 pixels with one channel off by 30 gives 30 / (3 * 2 * 1) = 5.
    return double(sum) / (3.0 * drawn.width() * drawn.height());
}
}

int closestPicture(const QImage& shot, const QRect& area, const QList<QImage>& pictures, const QSize& size,
                   const QColor& background)
{
    // Clipping to the shot keeps each tried position within its scan lines.
    const QRect within = area & shot.rect();
    if (pictures.isEmpty() || within.width() < size.width() || within.height() < size.height())
        return -1;
    const QImage screen = shot.convertToFormat(QImage::Format_RGB32);
    int best = -1;
    double bestDifference = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(background);
        {
            // The inner block ends the painter before the pixels of `drawn` are read.
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), size), pictures.at(i));
        }
        // bottom() and right() are the last pixels inside, hence the + 1: a width of 10 and a
        // picture 8 wide give three positions, at left, left + 1 and left + 2.
        for (int y = within.top(); y + size.height() <= within.bottom() + 1; ++y)
            for (int x = within.left(); x + size.width() <= within.right() + 1; ++x) {
                const double difference = meanDifference(screen, QPoint(x, y), drawn);
                // The first comparison always sets a best; after that only a smaller difference
                // replaces it, so equal matches go to the earlier picture.
                if (best < 0 || difference < bestDifference) {
                    best = i;
                    bestDifference = difference;
                }
            }
    }
    return best;
}

} // namespace ImageProbe
