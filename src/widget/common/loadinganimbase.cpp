/*
 * Runs the angle property through a looping linear animation: each step calls setAngle, which
 * stores the value and schedules the repaint that subclasses draw from.
 */
#include "widget/common/loadinganimbase.h"

#include <QPropertyAnimation>

LoadingAnimBase::LoadingAnimBase(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QPropertyAnimation(this, "angle", this))
{
    m_animation->setDuration(2000);
    m_animation->setLoopCount(-1);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    setFixedSize(200, 200);
}

void LoadingAnimBase::setAngle(double angle)
{
    m_angle = angle;
    update();
}

void LoadingAnimBase::start()
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(360.0);
    m_animation->start();
}

void LoadingAnimBase::stop()
{
    m_animation->stop();
}

// Toggles: a stopped animation starts over from 0, a running or paused one stops.
void LoadingAnimBase::exec()
{
    if (m_animation->state() == QAbstractAnimation::Stopped)
        start();
    else
        stop();
}
