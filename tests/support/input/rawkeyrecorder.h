#pragma once
// Records the raw key transitions the X server sees (XInput 2 raw events on
// the root window of a connection of its own): what a physical keyboard would
// have produced, whichever client grabs or has the focus.
#include <QVector>

typedef struct _XDisplay Display;

struct RawKey {
    int keycode = 0;
    bool down = false;
    bool operator==(const RawKey& o) const { return keycode == o.keycode && down == o.down; }
};

class RawKeyRecorder {
public:
    RawKeyRecorder();
    ~RawKeyRecorder();
    bool isValid() const { return m_display != nullptr; }
    // Waits until at least `count` transitions arrived (false on time-out).
    bool waitFor(int count, int timeoutMs = 5000);
    QVector<RawKey> keys();
    void clear();
    // The keycode the test's own connection finds for a keysym.
    int keycodeOf(unsigned long keysym);

private:
    void drain();
    Display* m_display = nullptr;
    int m_opcode = 0;
    QVector<RawKey> m_keys;
};
