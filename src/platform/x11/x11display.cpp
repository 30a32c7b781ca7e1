#include "platform/x11/x11display.h"

#include <QDebug>
#include <QHash>
#include <QMutex>

#include <X11/Xlib.h>

namespace {
struct Registry {
    QMutex lock;
    // Our connections; the value is the first error a trap caught (-1: no trap).
    QHash<Display*, int> displays;
    XErrorHandler previous = nullptr;
    bool installed = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

int onXError(Display* display, XErrorEvent* error)
{
    Registry& r = registry();
    {
        QMutexLocker lock(&r.lock);
        auto it = r.displays.find(display);
        if (it != r.displays.end()) {
            if (it.value() == 0)
                it.value() = error->error_code;
            else if (it.value() < 0)
                qWarning() << "X error" << error->error_code << "request" << error->request_code
                           << "minor" << error->minor_code;
            return 0;
        }
    }
    // Somebody else's connection (the toolkit's): its handler decides.
    return r.previous ? r.previous(display, error) : 0;
}
}

Display* X11Display::open()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    Registry& r = registry();
    QMutexLocker lock(&r.lock);
    if (!r.installed) {
        r.installed = true;
        r.previous = XSetErrorHandler(onXError);
    }
    r.displays.insert(display, -1);
    return display;
}

void X11Display::close(Display* display)
{
    if (!display)
        return;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.lock);
        r.displays.remove(display);
    }
    XCloseDisplay(display);
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display)
{
    XSync(m_display, False); // errors of earlier requests are not ours
    Registry& r = registry();
    QMutexLocker lock(&r.lock);
    // A toolkit set up after us may have replaced the handler; take it back
    // and pass its connections' errors on to it.
    const XErrorHandler current = XSetErrorHandler(onXError);
    if (current != onXError)
        r.previous = current;
    r.displays.insert(m_display, 0);
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(m_display, False);
    Registry& r = registry();
    QMutexLocker lock(&r.lock);
    if (r.displays.contains(m_display))
        r.displays.insert(m_display, -1);
}

int X11ErrorTrap::sync()
{
    XSync(m_display, False);
    Registry& r = registry();
    QMutexLocker lock(&r.lock);
    return qMax(0, r.displays.value(m_display, 0));
}
