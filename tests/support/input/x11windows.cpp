/*
 * Inspects the windows of other programs through Xlib on a connection the caller passes in and
 * keeps. The searches by title and by property both filter mappedWindows(), which walks the tree
 * from the root afresh on each call, so a result is a snapshot and its windows may be gone when it
 * is used. Memory that Xlib hands out is freed in the function that asked for it.
 */
#include "x11windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace X11Windows {
namespace {
// Adds a window before its descendants. A child that isn't viewable is skipped with its whole
// subtree, since nothing below an unmapped window can be viewable. The start window itself is not
// added, so the root doesn't appear in the result.
void collect(Display* display, Window window, QList<Window>& into)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
            into << children[i];
            collect(display, children[i], into);
        }
    }
    if (children)
        XFree(children);
}

// Gives an empty string unless the property exists with the type UTF8_STRING. The length of 1024
// counts 32-bit units, so at most 4096 bytes are read and a longer value is cut.
QString utf8Property(Display* display, Window window, const char* name)
{
    const Atom property = XInternAtom(display, name, False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data && type == utf8)
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(items));
    if (data)
        XFree(data);
    return text;
}
}

QList<Window> mappedWindows(Display* display)
{
    QList<Window> windows;
    collect(display, DefaultRootWindow(display), windows);
    return windows;
}

QString title(Display* display, Window window)
{
    // The UTF-8 name is preferred; the older WM_NAME serves only when that is missing or empty,
    // and is decoded in the locale's encoding.
    QString text = utf8Property(display, window, "_NET_WM_NAME");
    if (!text.isEmpty())
        return text;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        text = QString::fromLocal8Bit(name);
        XFree(name);
    }
    return text;
}

QList<Window> windowsTitled(Display* display, const QString& wanted)
{
    QList<Window> matching;
    for (Window window : mappedWindows(display))
        if (title(display, window) == wanted)
            matching << window;
    return matching;
}

QList<Window> windowsWith(Display* display, const char* property)
{
    const Atom atom = XInternAtom(display, property, False);
    QList<Window> matching;
    for (Window window : mappedWindows(display)) {
        int count = 0;
        // Lists only the names of the properties, so a window matches whatever the property's
        // value or type. The list is null for a window that has none.
        Atom* atoms = XListProperties(display, window, &count);
        for (int i = 0; i < count; ++i)
            if (atoms[i] == atom) {
                matching << window;
                break;
            }
        if (atoms)
            XFree(atoms);
    }
    return matching;
}

QRect geometry(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return QRect();
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent, so the window's own origin is
    // translated to the root instead. Without borders, a window at (10, 20) inside a frame at
    // (100, 50) yields (110, 70).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

bool requestClose(Display* display, Window window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. That program
    // decides what to do, so true means the request was sent, not that the window closed.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XSync(display, False);
    return sent;
}

Window focusWindow(Display* display)
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // PointerRoot is a mode in which the focus follows the pointer, not a window's id, so it
    // counts as no window.
    return focus == PointerRoot ? 0 : focus;
}

QImage grabRoot(Display* display)
{
    const ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return QImage();
    XImage* image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (!image)
        return QImage();
    QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
    // Takes each pixel value as 0xRRGGBB, which a root visual of that layout gives, and makes it
    // opaque: 0x00ff0000 becomes 0xffff0000, plain red.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            shot.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    XDestroyImage(image);
    return shot;
}

} // namespace X11Windows
