#pragma once
#include "platform/keysynth.h"

#include <QMutex>

typedef struct _XDisplay Display;

// Test-only stand-in for the program's X11 key synthesis, enough for the keys
// the typing worker sends (Backspace, Ctrl, V): XTest on a connection of its
// own, used under a lock so the worker thread may call it.
class XTestStrokes : public KeySynth {
public:
    XTestStrokes();
    ~XTestStrokes() override;
    bool isOpen() const { return m_display != nullptr; }
    int sendKeys(const QVector<KeyStroke>& strokes) override;
    quint32 mapVirtualKey(quint32 code, quint32) override { return code; }

private:
    QMutex m_lock;
    Display* m_display = nullptr;
};
