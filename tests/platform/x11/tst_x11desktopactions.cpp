// The desktop actions on X11: showing the desktop asks the window manager to
// toggle _NET_SHOWING_DESKTOP from the root's current value; addresses and
// files go to xdg-open through Qt's opener as one argument; programs start
// directly in their folder, their arguments never read by a shell.
#include "platform/x11/x11desktopactions.h"
#include "recordingopener.h"
#include "testenv.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

namespace {
// Stands in for the window manager: takes the root's substructure requests
// (as a window manager does) and answers a _NET_SHOWING_DESKTOP request by
// setting the root property to the value asked for.
class ShowingDesktopKeeper {
public:
    ShowingDesktopKeeper()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        m_property = XInternAtom(m_display, "_NET_SHOWING_DESKTOP", False);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~ShowingDesktopKeeper()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isValid() const { return m_display; }

    void setProperty(long value)
    {
        if (value < 0) {
            XDeleteProperty(m_display, DefaultRootWindow(m_display), m_property);
        } else {
            const long data = value;
            XChangeProperty(m_display, DefaultRootWindow(m_display), m_property, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&data), 1);
        }
        XSync(m_display, False);
    }

    // The value of the next showing-desktop request, applied; -1 when none
    // comes within `waitMs`.
    long answerRequest(int waitMs = 5000)
    {
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == ClientMessage && event.xclient.message_type == m_property) {
                    setProperty(event.xclient.data.l[0]);
                    return event.xclient.data.l[0];
                }
            }
            if (poll(&fd, 1, waitMs) <= 0)
                return -1;
        }
    }

private:
    Display* m_display;
    Atom m_property = None;
};
}

class TstX11DesktopActions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_env.isValid());
        QVERIFY(m_opener.isValid());
        QVERIFY(m_workDir.isValid());
    }
    void init() { m_opener.clear(); }

    void showDesktopToggles_data()
    {
        QTest::addColumn<long>("current");
        QTest::addColumn<long>("requested");
        QTest::newRow("windows shown") << 0L << 1L;
        QTest::newRow("desktop shown") << 1L << 0L;
        QTest::newRow("no value kept yet") << -1L << 1L;
    }
    void showDesktopToggles()
    {
        QFETCH(long, current);
        QFETCH(long, requested);
        ShowingDesktopKeeper keeper;
        QVERIFY(keeper.isValid());
        keeper.setProperty(current);
        X11DesktopActions actions;
        QVERIFY(actions.showDesktop());
        QCOMPARE(keeper.answerRequest(), requested);
        // The next press reads what the window manager made of the first.
        QVERIFY(actions.showDesktop());
        QCOMPARE(keeper.answerRequest(), 1 - requested);
    }

    void addressesGoToTheOpener_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("argument");
        QTest::newRow("web address") << QUrl(QStringLiteral("https://www.example.com/search?q=%3B%20rm%20-rf%20~"))
                                     << "https://www.example.com/search?q=%3B%20rm%20-rf%20~";
        QTest::newRow("folder with a space and quotes") << QUrl::fromLocalFile(QStringLiteral("/tmp/a b/\"$(x)\""))
                                                        << "file:///tmp/a%20b/%22$(x)%22";
    }
    void addressesGoToTheOpener()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, argument);
        X11DesktopActions actions;
        QVERIFY(actions.openUrl(url));
        QTRY_COMPARE(m_opener.lines(), QStringList{QStringLiteral("xdg-open ") + argument});
    }

    void programsStartDirectly()
    {
        const QString program = m_opener.makeProgram(QStringLiteral("recorded program"));
        QVERIFY(!program.isEmpty());
        X11DesktopActions actions;
        const QStringList arguments{QStringLiteral("--open"), QStringLiteral("two words"), QStringLiteral("$(touch x); `y` | z")};
        QVERIFY(actions.startProgram(program, arguments, m_workDir.path()));
        QTRY_COMPARE(m_opener.runs().size(), 1);
        const RecordingOpener::Run run = m_opener.runs().first();
        QCOMPARE(run.program, QStringLiteral("recorded program"));
        QCOMPARE(run.workingDirectory, m_workDir.path());
        QCOMPARE(run.arguments, arguments);
        QVERIFY(QDir(m_workDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

        QVERIFY(!actions.startProgram(m_workDir.filePath(QStringLiteral("no such program")), {}, m_workDir.path()));
    }

private:
    TestEnv m_env;
    RecordingOpener m_opener;  // before anything opens an address
    QTemporaryDir m_workDir;
};

QTEST_MAIN(TstX11DesktopActions)
#include "tst_x11desktopactions.moc"
