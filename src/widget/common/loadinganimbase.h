#pragma once
// LoadingAnimBase: a 200x200 widget whose `angle` runs from 0 to 360 every
// 2 s, endlessly, for subclasses to paint a looping animation from.
#include <QWidget>

class QPropertyAnimation;

class LoadingAnimBase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double angle READ angle WRITE setAngle)
public:
    explicit LoadingAnimBase(QWidget* parent = nullptr);

    double angle() const { return m_angle; }
    void setAngle(double angle);
    QPropertyAnimation* animation() const { return m_animation; }

public slots:
    virtual void exec();
    virtual void start();
    virtual void stop();

private:
    QPropertyAnimation* m_animation;
    double m_angle = 0;
};
