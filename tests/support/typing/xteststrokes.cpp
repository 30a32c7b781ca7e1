/*
 * Sends key strokes to the X server through XTest, mapping virtual keys to keysyms and those to
 * the server's key codes.
 */
#include "xteststrokes.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
KeySym keysymFor(quint16 vk)
{
    switch (vk) {
    case 0x08: return XK_BackSpace;
    case 0x11: return XK_Control_L;
    case 0x56: return XK_v;
    default: return NoSymbol;
    }
}
}

XTestStrokes::XTestStrokes()
    : m_display(XOpenDisplay(nullptr))
{
}

XTestStrokes::~XTestStrokes()
{
    if (m_display)
        XCloseDisplay(m_display);
}

int XTestStrokes::sendKeys(const QVector<KeyStroke>& strokes)
{
    QMutexLocker lock(&m_lock);
    if (!m_display)
        return 0;
    int sent = 0;
    for (const KeyStroke& stroke : strokes) {
        const KeySym sym = keysymFor(stroke.virtualKey);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
        // Stops at the first stroke that cannot be sent, so the result counts the strokes before
        // it.
        if (code == 0 || !XTestFakeKeyEvent(m_display, code, stroke.down ? True : False, CurrentTime))
            break;
        ++sent;
    }
    // Flushes Xlib's buffer and waits until the server has processed the strokes.
    XSync(m_display, False);
    return sent;
}
