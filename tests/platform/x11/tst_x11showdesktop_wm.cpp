// Showing the desktop under a real window manager (openbox): the first
// request shows it (_NET_SHOWING_DESKTOP 1 on the root), the next brings the
// windows back (0), as the desktop key does.
#include "platform/x11/x11desktopactions.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// The root's value, -1 when the window manager keeps none.
long showingDesktop()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -2;
    const Atom property = XInternAtom(display, "_NET_SHOWING_DESKTOP", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success
        && type == XA_CARDINAL && format == 32 && count == 1)
        value = reinterpret_cast<long*>(data)[0];
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return value;
}
}

class TstX11ShowDesktopWm : public QObject {
    Q_OBJECT
private slots:
    void togglesUnderTheWindowManager()
    {
        TestEnv env;
        X11DesktopActions actions;
        QTRY_VERIFY(showingDesktop() >= 0);  // openbox keeps the value once it manages the screen
        const long before = showingDesktop();
        QVERIFY(actions.showDesktop());
        QTRY_COMPARE(showingDesktop(), 1 - before);
        QVERIFY(actions.showDesktop());
        QTRY_COMPARE(showingDesktop(), before);
        QVERIFY(actions.showDesktop());
        QTRY_COMPARE(showingDesktop(), 1 - before);
    }
};

QTEST_MAIN(TstX11ShowDesktopWm)
#include "tst_x11showdesktop_wm.moc"
