/*
 * Makes a flat, left-aligned button whose icon colour follows its selected state. The options map
 * holds the icon colours between calls; setSelected and setUnselected change its entries and then
 * call rebuildIcon, since the button takes a new icon only there. The background follows the
 * checked state through the style sheet.
 */
#include "widget/common/imagebutton.h"

#include "widget/el/awesome.h"

ImageButton::ImageButton(const QString& text, const QString& iconName, int iconColor)
    : el::Button(QStringLiteral(" ") + text, BT_Default, BS_Default, nullptr)
    , iconName(iconName)
    , iconColor(iconColor)
{
    setContentsMargins(0, 0, 0, 0);
    options.insert(QStringLiteral("color"), iconColor);
    options.insert(QStringLiteral("color-active"), QColor(0x40, 0x9e, 0xff));
    options.insert(QStringLiteral("color-selected"), QColor(0x40, 0x9e, 0xff));
    rebuildIcon();
    setIconSize(QSize(24, 24));
    setStyleSheet(styleSheetWithPadding(20));
    setFixedHeight(40);
}

QString ImageButton::styleSheetWithPadding(int px)
{
    // Only the middle piece carries a placeholder: 20 gives padding-left: 20px, placed before the
    // brace that closes the base rule.
    return QStringLiteral("QPushButton {font-family: Microsoft YaHei; font-size: 16px;"
                          "border: none; background: rgb(250, 250, 250); border-radius: 8px;color: #000;"
                          " text-align: left;spacing: 10px;")
        + QStringLiteral(" padding-left: %1px;").arg(px)
        + QStringLiteral("}"
                         "QPushButton:hover {"
                         "background: rgba(75, 151, 247, 0.3);"
                         "}"
                         "QPushButton:checked {"
                         "background: rgb(75, 151, 247);color: #fff;"
                         "}");
}

void ImageButton::rebuildIcon()
{
    // An entry without an icon (a sub-entry) shows its text alone.
    setIcon(iconName.isEmpty() ? QIcon() : el::Awesome::instance()->icon(iconName, options));
}

void ImageButton::setSelected()
{
    // Checkable has to come first, as a button that is not checkable ignores setChecked. Being
    // checked then brings in the blue background of the style sheet.
    setCheckable(true);
    setChecked(true);
    setAutoExclusive(true);
    options.insert(QStringLiteral("color"), QColor(Qt::white));
    options.insert(QStringLiteral("color-active"), QColor(Qt::white));
    rebuildIcon();
}

void ImageButton::setUnselected()
{
    // Exclusivity off first: an auto-exclusive button refuses to uncheck.
    setAutoExclusive(false);
    setChecked(false);
    setCheckable(false);
    options.insert(QStringLiteral("color"), iconColor);
    options.insert(QStringLiteral("color-active"), QColor(0x40, 0x9e, 0xff));
    rebuildIcon();
}

void ImageButton::setButtonText(const QString& text)
{
    setText(QStringLiteral(" ") + text);
}

void ImageButton::setPaddingLeft(int px)
{
    // Replaces the entire sheet, so the other rules are rebuilt along with the new padding.
    setStyleSheet(styleSheetWithPadding(px));
}
