/*
 * Gives floating panels a common look by adding the drop shadow and filling the title row.
 * fillTitleRow() puts closeIcon() on a button that the caller supplies.
 */
#include "widget/el/panelframe.h"

#include "widget/el/awesome.h"
#include "widget/el/icontable.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace el {

void addPanelShadow(QWidget* panel)
{
    // The panel takes ownership of the effect. A widget holds one graphics effect at a time, so
    // this replaces an earlier one.
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    // Alpha 64 of 255 makes the black about a quarter opaque.
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(14);
    panel->setGraphicsEffect(shadow);
}

QIcon closeIcon()
{
    return Awesome::instance()->icon(fa::Solid, fa::xmark,
                                     {{QStringLiteral("color"), QColor(0x90, 0x93, 0x99)},
                                      {QStringLiteral("color-active"), QColor(0x40, 0x9e, 0xff)}});
}

void fillTitleRow(QHBoxLayout* row, const QList<QWidget*>& left, QPushButton* closeButton)
{
    auto* leftGroup = new QHBoxLayout;
    leftGroup->setAlignment(Qt::AlignLeft);
    for (QWidget* widget : left)
        leftGroup->addWidget(widget);
    auto* rightGroup = new QHBoxLayout;
    rightGroup->setAlignment(Qt::AlignRight);
    closeButton->setIcon(closeIcon());
    closeButton->setIconSize(QSize(30, 30));
    closeButton->setStyleSheet(QStringLiteral("QPushButton { background-color: transparent; border: 1px }"));
    closeButton->setFocusPolicy(Qt::NoFocus);
    rightGroup->addWidget(closeButton);
    // The order of these three calls is the order on screen. The stretch takes up the spare width
    // and so pushes the two groups to opposite ends; the row also becomes the owner of both inner
    // layouts.
    row->addLayout(leftGroup);
    row->addStretch();
    row->addLayout(rightGroup);
}

}
