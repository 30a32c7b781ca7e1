#pragma once
#include <QVector>
#include <QtGlobal>

// One key transition named by its Windows virtual-key number, the numbering
// every caller in the program uses.
struct KeyStroke {
    quint16 virtualKey = 0;
    bool down = true;
    bool operator==(const KeyStroke& o) const { return virtualKey == o.virtualKey && down == o.down; }
};

// Synthesises key presses in whatever window has the focus.
// Implementations must be safe to call from the typing worker thread.
class KeySynth {
public:
    virtual ~KeySynth() = default;
    // Sends the transitions in order; returns how many were delivered. A batch
    // cut short must not leave a modifier it pressed held down.
    virtual int sendKeys(const QVector<KeyStroke>& strokes) = 0;
    // The Windows scan-code / virtual-key translation (map types 0 to 3).
    virtual quint32 mapVirtualKey(quint32 code, quint32 mapType) = 0;
};
