/*
 * Builds push buttons whose look comes entirely from a generated style sheet plus an optional
 * glyph icon. Each constructor calls setUp for the cursor and sheet, and those given a glyph then
 * call setGlyph, which gets the icon from the shared Awesome instance. Type and style are not
 * stored, so they are passed along to each step.
 */
#include "widget/el/button.h"

#include "widget/el/awesome.h"
#include "widget/el/icontable.h"
#include "widget/el/kitfont.h"

namespace el {

namespace {
// Background colours of one button type at rest, hovered and pressed, as style sheet text.
struct Scheme {
    const char* background;
    const char* hover;
    const char* pressed;
};
// Indexed by ButtonType.
const Scheme kSchemes[] = {
    {"#ffffff", "#ecf5ff", "#ecf5ff"}, {"#409eff", "#66b1ff", "#3a8ee6"}, {"#67c23a", "#85ce61", "#5daf34"},
    {"#e6a23c", "#ebb563", "#cf9236"}, {"#f56c6c", "#f78989", "#dd6161"}, {"#909399", "#a6a9ad", "#82848a"},
};
}

Button::Button(const QString& text, ButtonType type, ButtonStyle style, QWidget* parent)
    : QPushButton(text, parent)
{
    setUp(type, style);
}

Button::Button(const QString& text, int glyph, ButtonType type, ButtonStyle style, QWidget* parent)
    : QPushButton(text, parent)
{
    setUp(type, style);
    setGlyph(glyph, type);
}

Button::Button(int glyph, ButtonType type, ButtonStyle style, QWidget* parent)
    : QPushButton(parent)
{
    setUp(type, style);
    setGlyph(glyph, type);
}

// Later rules win over earlier ones of equal weight, so the pressed rules must follow the hover
// rules: a pressed button is normally hovered too. BT_Primary, for example, gets no border, white
// text and #409eff, turning #66b1ff under the mouse and #3a8ee6 when pressed.
QString Button::styleSheetFor(int type, int style)
{
    QString sheet = QStringLiteral("QPushButton {font-family: Microsoft YaHei; font-size: 14px;}");
    if (style == BS_Default)
        sheet += QStringLiteral("QPushButton { border-radius: 4px; }");
    else if (style == BS_Round || style == BS_Circle)
        sheet += QStringLiteral("QPushButton { border-radius: 20px; }");
    if (type == BT_Default) {
        sheet += QStringLiteral("QPushButton { border: 1px solid #dcdfe6; }"
                                "QPushButton:pressed { border: 1px solid #c6e2ff; }"
                                "QPushButton { color: #606266; }"
                                "QPushButton:hover { color: #409eff; }"
                                "QPushButton:pressed { color: #409eff; }");
    } else {
        sheet += QStringLiteral("QPushButton { border: none; }"
                                "QPushButton { color: #ffffff; }");
    }
    // The range check guards the table index; an unknown type gets white text and no background
    // rule.
    if (type >= BT_Default && type <= BT_Info) {
        const Scheme& s = kSchemes[type];
        sheet += QStringLiteral("QPushButton { background: %1; }"
                                "QPushButton:hover { background: %2; }"
                                "QPushButton:pressed { background: %3; }")
                     .arg(QLatin1String(s.background), QLatin1String(s.hover), QLatin1String(s.pressed));
    }
    return sheet;
}

void Button::setUp(int type, int style)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(styleSheetFor(type, style));
}

// Default buttons have a light background, so their glyph is grey and turns blue when active; the
// coloured types keep it white.
void Button::setGlyph(int glyph, int type)
{
    const bool plain = type == BT_Default;
    const QVariantMap options{
        {QStringLiteral("color"), plain ? QColor(0x60, 0x62, 0x66) : QColor(Qt::white)},
        {QStringLiteral("color-active"), plain ? QColor(0x40, 0x9e, 0xff) : QColor(Qt::white)},
    };
    setIcon(Awesome::instance()->icon(fa::Solid, glyph, options));
    // The text must already be set, as the constructors do. A glyph-only button gets at least
    // 40x40, which the 20px radius of the round styles turns into a circle.
    if (text().isEmpty())
        setMinimumSize(40, 40);
}

// Depends on the text alone; the icon is not passed on.
QSize Button::sizeHint() const
{
    return kitButtonSizeHint(text());
}

}
