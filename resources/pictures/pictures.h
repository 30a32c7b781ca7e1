#pragma once
// The painters of the pictures compiled into the program. Each returns the
// finished image; drawpictures.cpp decides file names and sizes.
#include <QColor>
#include <QImage>
#include <QRawFont>
#include <QString>

namespace pictures {

// A transparent ARGB image of the given size, ready for painting.
QImage transparentCanvas(int width, int height);
// Draws one glyph of the icon font centred in the square of side `side`
// around `centre`, scaled so its larger dimension is `side`.
void drawGlyph(class QPainter& painter, const QRawFont& font, char32_t codePoint,
               const QPointF& centre, qreal side, const QColor& colour);

// A key icon: a light disc with the glyph in the accent colour.
QImage keyIcon(const QRawFont& font, char32_t codePoint, int side);
// Frame `index` of `count` of the looping microphone animation.
QImage micFrame(const QRawFont& font, int index, int count, int side);
// The drop-down arrow of the combo box, pointing down or up.
QImage arrow(bool down, int side);
// The white line picture drawn over the device-search animation's disc.
QImage findDevice(int side);
// A capture tool icon: one glyph of the icon font in `colour`.
QImage toolIcon(const QRawFont& font, char32_t codePoint, int side, const QColor& colour);
// The text-extraction icon: a letter inside a scanning frame's corners.
QImage textExtractIcon(const QRawFont& font, int side, const QColor& colour);
// A voice command's category: the glyph in white on a tile of `colour`.
QImage categoryIcon(const QRawFont& font, char32_t codePoint, const QColor& colour, int side);
// The grey cross of a delete button.
QImage closeIcon(int side);

// The main window's pictures (windowpictures.cpp).
// The tray icon: the mouse glyph in white on an accent tile.
QImage trayIcon(const QRawFont& solid, int side);
// The header logo: accent while the vendor's server answered, else grey.
QImage logo(const QRawFont& solid, bool on, int side);
// The header banner beside the logo: the program's word mark.
QImage banner(int width, int height);
// The footer's link mode: 0 none, 1 and 2 Bluetooth, 3 the USB receiver, 4 lost.
QImage connectMode(const QRawFont& solid, const QRawFont& brands, int mode, int width, int height);
// A battery filled to `level` percent (0 to 100).
QImage battery(int level, int width, int height);

}
