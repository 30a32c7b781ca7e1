/*
 * Feeds key, motion and button events to the X server through XTest and reads back lock, focus and
 * window manager state. key(), moveTo() and button() are the base that clicks, drags, typing and
 * lock changes are built from. Each of the three ends with XSync(), so the server has handled one
 * step before the next is sent. Check isValid() first, as the methods use the display untested.
 */
#include "xtestdriver.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <QByteArray>

XTestDriver::XTestDriver() : m_display(XOpenDisplay(nullptr)) {}

XTestDriver::~XTestDriver()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void XTestDriver::key(int keycode, bool down)
{
    XTestFakeKeyEvent(m_display, unsigned(keycode), down, CurrentTime);
    XSync(m_display, False);
}

int XTestDriver::keycodeOf(unsigned long keysym)
{
    return XKeysymToKeycode(m_display, keysym);
}

void XTestDriver::moveTo(QPoint p)
{
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(m_display, -1, p.x(), p.y(), CurrentTime);
    XSync(m_display, False);
}

void XTestDriver::button(int button, bool down)
{
    XTestFakeButtonEvent(m_display, unsigned(button), down, CurrentTime);
    XSync(m_display, False);
}

void XTestDriver::click(QPoint p)
{
    moveTo(p);
    button(1, true);
    button(1, false);
}

void XTestDriver::drag(QPoint from, QPoint to, int steps)
{
    moveTo(from);
    button(1, true);
    // Multiplying before dividing keeps the steps even and makes the last one land exactly on the
    // target: from x = 0 to 80 in 8 steps the pointer visits 10, 20 and so on up to 80. The button
    // stays down throughout.
    for (int i = 1; i <= steps; ++i)
        moveTo(from + (to - from) * i / steps);
    button(1, false);
}

void XTestDriver::typeText(const QByteArray& text)
{
    // Those keysyms are the characters' own codes.
    for (const char c : text)
        tap(keycodeOf(static_cast<unsigned char>(c)));
}

// Which modifier a lock key sets depends on the keyboard mapping, so its bit is looked up. The map
// is a flat array with max_keypermod entries for each of 8 modifiers: a key found in row 1 gives
// mask 2, one in row 4 gives 16. A key bound to no modifier leaves the mask 0, and the lock counts
// as off.
bool XTestDriver::lockOn(unsigned long lockKeysym)
{
    XkbStateRec xkb;
    XkbGetState(m_display, XkbUseCoreKbd, &xkb);
    const int keycode = keycodeOf(lockKeysym);
    XModifierKeymap* map = XGetModifierMapping(m_display);
    unsigned mask = 0;
    for (int mod = 0; mod < 8; ++mod)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (map->modifiermap[mod * map->max_keypermod + i] == keycode)
                mask |= 1u << mod;
    XFreeModifiermap(map);
    return (xkb.locked_mods & mask) != 0;
}

// A tap toggles the lock, so it is sent only when the state differs; asking twice for the same
// state changes nothing the second time.
void XTestDriver::setLock(unsigned long lockKeysym, bool on)
{
    if (lockOn(lockKeysym) != on)
        tap(keycodeOf(lockKeysym));
}

void XTestDriver::sync()
{
    XSync(m_display, False);
}

bool XTestDriver::windowManagerRunning()
{
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool set = status == Success && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return set;
}

unsigned long XTestDriver::focusWindow()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus == PointerRoot ? None : focus;
}

QByteArray XTestDriver::windowName(unsigned long window)
{
    Window w = window;
    // The focus is often on a nameless child window, so the search climbs until a name is found.
    // It stops below the root, whose own name is not read; a window of 0 gives an empty result at
    // once.
    while (w != None) {
        char* name = nullptr;
        if (XFetchName(m_display, w, &name) && name) {
            const QByteArray text(name);
            XFree(name);
            return text;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, w, &root, &parent, &children, &count))
            break;
        // Only the parent is wanted, but the list of children comes with it and has to be freed.
        if (children)
            XFree(children);
        w = parent == root ? None : parent;
    }
    return {};
}
