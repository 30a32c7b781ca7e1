/*
 * Plays pointer and key input through the given XTestDriver, while dropFocus() calls Xlib
 * directly.
 */
#include "x11user.h"

#include "xtestdriver.h"

#include <X11/Xlib.h>

namespace X11User {

void drag(XTestDriver& x, const QPoint& from, const QPoint& to)
{
    x.moveTo(from);
    x.button(1, true);
    // The stop halfway gives two moves: (0,0) to (40,30) goes by way of (20,15).
    x.moveTo((from + to) / 2);
    x.moveTo(to);
    x.button(1, false);
}

void click(XTestDriver& x, int button, const QPoint& at)
{
    x.moveTo(at);
    x.button(button, true);
    x.button(button, false);
}

void key(XTestDriver& x, unsigned long keysym)
{
    x.tap(x.keycodeOf(keysym));
}

void dropFocus(Display* display)
{
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
}

}
