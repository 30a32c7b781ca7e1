#pragma once
// Pixel checks on screenshots and icon pictures.
#include <QColor>
#include <QImage>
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

}
