#pragma once
// A copy of the server's keyboard mapping, read in one request. Read fresh
// where it matters: Xlib's own cache is only refreshed by events, and the
// connections of the platform layer do not all read events.
#include <QVector>

typedef struct _XDisplay Display;

class X11Keymap {
public:
    static X11Keymap fetch(Display* display);

    bool isValid() const { return !m_syms.isEmpty(); }
    int minKeycode() const { return m_min; }
    int maxKeycode() const { return m_max; }
    // The keysym at `level` (0: plain, 1: with Shift) of a keycode (0: none).
    unsigned long keysym(int keycode, int level = 0) const;
    // Every keycode carrying `keysym` at any level, plain-level ones first.
    QVector<int> keycodesFor(unsigned long keysym) const;
    int keycodeFor(unsigned long keysym) const;
    bool isUnbound(int keycode) const;

private:
    int m_min = 0;
    int m_max = -1;
    int m_perKeycode = 0;
    QVector<unsigned long> m_syms;
};
