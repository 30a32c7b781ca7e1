/*
 * fetch copies the server's keycode table into one flat array, and the lookups search that copy in
 * both directions without asking the server again. A copy does not follow later mapping changes.
 */
#include "platform/x11/x11keymap.h"

#include <X11/Xlib.h>

X11Keymap X11Keymap::fetch(Display* display)
{
    X11Keymap map;
    int min = 0, max = 0, per = 0;
    XDisplayKeycodes(display, &min, &max);
    KeySym* syms = XGetKeyboardMapping(display, KeyCode(min), max - min + 1, &per);
    // The empty map has m_max below m_min, so each lookup on it finds nothing.
    if (!syms)
        return map;
    map.m_min = min;
    map.m_max = max;
    map.m_perKeycode = per;
    map.m_syms.resize((max - min + 1) * per);
    for (int i = 0; i < map.m_syms.size(); ++i)
        map.m_syms[i] = syms[i];
    XFree(syms);
    return map;
}

unsigned long X11Keymap::keysym(int keycode, int level) const
{
    if (keycode < m_min || keycode > m_max || level < 0 || level >= m_perKeycode)
        return 0;
    // With m_min 8 and 7 keysyms per keycode, keycode 10 at level 1 is entry 2 * 7 + 1 = 15.
    return m_syms.at((keycode - m_min) * m_perKeycode + level);
}

QVector<int> X11Keymap::keycodesFor(unsigned long sym) const
{
    QVector<int> plain, other;
    // 0 marks an empty place and would match nearly any keycode.
    if (sym == 0)
        return plain;
    for (int code = m_min; code <= m_max; ++code) {
        for (int level = 0; level < m_perKeycode; ++level) {
            if (keysym(code, level) != sym)
                continue;
            (level == 0 ? plain : other).append(code);
            // The lowest matching level decides the list, and a keycode is listed once.
            break;
        }
    }
    return plain + other;
}

int X11Keymap::keycodeFor(unsigned long sym) const
{
    const QVector<int> codes = keycodesFor(sym);
    return codes.isEmpty() ? 0 : codes.first();
}

bool X11Keymap::isUnbound(int keycode) const
{
    // A keycode outside the server's range cannot be bound, so it does not count as free.
    if (keycode < m_min || keycode > m_max)
        return false;
    for (int level = 0; level < m_perKeycode; ++level)
        if (keysym(keycode, level) != 0)
            return false;
    return true;
}
