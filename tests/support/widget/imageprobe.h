#pragma once
// Pixel checks on screenshots and icon pictures.
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

namespace ImageProbe {

// Largest difference of the red, green and blue channels.
int distance(const QColor& a, const QColor& b);
bool near(const QColor& a, const QColor& b, int tolerance);
// The colour at a logical point of a picture taken at any pixel ratio.
QColor colourAt(const QImage& image, const QPoint& logicalPoint);
// Pixels whose alpha is above 32.
int opaquePixels(const QImage& image);
// Within `area` (logical), the pixel farthest from `background`: for
// anti-aliased text, the colour of its most solid stroke.
QColor inkColour(const QImage& image, const QRect& area, const QColor& background);
// Pixels within `area` (logical) that differ from `background` by more than 40.
int inkPixels(const QImage& image, const QRect& area, const QColor& background);

// Which of `pictures`, each drawn at `size` over `background` as a label
// shows it, appears somewhere within `area` of a screenshot (taken at pixel
// ratio 1): the index of the one that matches its best place most closely,
// -1 when none is given or `area` is smaller than `size`.
int closestPicture(const QImage& shot, const QRect& area, const QList<QImage>& pictures, const QSize& size,
                   const QColor& background);

}
