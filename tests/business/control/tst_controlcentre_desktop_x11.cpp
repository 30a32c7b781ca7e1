// The short-press word "home" under a real window manager (openbox on the
// test's own Xvfb): the first press shows the desktop (the root's
// _NET_SHOWING_DESKTOP becomes 1 and a window on screen goes), the second
// brings the windows back. Screenshots of the three states go to the test
// output folder.
#include "controlcentrerig.h"
#include "core/setting/inifileinf.h"
#include "widgettestkit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>


namespace {
// Asks the X server over a connection of its own, so the answers show what the window manager
// really did and not what Qt believes about its windows.
class RootWatch {
public:
    // A null name takes the display from the DISPLAY variable. If it cannot be opened, isValid()
    // is false and the two queries must not be called, as they use the connection unchecked.
    RootWatch() : m_display(XOpenDisplay(nullptr))
    {
        // False creates the atom if no one has yet, so a window manager that sets the property
        // later is still matched.
        if (m_display)
            m_property = XInternAtom(m_display, "_NET_SHOWING_DESKTOP", False);
    }
    ~RootWatch()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isValid() const { return m_display; }

    // The root's value, -1 when it has none.
    long showingDesktop() const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long value = -1;
        // Asks for one item from offset 0. Xlib hands back format 32 items as long, even where
        // long has 64 bits, hence the cast to long. A missing property or another type leaves the
        // -1.
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_property, 0, 1, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) == Success
            && type == XA_CARDINAL && format == 32 && count == 1)
            value = *reinterpret_cast<long*>(data);
        // Xlib may allocate the buffer even when the type or count was not the expected one, so it
        // is freed apart from that check.
        if (data)
            XFree(data);
        return value;
    }

    bool isViewable(WId window) const
    {
        XWindowAttributes attributes;
        // IsViewable needs the window and all its ancestors mapped, so a window also counts as
        // gone when the window manager unmaps just the frame around it.
        return XGetWindowAttributes(m_display, Window(window), &attributes) && attributes.map_state == IsViewable;
    }

private:
    Display* m_display;
    Atom m_property = None;
};

void screenshot(const QString& folder, const QString& name)
{
    // Without a primary screen no picture is taken and nothing fails. QVERIFY returns from this
    // helper only: a failed save marks the test failed, but the caller runs on.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QVERIFY(screen->grabWindow(0).save(folder + QLatin1Char('/') + name, "PNG"));
}
}

class TstControlCentreDesktopX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ControlCentreRig::setUpProgram()); }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }
    void homeTogglesTheDesktop();
};

void TstControlCentreDesktopX11::homeTogglesTheDesktop()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    auto centre = rig.build();
    RootWatch root;
    QVERIFY(root.isValid());
    const QString out = WidgetTestKit::outputDir(QStringLiteral("controlcentre_home"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("A window on the desktop"));
    window.setStyleSheet(QStringLiteral("background: #409eff;"));
    window.setGeometry(200, 200, 480, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(root.isViewable(window.winId()));
    // Both 0 and -1 are fine here, since the property may not exist before the first use.
    QVERIFY(root.showingDesktop() != 1);
    screenshot(out, QStringLiteral("1-window.png"));

    // The press looks up its word in the settings, so the word must be stored before the first
    // press.
    IniFileInf::set_keydefine(QStringLiteral("aas"), QStringLiteral("home"));
    centre->aKeyShortClick();
    // The window manager answers in its own time, so the value is polled for up to ten seconds.
    // The 1L matches the long that showingDesktop() returns, as QCOMPARE needs equal types.
    QTRY_COMPARE_WITH_TIMEOUT(root.showingDesktop(), 1L, 10000);
    QTRY_VERIFY(!root.isViewable(window.winId()));
    screenshot(out, QStringLiteral("2-desktop-shown.png"));

    centre->aKeyShortClick();
    // After the second press the property must be there and be 0; -1 would not do.
    QTRY_COMPARE_WITH_TIMEOUT(root.showingDesktop(), 0L, 10000);
    QTRY_VERIFY(root.isViewable(window.winId()));
    screenshot(out, QStringLiteral("3-windows-back.png"));
}

QTEST_MAIN(TstControlCentreDesktopX11)
#include "tst_controlcentre_desktop_x11.moc"
