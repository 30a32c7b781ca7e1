#pragma once
// Looking at another program's windows the way a user's desktop would, on a
// connection of the test's own: finding them by title or by a property,
// where they are on the screen, asking one to close as a window manager
// does, and the screen as it is shown.
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

typedef struct _XDisplay Display;

namespace X11Windows {

using Window = unsigned long;

// Every mapped window below the root, depth first.
QList<Window> mappedWindows(Display* display);
// The mapped windows titled `title` (_NET_WM_NAME or WM_NAME).
QList<Window> windowsTitled(Display* display, const QString& title);
// The mapped windows that carry the property `name`.
QList<Window> windowsWith(Display* display, const char* property);
// Geometry in root coordinates; empty when the window is gone.
QRect geometry(Display* display, Window window);
QString title(Display* display, Window window);
// The client message a window manager sends for its close button.
bool requestClose(Display* display, Window window);
// The window that holds the keyboard focus (0 for none or PointerRoot).
Window focusWindow(Display* display);
// The whole screen as shown (the root window's pixels).
QImage grabRoot(Display* display);

} // namespace X11Windows
