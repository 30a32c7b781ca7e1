// GlobalMouse on the real X11 set under a private Xvfb: the keyboard fallback
// when a hot key is taken, drags, the PRIMARY selection, the clipboard way.
#include "global_listen/globalmouse.h"
#include "global_listen/myglobalshortcut.h"
#include "inputprobe.h"
#include "platform/platform.h"
#include "testenv.h"
#include "xtestdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
// The X server's keycode for the key. GlobalMouse and the input monitor report the same key as
// 130, so the two numbers must not be mixed.
constexpr int kF19Keycode = 197;
}

class TstX11GlobalHooks : public QObject {
    Q_OBJECT
    TestEnv m_env;
    XTestDriver m_driver;

    void drag(QPoint from, QPoint to) { m_driver.drag(from, to); }

private slots:
    void init()
    {
        QVERIFY(m_driver.isValid());
        Platform::instance().installDefaults();
    }
    // The hooks go before the platform set they were installed on.
    void cleanup()
    {
        GlobalMouse::shutdown();
        Platform::instance().shutdown();
    }

    void fallbackFiresAndRepeatsWhenTheKeyIsTaken()
    {
        // The driver's own X connection plays the other program. X lets one client hold a given
        // key grab, so the shortcut's attempt is refused.
        Display* other = m_driver.display();
        XGrabKey(other, kF19Keycode, AnyModifier, DefaultRootWindow(other), False, GrabModeAsync,
                 GrabModeAsync);
        // XGrabKey is only queued on this connection. Without the sync the shortcut, on another
        // connection, could reach the server first and get the key.
        XSync(other, False);
        MyGlobalShortCut f19(QStringLiteral("F19"));
        QVERIFY(!f19.isRegistered());

        QVERIFY(GlobalMouse::installKeyboardEvent());
        GlobalMouse::addKeyBoard(130);
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::sendF19);
        // Connected after the hook: once this sees a release, so has the hook.
        QSignalSpy keys(&Platform::instance().inputMonitor(), &InputMonitor::keyEvent);
        // Counts the releases of F19: argument 0 is the key code, argument 1 is true for a press.
        const auto releasesSeen = [&] {
            int n = 0;
            for (const QList<QVariant>& k : qAsConst(keys))
                n += k.at(0).toUInt() == 130 && !k.at(1).toBool();
            return n;
        };
        m_driver.key(kF19Keycode, true);
        // One press has to give at least three signals while the key stays down.
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 3; }, 5000));
        m_driver.key(kF19Keycode, false);
        // The release must have been handled before the count is taken, or a late repeat would
        // spoil the comparison below.
        QVERIFY(QTest::qWaitFor([&] { return releasesSeen() == 1; }, 5000));
        // A tap afterwards gives exactly one more: the repeat stopped.
        const int afterRelease = spy.count();
        m_driver.tap(kF19Keycode);
        // The second release in total: one from the held key, one from the tap.
        QVERIFY(QTest::qWaitFor([&] { return releasesSeen() == 2; }, 5000));
        QCOMPARE(spy.count(), afterRelease + 1);

        // The driver's connection outlives this test, so a grab left behind would still block F19
        // in later ones.
        XUngrabKey(other, kF19Keycode, AnyModifier, DefaultRootWindow(other));
        XSync(other, False);
    }

    void altXThroughTheFallback()
    {
        QVERIFY(GlobalMouse::installKeyboardEvent());
        GlobalMouse::addAltX();
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::sendAltX);
        // Looked up from the keysyms, because keycodes depend on the keyboard map.
        const int alt = m_driver.keycodeOf(XK_Alt_L), x = m_driver.keycodeOf(XK_x);
        // Alt stays down around the whole tap of x, so both the press and the release of x happen
        // with Alt held.
        m_driver.key(alt, true);
        m_driver.tap(x);
        m_driver.key(alt, false);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
    }

    void dragGivesOneEventAtTheReleasePointAndAClickNone()
    {
        QVERIFY(GlobalMouse::installMouseEvent());
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);
        m_driver.moveTo({500, 500});
        // Press and release at the same point, with no motion between them.
        m_driver.button(1, true); // a click
        m_driver.button(1, false);
        drag({100, 100}, {160, 120});
        QVERIFY(spy.wait(5000));
        // Leaves time for a surplus event, such as one from the click, to arrive before the count
        // is checked.
        QTest::qWait(100);
        QCOMPARE(spy.count(), 1);
        const auto event = spy.at(0).at(0).value<std::shared_ptr<QMouseEvent>>();
        // The end of the drag, not its start at (100, 100).
        QCOMPARE(event->globalPos(), QPoint(160, 120));
    }

    void primarySelectionAfterARealSelection()
    {
        InputProbe probe;
        QVERIFY(probe.start(QStringLiteral("hello world")));
        QVERIFY(GlobalMouse::installMouseEvent());
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);
        const QRect g = probe.geometry();
        // Sweeps the line at mid-height, starting and ending 2 pixels inside the edges, so that
        // the whole text is covered.
        drag(QPoint(g.left() + 2, g.center().y()), QPoint(g.right() - 2, g.center().y()));
        // The selection is made in the probe, so it has to be confirmed there before the text is
        // read here.
        QVERIFY(probe.waitForSelection(QStringLiteral("hello world")));
        QVERIFY(QTest::qWaitFor([&] { return spy.count() == 1; }, 5000));
        QCOMPARE(GlobalMouse::GetSelectedTextWithRetry(2), QStringLiteral("hello world"));

        // A drag that selects nothing: the old selection is not returned.
        drag({900, 900}, {1000, 950});
        // This drag still counts as a mouse event, the second one; only the text lookup comes back
        // empty.
        QVERIFY(QTest::qWaitFor([&] { return spy.count() == 2; }, 5000));
        QCOMPARE(GlobalMouse::GetSelectedTextWithRetry(2), QString());
    }

    void clipboardWayKeepsEveryFormatAndAppliesItsRepeatRule()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
        // setMimeData() takes ownership, so the test does not delete it.
        auto* data = new QMimeData;
        data->setText(QStringLiteral("before"));
        data->setData(QStringLiteral("image/png"), png);
        clipboard->setMimeData(data);

        InputProbe probe;
        QVERIFY(probe.start(QStringLiteral("copy me")));
        // Selected by command instead of a drag: this way of reading needs no mouse event first.
        probe.command("selectall");
        QVERIFY(probe.waitForSelection(QStringLiteral("copy me")));
        QVERIFY(GlobalMouse::installMouseEvent());

        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("copy me"));
        // Fetched only after the call, since a pointer taken earlier may not survive a change of
        // the clipboard.
        const QMimeData* after = clipboard->mimeData();
        QVERIFY(after);
        QCOMPARE(after->text(), QStringLiteral("before"));
        QCOMPARE(after->data(QStringLiteral("image/png")), png);
        // The same selection a second time is nothing new.
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QString());
        // The clipboard is also intact after a call that returns nothing.
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
    }

    void clipboardOfAnotherProgramKeepsTextAndImage()
    {
        // The usual case: the clipboard belongs to another program, and what
        // it offers comes over X11 conversions, not from this process.
        InputProbe probe;
        QVERIFY(probe.start(QStringLiteral("copy me")));
        QVERIFY(probe.ownClipboard());
        // A reading before the copy, so that the equal one at the end shows the content came back.
        QCOMPARE(probe.readClipboard(), QStringLiteral("probe text 2x2"));
        probe.command("selectall");
        QVERIFY(probe.waitForSelection(QStringLiteral("copy me")));
        QVERIFY(GlobalMouse::installMouseEvent());

        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("copy me"));
        // Any program pasting now gets the user's text and image back.
        QCOMPARE(probe.readClipboard(), QStringLiteral("probe text 2x2"));
    }
};

// QTEST_MAIN creates a GUI application, which the clipboard needs.
QTEST_MAIN(TstX11GlobalHooks)
#include "tst_x11globalhooks.moc"
