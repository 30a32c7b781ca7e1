// The main window's pictures: the tray icon, the header's logo and banner,
// the footer's link-mode pictures and battery levels.
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace pictures {
namespace {
// Accent and grey carry meaning: logo() and connectMode() use them to tell an active state from an
// idle one, so changing either alters both pictures.
const QColor kAccent(0x40, 0x9e, 0xff);
const QColor kGrey(0x90, 0x93, 0x99);
const QColor kText(0x30, 0x31, 0x33);
constexpr char32_t kMouseGlyph = 0xF8CC;      // computer mouse (solid)
constexpr char32_t kLinkSlashGlyph = 0xF127;  // link slash (solid)
constexpr char32_t kBluetoothGlyph = 0xF294;  // bluetooth b (brands)
constexpr char32_t kUsbGlyph = 0xF287;        // usb (brands)
constexpr char32_t kWarningGlyph = 0xF071;    // triangle exclamation (solid)

// The corner radii are 22% of each side, so a 100 pixel square gets 22 pixel corners. The painter
// keeps the antialiasing, the absent pen and the tile's brush afterwards.
void roundedTile(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, rect.width() * 0.22, rect.height() * 0.22);
}

// Sizes in pixels, not points, keep the text in proportion to the image whatever the screen's DPI.
// Qt accepts only sizes above zero, hence the floor of 1: 15.6 becomes 16, and 0.3 becomes 1.
QFont boldFont(qreal pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(true);
    return font;
}
}

QImage trayIcon(const QRawFont& solid, int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    // The 4% margin on each side leaves 92% for the tile; at side 100 it spans 4 to 96.
    roundedTile(painter, QRectF(side * 0.04, side * 0.04, side * 0.92, side * 0.92), kAccent);
    drawGlyph(painter, solid, kMouseGlyph, QPointF(side / 2.0, side / 2.0), side * 0.62, Qt::white);
    return image;
}

QImage logo(const QRawFont& solid, bool on, int side)
{
    QImage image = transparentCanvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = on ? kAccent : kGrey;
    // The pen is centred on the circle's outline, so half of it falls outside. At side 100 the
    // circle starts at 5 and the 6 pixel ring at 2, which keeps it from being cut off at the
    // image's edge.
    painter.setPen(QPen(colour, side * 0.06));
    painter.setBrush(on ? QColor(0xec, 0xf5, 0xff) : QColor(0xf4, 0xf4, 0xf5));
    painter.drawEllipse(QRectF(side * 0.05, side * 0.05, side * 0.9, side * 0.9));
    drawGlyph(painter, solid, kMouseGlyph, QPointF(side / 2.0, side / 2.0), side * 0.5, colour);
    return image;
}

QImage banner(int width, int height)
{
    QImage image = transparentCanvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kText);
    painter.setFont(boldFont(height * 0.5));
    // The word is confined to the upper 72% so that the bar has room below. At height 100 the text
    // box ends at 72 and the bar runs from 78 to 86, its radius of 4 making the ends fully round.
    const QRectF word(0, 0, width, height * 0.72);
    painter.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zym"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRoundedRect(QRectF(width * 0.02, height * 0.78, width * 0.6, height * 0.08), height * 0.04,
                            height * 0.04);
    return image;
}

// Colour and glyph are chosen separately from mode, so a new mode has to be considered in both
// places. Modes 1 and 2 share a glyph and differ only by the digit beside it.
QImage connectMode(const QRawFont& solid, const QRawFont& brands, int mode, int width, int height)
{
    QImage image = transparentCanvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(width * 0.02, height * 0.04, width * 0.96, height * 0.92);
    const QColor colour = mode == 0 ? kGrey : mode == 4 ? QColor(0xf5, 0x6c, 0x6c) : kAccent;
    painter.setPen(QPen(colour, height * 0.05));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(tile, height * 0.2, height * 0.2);
    const QPointF glyphCentre(width * 0.32, height / 2.0);
    const qreal glyphSide = height * 0.55;
    switch (mode) {
    case 1:
    case 2: {
        drawGlyph(painter, brands, kBluetoothGlyph, glyphCentre, glyphSide, colour);
        painter.setPen(colour);
        painter.setFont(boldFont(height * 0.5));
        // The digit's box runs from 52% to 92% of the width, to the right of the glyph centred at
        // 32%.
        painter.drawText(QRectF(width * 0.52, 0, width * 0.4, height), Qt::AlignCenter, QString::number(mode));
        break;
    }
    case 3:
        drawGlyph(painter, brands, kUsbGlyph, QPointF(width / 2.0, height / 2.0), height * 0.6, colour);
        break;
    case 4:
        drawGlyph(painter, solid, kWarningGlyph, QPointF(width / 2.0, height / 2.0), height * 0.55, colour);
        break;
    default:
        drawGlyph(painter, solid, kLinkSlashGlyph, QPointF(width / 2.0, height / 2.0), height * 0.55, colour);
        break;
    }
    return image;
}

QImage battery(int level, int width, int height)
{
    QImage image = transparentCanvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = height * 0.1;
    // The body is inset by half the stroke so that its outline stays inside the image. At 100 by
    // 40 the stroke is 4, the body spans 2 to 86 and its outline ends at 88, where the tip begins.
    const QRectF body(stroke / 2, stroke / 2, width * 0.88 - stroke, height - stroke);
    const QRectF tip(body.right() + stroke / 2, height * 0.3, width - body.right() - stroke, height * 0.4);
    painter.setPen(QPen(kText, stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, height * 0.15, height * 0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kText);
    painter.drawRoundedRect(tip, stroke / 2, stroke / 2);
    // Zero or a negative level leaves the outline empty. The fill's width follows level directly,
    // so callers must pass at most 100 to keep it inside the body.
    if (level > 0) {
        // Half a stroke of this inset lies under the outline, which leaves a visible gap of 0.7
        // strokes, or 2.8 pixels when the stroke is 4.
        const QRectF inside = body.adjusted(stroke * 1.2, stroke * 1.2, -stroke * 1.2, -stroke * 1.2);
        // The limit is inclusive: 20 is still red and 21 is green.
        const QColor fill = level <= 20 ? QColor(0xf5, 0x6c, 0x6c) : QColor(0x67, 0xc2, 0x3a);
        painter.setBrush(fill);
        painter.drawRect(QRectF(inside.left(), inside.top(), inside.width() * level / 100.0, inside.height()));
    }
    return image;
}

}
