#pragma once
#include <QObject>
#include <QPoint>

// Global keyboard and mouse events of the whole desktop (read only; nothing is
// swallowed). Keys are reported once per physical press and release: no
// autorepeat. Buttons: 1 left, 2 middle, 3 right; the wheel comes as
// `wheelEvent` (120 per notch, positive away from the user).
class InputMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // The keyboard's autorepeat, for listeners that must repeat a held key
    // themselves (raw events carry no repeats).
    struct RepeatTiming {
        int delayMs = 500;
        int intervalMs = 33;
    };
    virtual RepeatTiming repeatTiming() const { return {}; }

signals:
    void keyEvent(quint32 virtualKey, bool down);
    void mouseButtonEvent(int button, bool down, QPoint globalPos);
    void mouseMoved(QPoint globalPos);
    void wheelEvent(int delta, QPoint globalPos);
};
