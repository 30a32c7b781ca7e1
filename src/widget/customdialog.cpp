/*
 * Builds a dialog from two stacked parts inside a shadowed panel: a title row and a content area.
 * The constructor wires the close button and registers the row as the title bar; afterwards
 * addWidget fills the content area, and setIcon and setTitle change the row in place.
 */
#include "widget/customdialog.h"

#include "widget/el/panelframe.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

CustomDialog::CustomDialog(const QString& title, const QString& iconPath, QWidget* parent)
    : FramelessWindow<QDialog>(true, parent, true)
    , outerLayout(new QVBoxLayout(this))
    , contentWidget(new QWidget(this))
    , contentLayout(new QVBoxLayout(contentWidget))
    , titleLabel(new QLabel(title, this))
    , iconLabel(new QLabel(this))
    , m_titleBar(new QWidget(this))
    , m_closeButton(new QPushButton(this))
{
    // setWindowFlags replaces the whole set, so dialogFlags has to name each flag the dialog
    // needs.
    setWindowFlags(dialogFlags());
    // A sheet without a selector also reaches the child widgets, including content added later.
    setStyleSheet(QStringLiteral("border-radius: 4px;background-color: #fff;"));
    contentLayout->setContentsMargins(0, 10, 0, 0);

    auto* panel = new QWidget(this);
    outerLayout->addWidget(panel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setAlignment(Qt::AlignTop);
    el::addPanelShadow(panel);

    auto* titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    iconLabel->setFixedSize(30, 30);
    showIcon(QIcon(iconPath));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px"));
    el::fillTitleRow(titleLayout, {iconLabel, titleLabel}, m_closeButton);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    panelLayout->addWidget(m_titleBar);
    panelLayout->addWidget(contentWidget);
    setTitleBar({m_titleBar});
}

Qt::WindowFlags CustomDialog::dialogFlags()
{
    return Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
}

// The layout reparents the widget to contentWidget, which then deletes it with the dialog.
void CustomDialog::addWidget(QWidget* widget)
{
    contentLayout->addWidget(widget);
}

void CustomDialog::showIcon(const QIcon& icon)
{
    iconLabel->setPixmap(icon.pixmap(QSize(30, 30), QIcon::Normal, QIcon::Off));
}

void CustomDialog::setIcon(const QString& path)
{
    showIcon(QIcon(path));
}

void CustomDialog::setTitle(const QString& title)
{
    titleLabel->setText(title);
}

// The position follows from the current width and height, so a later resize leaves it outdated.
// Without a primary screen the dialog stays where it is.
void CustomDialog::moveToCenter()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize available = screen->availableGeometry().size();
    move((available.width() - width()) / 2, (available.height() - height()) / 2);
}
