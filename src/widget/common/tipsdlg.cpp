#include "widget/common/tipsdlg.h"

#include <QPropertyAnimation>

tipsDlg::tipsDlg(QWidget* parent)
    : QLabel(parent)
    , animation(new QPropertyAnimation(this, "windowOpacity", this))
{
    // Under a window manager a tool window shown the usual way takes the
    // keyboard focus; the toast takes no input, so it never asks for it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("background-color: rgba(70, 70, 70, 200); color: white; padding: 12px 24px; "
                                 "border-radius: 15px;min-width: 150px; min-height: 40px;"));
    setMinimumHeight(40);
    setMinimumWidth(150);
    setText(tr("设备还未通信，不能使用语音"));
    setAlignment(Qt::AlignCenter);
    setWindowOpacity(0);

    animation->setDuration(kFadeMs);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setEasingCurve(QEasingCurve::Linear);
    connect(animation, &QPropertyAnimation::finished, this, &QWidget::close);
}

void tipsDlg::startAnimation()
{
    if (animation->state() == QAbstractAnimation::Running)
        animation->stop();
    animation->start();
}
