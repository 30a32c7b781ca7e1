#pragma once
// Xlib connections owned by the platform layer. Xlib's default error handler
// ends the process; ours logs errors on these connections instead, and a
// `X11ErrorTrap` collects them where a caller must know (a refused grab).
typedef struct _XDisplay Display;

namespace X11Display {
// Opens a connection of its own to the X display in $DISPLAY (nullptr when
// none) and routes its errors to the log or an active trap.
Display* open();
void close(Display* display);
}

// While alive, X errors on `display` are recorded instead of logged.
// Not nestable on one display; use on the thread that owns the connection.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has handled every request sent so far and returns
    // the first error code it reported since the trap was set (0: none).
    int sync();

private:
    Display* m_display;
};
