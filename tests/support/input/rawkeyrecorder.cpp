/*
 * Listens on its own X connection for raw key events of the master devices and gathers them in
 * m_keys, in order of arrival. Nothing is collected in the background: waitFor(), keys() and
 * clear() each go through drain() to fetch what the server has sent. Check isValid() first, as
 * those methods use the display without testing it.
 */
#include "rawkeyrecorder.h"

#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

RawKeyRecorder::RawKeyRecorder()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    int event = 0, error = 0, major = 2, minor = 2;
    // Either failure closes the connection and nulls m_display, which is how isValid() reports it.
    if (!XQueryExtension(m_display, "XInputExtension", &m_opcode, &event, &error)
        || XIQueryVersion(m_display, &major, &minor) != Success) {
        XCloseDisplay(m_display);
        m_display = nullptr;
        return;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    // Makes sure the server has taken the selection before the constructor returns, so keys sent
    // next from another connection are recorded.
    XSync(m_display, False);
}

RawKeyRecorder::~RawKeyRecorder()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void RawKeyRecorder::drain()
{
    XSync(m_display, False);
    while (XPending(m_display)) {
        XEvent e;
        XNextEvent(m_display, &e);
        // Only events of the XInput extension carry raw key data. Data fetched by XGetEventData()
        // has to be released with XFreeEventData() below.
        if (e.xcookie.type != GenericEvent || e.xcookie.extension != m_opcode
            || !XGetEventData(m_display, &e.xcookie))
            continue;
        const auto* raw = static_cast<XIRawEvent*>(e.xcookie.data);
        if (raw->evtype == XI_RawKeyPress || raw->evtype == XI_RawKeyRelease)
            m_keys.append({raw->detail, raw->evtype == XI_RawKeyPress});
        XFreeEventData(m_display, &e.xcookie);
    }
}

bool RawKeyRecorder::waitFor(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { drain(); return m_keys.size() >= count; }, timeoutMs);
}

QVector<RawKey> RawKeyRecorder::keys()
{
    drain();
    return m_keys;
}

void RawKeyRecorder::clear()
{
    // Transitions already sent are fetched before emptying, or they would turn up after the clear.
    drain();
    m_keys.clear();
}

int RawKeyRecorder::keycodeOf(unsigned long keysym)
{
    return XKeysymToKeycode(m_display, keysym);
}
