/*
 * Draws a glyph as centred text, sized to the target rectangle on every paint and coloured by icon
 * mode. pixmap() uses the same paint() on a transparent pixmap, so both routes look alike; the
 * icon state has no effect.
 */
#include "widget/el/awesomeiconengine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

namespace el {

QColor IconColours::forMode(QIcon::Mode mode) const
{
    switch (mode) {
    case QIcon::Active:
        return active;
    case QIcon::Disabled:
        return disabled;
    case QIcon::Selected:
        return selected;
    case QIcon::Normal:
        break;
    }
    return normal;
}

AwesomeIconEngine::AwesomeIconEngine(const QFont& font, const QString& text, const IconColours& colours,
                                     qreal scale)
    : m_font(font)
    , m_text(text)
    , m_colours(colours)
    , m_scale(scale)
{
}

void AwesomeIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    if (rect.isEmpty() || m_text.isEmpty())
        return;
    QFont font = m_font;
    font.setPixelSize(qMax(1, qRound(rect.height() * m_scale)));
    // Some glyphs are wider than high: shrink them into the square.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(m_text);
    // For a 20x20 rectangle and scale 0.9 the font starts at 18 px. An advance of 22.5 exceeds the
    // 18 allowed, so the size becomes int(18 * 20 * 0.9 / 22.5) = 14; truncation rounds towards
    // the smaller size.
    if (advance > rect.width() * m_scale)
        font.setPixelSize(qMax(1, int(font.pixelSize() * rect.width() * m_scale / advance)));
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(m_colours.forMode(mode));
    painter->drawText(rect, Qt::AlignCenter, m_text);
    painter->restore();
}

QPixmap AwesomeIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, so it is cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    if (size.isEmpty())
        return pixmap;
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

// QIcon calls this when a shared icon is about to change; a new member must be passed on here too.
QIconEngine* AwesomeIconEngine::clone() const
{
    return new AwesomeIconEngine(m_font, m_text, m_colours, m_scale);
}

QString AwesomeIconEngine::key() const
{
    return QStringLiteral("el::AwesomeIconEngine");
}

}
