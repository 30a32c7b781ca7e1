#pragma once
#include <QObject>
#include <QPoint>

// Global keyboard and mouse events of the whole desktop (read only; nothing is
// swallowed).
class InputMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

signals:
    void keyEvent(quint32 virtualKey, bool down);
    void mouseButtonEvent(int button, bool down, QPoint globalPos);
    void mouseMoved(QPoint globalPos);
    void wheelEvent(int delta, QPoint globalPos);
};
