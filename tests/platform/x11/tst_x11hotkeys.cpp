// Hot keys as X key grabs under a private Xvfb: the mouse's keycodes, lock
// states, repeats, typing while the key is held, a key another client holds.
#include "core/device/mousedevice.h"
#include "core/key/keysimulation.h"
#include "global_listen/myglobalshortcut.h"
#include "inputprobe.h"
#include "platform/platform.h"
#include "platform/x11/x11hotkeyservice.h"
#include "platform/x11/x11keysynth.h"
#include "testenv.h"
#include "xtestdriver.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
constexpr int kF19Keycode = 197; // the kernel's F19, which this keymap leaves empty
}

class TstX11HotKeys : public QObject {
    Q_OBJECT
    TestEnv m_env;
    XTestDriver m_driver;

private slots:
    void init()
    {
        QVERIFY(m_driver.isValid());
        Platform::instance().setHotKeys(X11HotKeyService::create());
        Platform::instance().setKeySynth(X11KeySynth::create());
    }
    void cleanup()
    {
        m_driver.setLock(XK_Num_Lock, false);
        m_driver.setLock(XK_Caps_Lock, false);
        Platform::instance().shutdown();
    }

    void mouseKeyFiresWithAnyLockState_data()
    {
        QTest::addColumn<bool>("numLock");
        QTest::addColumn<bool>("capsLock");
        QTest::newRow("no lock") << false << false;
        QTest::newRow("Num Lock") << true << false;
        QTest::newRow("Caps Lock") << false << true;
        QTest::newRow("both") << true << true;
    }
    void mouseKeyFiresWithAnyLockState()
    {
        QFETCH(bool, numLock);
        QFETCH(bool, capsLock);
        m_driver.setLock(XK_Num_Lock, numLock);
        m_driver.setLock(XK_Caps_Lock, capsLock);
        QCOMPARE(m_driver.lockOn(XK_Num_Lock), numLock);
        MyGlobalShortCut f19(QStringLiteral("F19"));
        QVERIFY(f19.isRegistered());
        QSignalSpy spy(&f19, &MyGlobalShortCut::activated);
        m_driver.tap(kF19Keycode);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
    }

    void heldKeyRepeatsUntilReleased()
    {
        MyGlobalShortCut f19(QStringLiteral("F19"));
        QSignalSpy spy(&f19, &MyGlobalShortCut::activated);
        QSignalSpy released(&Platform::instance().hotKeys(), &HotKeyService::released);
        m_driver.key(kF19Keycode, true);
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 3; }, 5000));
        m_driver.key(kF19Keycode, false);
        QVERIFY(released.wait(5000));
        QCOMPARE(released.count(), 1);
        const int afterRelease = spy.count();
        QTest::qWait(300);
        QCOMPARE(spy.count(), afterRelease);
    }

    void heldKeyRepeatsWhileOtherKeysAreTyped()
    {
        MyGlobalShortCut f19(QStringLiteral("F19"));
        QSignalSpy spy(&f19, &MyGlobalShortCut::activated);
        QSignalSpy released(&Platform::instance().hotKeys(), &HotKeyService::released);
        m_driver.key(kF19Keycode, true);
        QVERIFY(spy.wait(5000));
        // The server repeats only the key pressed last: this ends its repeat
        // of F19, which is still held.
        m_driver.tap(m_driver.keycodeOf(XK_a));
        const int afterTyping = spy.count();
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= afterTyping + 3; }, 5000));
        QCOMPARE(released.count(), 0);
        m_driver.key(kF19Keycode, false);
        QVERIFY(released.wait(5000));
        QCOMPARE(released.count(), 1);
    }

    void typingWhileTheKeyIsHeldReachesTheFocusedWindow()
    {
        InputProbe probe;
        QVERIFY(probe.start());
        MyGlobalShortCut f19(QStringLiteral("F19"));
        QSignalSpy spy(&f19, &MyGlobalShortCut::activated);
        m_driver.key(kF19Keycode, true);
        QVERIFY(spy.wait(5000));
        QThread* worker = QThread::create([] {
            for (int vk : {'H', 'I'}) {
                keyDown(vk);
                keyUp(vk);
            }
            keyDown(VirtualKey::Back);
            keyUp(VirtualKey::Back);
            keyDown(VirtualKey::Space);
            keyUp(VirtualKey::Space);
        });
        worker->start();
        QVERIFY(probe.waitForText(QStringLiteral("h ")));
        QVERIFY(worker->wait(5000));
        delete worker;
        m_driver.key(kF19Keycode, false);
    }

    // The GUI thread busy for 2 s (a blocking request, a clipboard read) while
    // the voice key is held: every autorepeat press of the grabbed key freezes
    // the desktop's keyboard until the grab is answered, which must not wait
    // for the GUI thread. Nor may the busy spell end the hold: the voice key's
    // repeats still reach the mouse's buttons, whose release comes 1000 ms
    // after the last one.
    void busyGuiThreadFreezesNoKeyboardAndEndsNoHold()
    {
        InputProbe probe;
        QVERIFY(probe.start());
        XAutoRepeatOn(m_driver.display());
        m_driver.sync();
        MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        mouse.installButtonKeys();
        QSignalSpy pressed(&mouse, &MouseDevice::signalsKeyOne130);
        QSignalSpy released(&mouse, &MouseDevice::signalsKeyOne130Over);

        m_driver.key(kF19Keycode, true);
        auto letGo = qScopeGuard([&] { m_driver.key(kF19Keycode, false); }); // also when a check fails
        QVERIFY(pressed.wait(5000));
        // Held past the server's repeat delay: its autorepeat presses go on.
        QVERIFY(QTest::qWaitFor([&] { return mouse.keyCount(130) >= 20; }, 10000));

        QElapsedTimer busy;
        busy.start();
        QThread::msleep(200); // an autorepeat press comes meanwhile
        for (unsigned long keysym : {XK_a, XK_b, XK_c})
            m_driver.tap(m_driver.keycodeOf(keysym));
        const bool typedDuringTheBlock = probe.waitForTextBlocking(QStringLiteral("abc"), 1500);
        QThread::msleep(ulong(qMax<qint64>(0, 2000 - busy.elapsed())));
        QVERIFY2(typedDuringTheBlock, qPrintable(QStringLiteral("the probe got \"%1\"").arg(probe.text())));

        // The repeats go on after the block, with no release in between.
        const int afterBlock = mouse.keyCount(130);
        QVERIFY(QTest::qWaitFor([&] { return mouse.keyCount(130) >= afterBlock + 10; }, 5000));
        QCOMPARE(released.count(), 0);
        QCOMPARE(pressed.count(), 1);
        letGo.dismiss();
        m_driver.key(kF19Keycode, false);
        QVERIFY(released.wait(5000));
        QCOMPARE(probe.text(), QStringLiteral("abc"));
    }

    void keycodeCarryingTheKeysymFiresToo()
    {
        // A keymap that gives F19 to another keycode: both keys are the hot key.
        Display* d = m_driver.display();
        const int spare = 202;
        KeySym f19 = XK_F19, none = NoSymbol;
        XChangeKeyboardMapping(d, spare, 1, &f19, 1);
        XSync(d, False);
        {
            MyGlobalShortCut shortcut(QStringLiteral("F19"));
            QVERIFY(shortcut.isRegistered());
            QSignalSpy spy(&shortcut, &MyGlobalShortCut::activated);
            m_driver.tap(spare);
            QVERIFY(spy.wait(5000));
            m_driver.tap(kF19Keycode);
            QVERIFY(QTest::qWaitFor([&] { return spy.count() == 2; }, 5000));
        }
        XChangeKeyboardMapping(d, spare, 1, &none, 1);
        XSync(d, False);
    }

    void keyHeldByAnotherClientIsNotRegistered()
    {
        Display* other = m_driver.display();
        XGrabKey(other, kF19Keycode, 0, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
        XSync(other, False);
        MyGlobalShortCut f19(QStringLiteral("F19"));
        QVERIFY(!f19.isRegistered());
        XUngrabKey(other, kF19Keycode, 0, DefaultRootWindow(other));
        XSync(other, False);
        // Nothing of the refused grab was kept: the key is free again.
        MyGlobalShortCut again(QStringLiteral("F19"));
        QVERIFY(again.isRegistered());
    }

    void altXFires()
    {
        MyGlobalShortCut altX(QStringLiteral("Alt+x"));
        QVERIFY(altX.isRegistered());
        QSignalSpy spy(&altX, &MyGlobalShortCut::activated);
        const int alt = m_driver.keycodeOf(XK_Alt_L), x = m_driver.keycodeOf(XK_x);
        m_driver.tap(x); // X alone is not the hot key
        m_driver.key(alt, true);
        m_driver.tap(x);
        m_driver.key(alt, false);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstX11HotKeys)
#include "tst_x11hotkeys.moc"
