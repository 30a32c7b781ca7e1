#pragma once
#include "platform/keysynth.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <QVector>

#include <memory>

typedef struct _XDisplay Display;
class X11Keymap;

// Key synthesis through XTest on a connection of its own, so the typing
// worker can type while the GUI thread uses the toolkit's connection. Every
// call is serialised by one lock.
//
// A key whose keysym no keycode carries (F13 to F24 on most keymaps) is bound
// to a spare keycode while it is down; the mapping is put back once the
// server has delivered the release and clients have had a moment to read the
// changed map, or they would look the key up in the restored map.
class X11KeySynth : public KeySynth {
public:
    // nullptr when the display cannot be opened or lacks XTest.
    static std::unique_ptr<X11KeySynth> create();
    ~X11KeySynth() override;

    int sendKeys(const QVector<KeyStroke>& strokes) override;
    quint32 mapVirtualKey(quint32 code, quint32 mapType) override;

    // Time given to clients to read a temporary binding before it is undone.
    static constexpr int kRebindSettleMs = 100;

private:
    explicit X11KeySynth(Display* display);
    int keycodeForPress(quint32 virtualKey, unsigned long keysym, const X11Keymap& map);
    int bindSpareKeycode(unsigned long keysym, const X11Keymap& map);
    void unbind(const QVector<int>& keycodes);

    QMutex m_lock;
    Display* m_display;
    QHash<quint32, int> m_bound; // virtual key -> spare keycode bound for it
    // Keys pressed and not released yet, over all batches, in press order: a
    // key pressed by one call and meant to be released by a later one (a
    // paste's Ctrl) is let go when the synth goes before that call came.
    QVector<QPair<quint32, int>> m_down;
};
