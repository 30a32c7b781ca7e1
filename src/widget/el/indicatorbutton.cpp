/*
 * Lays out and paints a checkable button made of a text and a 16 px icon-font indicator on either
 * side of it. paintEvent() takes one colour from stateColour() for the text, while the subclass's
 * indicatorIcon() asks for the same colour when it builds its icon. Checkbox and Radio differ only
 * in the pair of glyphs they hand to stateIcon().
 */
#include "widget/el/indicatorbutton.h"

#include "widget/el/awesome.h"
#include "widget/el/icontable.h"
#include "widget/el/kitfont.h"

#include <QFontMetrics>
#include <QPainter>

namespace el {

namespace {
constexpr int kIndicatorSide = 16;

QIcon stateIcon(int checkedGlyph, int uncheckedGlyph, bool checked, const QColor& colour)
{
    // The style changes along with the glyph: solid when checked, regular when not. A new pair of
    // glyphs needs those styles in the icon table.
    return Awesome::instance()->icon(checked ? fa::Solid : fa::Regular, checked ? checkedGlyph : uncheckedGlyph,
                                     {{QStringLiteral("color"), colour}});
}
}

IndicatorButton::IndicatorButton(const QString& text, bool indicatorFirst, QWidget* parent)
    : QAbstractButton(parent)
    , m_indicatorFirst(indicatorFirst)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

QSize IndicatorButton::sizeHint() const
{
    return kitButtonSizeHint(text());
}

int IndicatorButton::textWidth() const
{
    // Must measure with the font paintEvent() draws in, or the text and a trailing indicator would
    // drift apart.
    return QFontMetrics(kitFont(14)).boundingRect(text()).width();
}

QRect IndicatorButton::textRect() const
{
    // 24 is the 4 px margin, the 16 px indicator and a 4 px gap.
    return QRect(m_indicatorFirst ? 24 : 4, 0, textWidth(), height());
}

QPoint IndicatorButton::indicatorPosition() const
{
    // A trailing indicator starts 4 px after the text, which itself starts at 4. In a 40 px high
    // button y is (40 - 16) / 2 + 1 = 13.
    return QPoint(m_indicatorFirst ? 4 : textWidth() + 8, (height() - kIndicatorSide) / 2 + 1);
}

QColor IndicatorButton::stateColour() const
{
    if (!isEnabled())
        return QColor(0xc0, 0xc4, 0xcc);
    return isChecked() ? QColor(0x40, 0x9e, 0xff) : QColor(0x60, 0x62, 0x66);
}

void IndicatorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(stateColour());
    painter.setFont(kitFont(14));
    painter.drawText(textRect(), Qt::AlignCenter, text());
    // The icon already carries the state's glyph and colour, so the plain Normal/Off pixmap is
    // requested whatever state the button is in.
    const QPixmap indicator =
        indicatorIcon().pixmap(QSize(kIndicatorSide, kIndicatorSide), QIcon::Normal, QIcon::Off);
    painter.drawPixmap(indicatorPosition(), indicator);
}

Checkbox::Checkbox(const QString& text, bool indicatorFirst, QWidget* parent)
    : IndicatorButton(text, indicatorFirst, parent)
{
}

QIcon Checkbox::indicatorIcon() const
{
    return stateIcon(fa::squareCheck, fa::square, isChecked(), stateColour());
}

Radio::Radio(const QString& text, bool indicatorFirst, QWidget* parent)
    : IndicatorButton(text, indicatorFirst, parent)
{
}

QIcon Radio::indicatorIcon() const
{
    return stateIcon(fa::circleDot, fa::letterO, isChecked(), stateColour());
}

}
