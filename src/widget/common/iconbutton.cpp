/*
 * Builds a row of icon, button and label that has two states: the button visible, or the label in
 * its place. Both stay in the layout throughout, and showLockedText and showButton each hide one
 * and show the other. setTexts and setButtonText leave that state alone, and a click on the button
 * is passed on as the widget's own signal.
 */
#include "widget/common/iconbutton.h"

#include "widget/el/button.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

// rowWidget comes first because the other three children are created with it as parent; the member
// order in the class sets this order.
IconButton::IconButton(const QString& text, IconButtonType type, QWidget* parent)
    : QWidget(parent)
    , rowWidget(new QWidget(this))
    , lockedLabel(new QLabel(rowWidget))
    , actionButton(new el::Button(text, el::Button::BT_Default, el::Button::BS_Default, rowWidget))
    , iconLabel(new QLabel(rowWidget))
{
    setFixedHeight(36);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rowWidget);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(20, 0, 0, 0);

    iconLabel->setFixedSize(30, 30);
    setIconType(type);
    actionButton->setFixedHeight(30);
    actionButton->setStyleSheet(QStringLiteral("QPushButton {"
                                               "border: none; border-radius: 12px;"
                                               "font-size:14px;"
                                               "padding: 0px;"
                                               "}"
                                               "QPushButton:hover {"
                                               "background: rgba(75, 151, 247, 0.3);"
                                               "}"));
    connect(actionButton, &QPushButton::clicked, this, &IconButton::rightClick);
    lockedLabel->setFixedHeight(30);
    lockedLabel->setStyleSheet(
        QStringLiteral("font-size:14px;color: rgb(75, 151, 247); padding: 0px 0px 0px 10px;"));
    lockedLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A hidden widget takes no space in the row, so the label later appears where the button was.
    lockedLabel->hide();

    row->addWidget(iconLabel);
    row->addWidget(actionButton);
    row->addWidget(lockedLabel);
    // The stretch takes up the spare width, which keeps the icon and text at the left.
    row->addStretch();
}

QString IconButton::iconPath(int type)
{
    switch (type) {
    case IBT_WHEEL:
        return QStringLiteral(":/resources/icons/icon_wheel.png");
    case IBT_TRA:
        return QStringLiteral(":/resources/icons/icon_trans.png");
    // These two types share one picture, so the icon alone does not tell them apart.
    case IBT_ASS:
    case IBT_A:
        return QStringLiteral(":/resources/icons/icon_Akey.png");
    case IBT_O:
        return QStringLiteral(":/resources/icons/icon_search.png");
    case IBT_M:
        return QStringLiteral(":/resources/icons/icon_Mkey.png");
    case IBT_AI:
        return QStringLiteral(":/resources/icons/icon_AIkey.png");
    default:
        return QStringLiteral(":/resources/icons/icon_voice.png");
    }
}

void IconButton::setTexts(const QString& buttonText, const QString& labelText)
{
    actionButton->setText(buttonText);
    lockedLabel->setText(labelText);
}

void IconButton::setButtonText(const QString& text)
{
    actionButton->setText(text);
}

void IconButton::setIconType(IconButtonType type)
{
    iconLabel->setPixmap(QIcon(iconPath(type)).pixmap(QSize(30, 30)));
}

void IconButton::showLockedText(const QString& text)
{
    // Replaces any label text given through setTexts; the button keeps its own text for
    // showButton.
    lockedLabel->setText(text);
    actionButton->hide();
    lockedLabel->show();
}

void IconButton::showButton()
{
    lockedLabel->hide();
    actionButton->show();
}
