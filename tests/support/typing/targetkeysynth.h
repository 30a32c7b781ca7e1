#pragma once
#include "platform/keysynth.h"

#include <QMutex>

class TargetProcess;

// Key synthesis that reaches the target through its command channel instead
// of the X server: Ctrl+V becomes "paste" (the target then reads the real
// clipboard over X11) and Backspace "backspace". Records every stroke.
class TargetKeySynth : public KeySynth {
public:
    explicit TargetKeySynth(TargetProcess* target) : m_target(target) {}
    int sendKeys(const QVector<KeyStroke>& strokes) override;
    quint32 mapVirtualKey(quint32 code, quint32) override { return code; }
    QVector<KeyStroke> sent() const;

private:
    TargetProcess* m_target;
    mutable QMutex m_lock;
    QVector<KeyStroke> m_sent;
    bool m_ctrlDown = false;
};
