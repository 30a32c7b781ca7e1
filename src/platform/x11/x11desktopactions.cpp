/*
 * Carries out desktop requests: toggling the "show desktop" mode, opening a URL and starting a
 * program. showDesktop() uses an X connection of its own for the length of the call, reads the
 * current mode from the root window and asks the window manager for the opposite one. The other
 * two leave the work to Qt and return whether it could be started.
 */
#include "platform/x11/x11desktopactions.h"

#include "platform/x11/x11display.h"

#include <QDebug>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// The root's _NET_SHOWING_DESKTOP: 1 or 0, -1 when the window manager does
// not keep it.
long showingDesktop(Display* display, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Stays -1 unless every check below passes.
    long value = -1;
    // Asks for one item from offset 0. Success alone is not enough, since a missing property also
    // gives Success, with type None. Xlib returns format 32 data as an array of long, even where
    // long has 64 bits, hence the cast.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success
        && type == XA_CARDINAL && format == 32 && count == 1)
        value = reinterpret_cast<long*>(data)[0] ? 1 : 0;
    // Freed outside the check, because data may have been returned even when its type or count was
    // wrong.
    if (data)
        XFree(data);
    return value;
}
}

bool X11DesktopActions::showDesktop()
{
    Display* display = X11Display::open();
    if (!display) {
        qWarning() << "no X display: the desktop cannot be shown";
        return false;
    }
    // False creates the atom if it does not exist yet, so the request can be sent even when no
    // window manager has used the name.
    const Atom property = XInternAtom(display, "_NET_SHOWING_DESKTOP", False);
    const long current = showingDesktop(display, property);
    if (current < 0)
        qWarning() << "the window manager keeps no _NET_SHOWING_DESKTOP; asking it to show the desktop";
    // A pager's request (EWMH): the window manager changes the mode and the
    // root property.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = DefaultRootWindow(display);
    event.xclient.message_type = property;
    event.xclient.format = 32;
    // A mode of 1 asks for 0; both 0 and the unknown -1 ask for 1.
    event.xclient.data.l[0] = current == 1 ? 0 : 1;
    // The window manager listens on the root window with these masks, so they bring the event to
    // it. The result tells only that the event was sent, not that the mode changed.
    const bool sent = XSendEvent(display, DefaultRootWindow(display), False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event)
        != 0;
    // Flushes the request and waits until the server has handled it, before the connection is
    // closed.
    XSync(display, False);
    X11Display::close(display);
    qDebug() << "showing desktop" << (current == 1 ? 0 : 1) << "was" << current;
    return sent;
}

bool X11DesktopActions::openUrl(const QUrl& url)
{
    // Qt hands the encoded address to xdg-open as one argument of a program
    // it starts itself; no shell reads it.
    const bool ok = QDesktopServices::openUrl(url);
    if (!ok)
        qWarning() << "no handler opened" << url.toDisplayString();
    return ok;
}

bool X11DesktopActions::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingDirectory)
{
    qint64 pid = 0;
    // The program runs on independently of this process. Arguments go as a list, so one containing
    // spaces stays whole without quoting. True means it was started, and says nothing of how it
    // ends.
    const bool ok = QProcess::startDetached(program, arguments, workingDirectory, &pid);
    if (ok)
        qDebug() << "started" << program << "arguments" << arguments.size() << "pid" << pid;
    else
        qWarning() << "could not start" << program;
    return ok;
}
