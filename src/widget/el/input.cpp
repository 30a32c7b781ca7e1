/*
 * Styles a line edit and gives it at most one trailing action, chosen by the type passed to the
 * constructor. Clearing and unmasking are wired up here, while the calendar action is left for the
 * owner to connect through typeAction().
 */
#include "widget/el/input.h"

#include "widget/el/awesome.h"
#include "widget/el/icontable.h"

#include <QAction>

namespace el {

Input::Input(Type type, QWidget* parent)
    : QLineEdit(parent)
{
    setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #dcdfe6; border-radius: 4px; }"
                                 "QLineEdit:focus { border: 1px solid #409eff; }"
                                 "QLineEdit { font-family: Microsoft YaHei; font-size: 14px; }"
                                 "QLineEdit { padding-left: 15px; padding-right: 15px; }"
                                 "QLineEdit { color: #606266; min-height: 40px; }"));
    const QVariantMap options{{QStringLiteral("color"), QStringLiteral("#C0C4CC")},
                              {QStringLiteral("color-active"), QStringLiteral("#909399")}};
    // Captures options by reference, which is fine because the lambda is not used after the
    // constructor returns.
    auto icon = [&options](int glyph) { return Awesome::instance()->icon(fa::Solid, glyph, options); };
    switch (type) {
    case Clearable:
        m_action = addAction(icon(fa::circleXmark), QLineEdit::TrailingPosition);
        connect(m_action, &QAction::triggered, this, &QLineEdit::clear);
        break;
    case ShowPassword:
        // The text starts masked, matching the action's unchecked state.
        setEchoMode(QLineEdit::Password);
        m_action = addAction(icon(fa::eye), QLineEdit::TrailingPosition);
        m_action->setCheckable(true);
        // For a checkable action triggered carries the new state: the first click sends true and
        // shows the text, the second sends false and masks it again.
        connect(m_action, &QAction::triggered, this,
                [this](bool checked) { setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password); });
        break;
    case Calendar:
        m_action = addAction(icon(fa::calendarDays), QLineEdit::TrailingPosition);
        m_action->setCheckable(true);
        break;
    // m_action keeps its null default, so callers of typeAction() must allow for that.
    case Default:
        break;
    }
}

}
