/*
 * Turns key presses into the text of a key combination and keeps a clear button in step with that
 * text. keyPressEvent either clears the field or builds a sequence and calls setText; the
 * resulting textChanged signal shows or hides the button and also tells outside listeners. The
 * field is read-only, so typing never edits the text character by character, while setText still
 * works.
 */
#include "widget/keysetting/shortcutlineedit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QStyle>

namespace {
// Keys that only modify another: pressed alone they make no combination.
// On X11 the Windows key arrives as Super, and AltGr as a key of its own.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}
}

ShortcutLineEdit::ShortcutLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , clearButton(new QPushButton(this))
{
    setReadOnly(true);
    clearButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    clearButton->setCursor(Qt::ArrowCursor);
    // A click on it must leave the focus in the field, where keys are read.
    clearButton->setFocusPolicy(Qt::NoFocus);
    clearButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px; }"
                                              "QPushButton:hover { background: rgba(255, 0, 0, 50); "
                                              "border-radius: 2px; }"));
    clearButton->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 2, 0);
    layout->addStretch();
    layout->addWidget(clearButton);

    connect(clearButton, &QPushButton::clicked, this, &ShortcutLineEdit::clearShortcut);
    // textChanged rather than textEdited, because setText, both here and from an owner that loads
    // a stored combination, does not emit textEdited.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { clearButton->setVisible(!text.isEmpty()); });
    retranslateUi();
}

void ShortcutLineEdit::retranslateUi()
{
    setPlaceholderText(tr("按下快捷键..."));
    clearButton->setToolTip(tr("清除快捷键"));
}

// Clearing a field that is already empty emits no textChanged, so listeners hear only of a real
// change.
void ShortcutLineEdit::clearShortcut()
{
    clear();
    clearButton->hide();
}

void ShortcutLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The modifiers are not looked at, so Ctrl+Delete clears as well, and these three keys can
    // never be part of a combination. Accepting the event keeps Escape from travelling on to a
    // parent QDialog, which would close on it.
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        clearShortcut();
        event->accept();
        return;
    }
    // A key Qt cannot name would make an empty or meaningless combination.
    if (isModifierKey(key) || key == 0 || key == Qt::Key_unknown)
        return;
    // The mask drops flags such as KeypadModifier, so a 5 from the number pad gives the same text
    // as the 5 of the main row. Control, Shift and A combine to 0x04000000 | 0x02000000 | 0x41 and
    // read "Ctrl+Shift+A".
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence sequence(key | int(held));
    setText(sequence.toString(QKeySequence::NativeText));
    event->accept();
}

void ShortcutLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeClearButton();
}

void ShortcutLineEdit::placeClearButton()
{
    const QSize hint = clearButton->sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // QRect's right() and bottom() are the last pixel, one less than the size. In a 200 x 32 field
    // with a frame of 1 and a 20 x 20 button this gives x = 199 - 1 - 20 = 178 and y = (31 - 20) /
    // 2 = 5.
    clearButton->move(rect().right() - frame - hint.width(), (rect().bottom() - hint.height()) / 2);
}

void ShortcutLineEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QLineEdit::changeEvent(event);
}
