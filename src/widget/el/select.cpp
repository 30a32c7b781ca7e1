/*
 * Dresses a combo box in the kit's style and shifts its list down a little each time it opens. The
 * constructor applies styleSheetText(), which ends with scrollBarStyleText() so that the list's
 * scroll bar is styled by the same sheet.
 */
#include "widget/el/select.h"

#include <QFrame>
#include <QStyledItemDelegate>

namespace el {

Select::Select(QWidget* parent)
    : QComboBox(parent)
{
    // A styled delegate, so that the item rules of the style sheet apply.
    setItemDelegate(new QStyledItemDelegate(this));
    setStyleSheet(styleSheetText());
}

QString Select::styleSheetText()
{
    // The :on rules apply while the list is open, turning the border blue and swapping the arrow
    // image. Both images come from the program's resources, so a renamed file has to be changed
    // here too.
    return QStringLiteral(
        "QComboBox { border: 1px solid #dcdfe6; border-radius: 4px; background-color: white;}"
        "QComboBox:on { border: 1px solid #409eff;}"
        "QComboBox { color: #606266; font-family: Microsoft YaHei; font-size: 14px; padding-left: 15px;}"
        "QComboBox QAbstractItemView { border: 1px solid #dcdfe6; border-radius: 4px; background-color: white; "
        "outline: 0px;}"
        "QComboBox QAbstractItemView::item { color: #606266; font-family: Microsoft YaHei; font-size: 14px; "
        "height: 34px;}"
        "QComboBox QAbstractItemView::item:hover { color: #606266; background-color: #f5f7fa; padding-left: 15px;}"
        "QComboBox QAbstractItemView::item:selected {color: #409eff;}"
        "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 14px; "
        "height: 14px; border: none; image: url(:/images/arrow-down.png); padding-right: 8px;}"
        "QComboBox::drop-down:on { image: url(:/images/arrow-up.png);}"
        "QComboBox::item:disabled { color: #ccc; }")
        + scrollBarStyleText();
}

QString Select::scrollBarStyleText()
{
    // These selectors name QScrollBar without a parent class, so the text works in the style sheet
    // of another list as well. The line and page parts are blanked, which leaves just the handle
    // visible.
    return QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; border: none; }"
        "QScrollBar::handle:vertical { background: #A3A3A3; width: 10px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { background: none; border: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; border: none; }");
}

void Select::showPopup()
{
    // The base call has to come first, since it creates the popup's frame if needed and places it.
    // Moving the frame earlier would be undone.
    QComboBox::showPopup();
    // The popup container is a QFrame below the combo box. Placed at y = 140 by the base, it ends
    // up at 144; the shift does not add up over several openings because the base positions it
    // afresh.
    if (QFrame* container = findChild<QFrame*>())
        container->move(container->x(), container->y() + 4);
}

QSize Select::sizeHint() const
{
    // The hint is fixed, so long items do not widen the box.
    return QSize(200, 40);
}

}
