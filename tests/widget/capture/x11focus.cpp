/*
 * Sends the focus change, then waits until the server handled it.
 */
#include "x11focus.h"

#include <X11/Xlib.h>

namespace X11Focus {

void dropFocus(Display* display)
{
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
}

}
