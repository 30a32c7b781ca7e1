/*
 * Assembles a modal message box and reports which button ended it. The constructor builds the
 * panel with header, body and an empty button row; addButtons then fills that row, and each button
 * ends the dialog through done() with its own enum value. showMessageBox runs the whole sequence
 * and returns what exec() yields, and information() is its one-button form. The enum values are
 * single bits, so they serve both as a mask of requested buttons and as results.
 */
#include "widget/el/elmessagebox.h"

#include "widget/el/button.h"
#include "widget/el/panelframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace el {

ElMessageBox::ElMessageBox(const QIcon& icon, const QString& title, const QString& text, QWidget* parent,
                           int minWidth, int minHeight)
    : FramelessWindow<QDialog>(true, parent, true)
    , minWidth(minWidth)
    , minHeight(minHeight)
    , iconLabel(new QLabel(this))
    , messageLabel(new QLabel(this))
    , titleLabel(new QLabel(this))
    , buttonLayout(new QHBoxLayout)
    , bodyLayout(new QHBoxLayout)
    , m_closeButton(new QPushButton(this))
{
    setStyleSheet(QStringLiteral("border-radius: 4px;background-color: #fff;"));

    // The platform style decides whether the message can be selected or its links clicked.
    messageLabel->setTextInteractionFlags(
        Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    messageLabel->setOpenExternalLinks(true);

    iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!icon.isNull())
        iconLabel->setPixmap(icon.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off));

    titleLabel->setStyleSheet(
        QStringLiteral("QLabel { font-family: Microsoft YaHei; font-size: 18px; color: #303133}"));
    titleLabel->setText(title);
    messageLabel->setStyleSheet(
        QStringLiteral("QLabel { font-family: Microsoft YaHei; font-size: 14px; color: #606266}"));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(this);
    outer->addWidget(panel);
    // The title label drags too: else only the panel's bare margins would,
    // the message label keeping presses for its text.
    setTitleBar({panel, titleLabel, messageLabel});
    addPanelShadow(panel);

    auto* panelLayout = new QVBoxLayout(panel);
    auto* header = new QHBoxLayout;
    auto* left = new QHBoxLayout;
    left->setAlignment(Qt::AlignLeft);
    left->addWidget(titleLabel);
    auto* right = new QHBoxLayout;
    right->setAlignment(Qt::AlignRight);
    right->addWidget(m_closeButton);
    header->addLayout(left);
    header->addLayout(right);
    panelLayout->addLayout(header);

    bodyLayout->setContentsMargins(15, 10, 15, 10);
    // The icon label is already a child of the dialog, so without a picture it is both kept out of
    // the layout and hidden; otherwise it would show up unplaced in a corner.
    const bool hasIcon = !iconLabel->pixmap(Qt::ReturnByValue).isNull();
    if (hasIcon)
        bodyLayout->addWidget(iconLabel);
    iconLabel->setVisible(hasIcon);
    // The stretch gives the message all the width the icon leaves.
    bodyLayout->addWidget(messageLabel, 1);
    panelLayout->addLayout(bodyLayout);

    // The leading stretch pushes the buttons added later to the right edge.
    buttonLayout->addStretch();
    panelLayout->addLayout(buttonLayout);

    m_closeButton->setIcon(closeIcon());
    m_closeButton->setStyleSheet(QStringLiteral("QPushButton { background-color: transparent; border: 0px }"));
    // done() makes the result 16; a plain close() would count as a rejection and give 0.
    connect(m_closeButton, &QPushButton::clicked, this, [this] { done(Close); });

    if (!title.isEmpty() || !text.isEmpty()) {
        setWindowTitle(title);
        messageLabel->setText(text);
        const Qt::TextFormat format = messageLabel->textFormat();
        // Only rich text wraps. The label normally stays on AutoText, so the text itself is
        // examined: "<b>Done</b>" wraps, while a plain sentence keeps its own line breaks and may
        // widen the box.
        messageLabel->setWordWrap(format == Qt::RichText
                                  || (format == Qt::AutoText && Qt::mightBeRichText(text)));
    }

    setContentsMargins(14, 14, 14, 14);
    setMinimumSize(minWidth, minHeight);
    setModal(true);
}

// The value halves from 32 down to 2, testing one bit each time: a mask of Ok | Cancel (34) adds
// Cancel first and then Ok. NoButton (1) is never reached. A button without an entry in
// buttonTexts gets an empty label.
QList<QPushButton*> ElMessageBox::addButtons(int buttons, int defaultButton, const QMap<int, QString>& buttonTexts)
{
    QList<QPushButton*> added;
    for (int value = Cancel; value >= Ok; value /= 2) {
        if (!(buttons & value))
            continue;
        auto* button = new Button(buttonTexts.value(value), Button::BT_Primary, Button::BS_Default, this);
        // The value is captured by copy because the loop goes on changing it.
        connect(button, &QPushButton::clicked, this, [this, value] { done(value); });
        buttonLayout->addWidget(button);
        // The default button answers Enter and also starts with the focus. If defaultButton is not
        // among the requested buttons, none is marked here.
        if (value == defaultButton) {
            button->setDefault(true);
            button->setFocus(Qt::OtherFocusReason);
        }
        added << button;
    }
    return added;
}

// Blocks until the box is ended. The box lives on the stack and its buttons are its children, so
// everything is gone on return.
int ElMessageBox::showMessageBox(QWidget* parent, const QIcon& icon, const QString& title, const QString& text,
                                 int buttons, int defaultButton, QMap<int, QString> buttonTexts)
{
    ElMessageBox box(icon, title, text, parent, 400, 200);
    box.addButtons(buttons, defaultButton, buttonTexts);
    return box.exec();
}

// The null icon leaves the message alone in the body. The result is 2 for the button, or 16 or 0
// if the box was dismissed.
int ElMessageBox::information(QWidget* parent, const QString& title, const QString& text, const QString& buttonText)
{
    return showMessageBox(parent, QIcon(), title, text, Ok, Ok, {{Ok, buttonText}});
}

}
