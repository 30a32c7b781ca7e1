#pragma once
// The null set: used for the X11-only facilities when there is no X display.
// Each logs once that it is unavailable, does nothing and reports failure.
#include "platform/hotkeyservice.h"
#include "platform/inputmonitor.h"
#include "platform/keysynth.h"
#include "platform/selectionsource.h"

class NullKeySynth : public KeySynth {
public:
    int sendKeys(const QVector<KeyStroke>& strokes) override;
    quint32 mapVirtualKey(quint32 code, quint32 mapType) override;
};

class NullHotKeyService : public HotKeyService {
    Q_OBJECT
public:
    bool registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers) override;
    bool registerRawKeycode(int id, quint32 keycode, quint32 modifiers) override;
    bool unregisterHotKey(int id) override;
};

class NullInputMonitor : public InputMonitor {
    Q_OBJECT
public:
    bool start() override;
    void stop() override {}
    bool isRunning() const override { return false; }
};

class NullSelectionSource : public SelectionSource {
public:
    QString selectedText() override;
};
