// The mouse's keys as they reach X: keycodes 195 to 198 (the kernel's F17 to
// F20) pressed through XTest under a private Xvfb, caught by the hot-key grab
// or, when another client holds the key, by the keyboard hook. A key held
// for over a second keeps its button pressed (the server's autorepeat, or the
// hook's own repeats) and ends with one release; a tap is a short click.
// The server's repeat rate and the release time are both shortened.
#include "buttonsignallog.h"
#include "core/device/mousedevice.h"
#include "global_listen/globalmouse.h"
#include "mousesimulator.h"
#include "platform/platform.h"
#include "testenv.h"
#include "xtestdriver.h"

#include <QSignalSpy>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

void (MouseDevice::*releaseSignal(int button))(int)
{
    switch (button) {
    case 129: return &MouseDevice::signalsKeyOne129Over;
    case 130: return &MouseDevice::signalsKeyOne130Over;
    case 131: return &MouseDevice::signalsKeyOne131Over;
    default: return &MouseDevice::signalsKeyOne132Over;
    }
}

} // namespace

class TstX11Buttons : public QObject {
    Q_OBJECT
    TestEnv m_env;
    XTestDriver m_driver;
    int m_heldByOther = 0;

    // The server's autorepeat and the release time, shortened together: the
    // first repeat still comes well before a held button would count as
    // released, and a hold of 30 key events still lasts well over the release
    // time, as with the keyboard's and the mouse's own defaults.
    static constexpr unsigned kRepeatDelayMs = 150;
    static constexpr unsigned kRepeatIntervalMs = 25;
    static constexpr int kKeyReleaseMs = 500;
    static_assert(int(kRepeatDelayMs + 29 * kRepeatIntervalMs) > kKeyReleaseMs + 250);

private slots:
    void initTestCase()
    {
        QVERIFY(m_driver.isValid());
        // Read by the hot-key service and the keyboard hook when they start.
        QVERIFY(XkbSetAutoRepeatRate(m_driver.display(), XkbUseCoreKbd, kRepeatDelayMs, kRepeatIntervalMs));
        XSync(m_driver.display(), False);
    }
    void init()
    {
        QVERIFY(m_driver.isValid());
        Platform::instance().installDefaults();
    }
    void cleanup()
    {
        if (m_heldByOther) {
            Display* other = m_driver.display();
            XUngrabKey(other, m_heldByOther, AnyModifier, DefaultRootWindow(other));
            XSync(other, False);
            m_heldByOther = 0;
        }
        GlobalMouse::shutdown();
        Platform::instance().shutdown();
    }

    void holdAndTap_data()
    {
        QTest::addColumn<int>("keycode");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("throughHook");
        QTest::addColumn<QString>("pressSignals"); // what the first key events give
        QTest::addColumn<QString>("tapSignals");   // a tap with the short flags set

        const struct {
            int keycode, button;
            const char *press, *tap;
        } keys[] = {
            {195, 132, "132(1)", "132Over(1)"},
            {196, 129, "129(0)", "129Short(1)"},
            {197, 130, "130(0)", "130Short(1)"},
            {198, 131, "131(0),131(1)", "131Short(1)"},
        };
        for (bool hook : {false, true}) {
            for (const auto& k : keys) {
                QTest::addRow("keycode %d %s", k.keycode, hook ? "through the hook" : "through the grab")
                    << k.keycode << k.button << hook << QString::fromLatin1(k.press) << QString::fromLatin1(k.tap);
            }
        }
    }

    void holdAndTap()
    {
        QFETCH(int, keycode);
        QFETCH(int, button);
        QFETCH(bool, throughHook);
        QFETCH(QString, pressSignals);
        QFETCH(QString, tapSignals);

        if (throughHook) {
            // Another client holds the key: no grab for us.
            Display* other = m_driver.display();
            XGrabKey(other, keycode, AnyModifier, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
            XSync(other, False);
            m_heldByOther = keycode;
        }
        MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        MouseDevice::Timings timings;
        timings.keyReleaseMs = kKeyReleaseMs;
        mouse.setTimings(timings);
        // A model whose button 130 has a short click.
        mouse.analysisData(MouseSimulator::modelFrame("TBWQX41", 1, 2));
        mouse.installButtonKeys();
        if (throughHook)
            QVERIFY(GlobalMouse::installKeyboardEvent());
        ButtonSignalLog log(&mouse);
        QSignalSpy released(&mouse, releaseSignal(button));

        // Held for well over the release time: one press, one release.
        m_driver.key(keycode, true);
        // 30 key events take the keyboard's autorepeat well over a second.
        QTRY_VERIFY_WITH_TIMEOUT(mouse.keyCount(button) >= 30 || !released.isEmpty(), 10000);
        QVERIFY2(released.isEmpty(), "released while still held: no repeats");
        m_driver.key(keycode, false);
        QVERIFY(released.wait(5000));
        const int events = released.at(0).at(0).toInt();
        QVERIFY(events >= 30);
        QCOMPARE(log.take(), pressSignals + QStringLiteral(",%1Over(%2)").arg(button).arg(events));

        // A tap with the short flags set.
        mouse.isShort129 = 1;
        mouse.isShort130 = 1;
        mouse.setIsShort131(1);
        const auto shortSignal = button == 129 ? &MouseDevice::signalsKeyOne129ShortOver
            : button == 130                    ? &MouseDevice::signalsKeyOne130ShortOver
            : button == 131                    ? &MouseDevice::signalsKeyOne131ShortOver
                                               : &MouseDevice::signalsKeyOne132Over;
        QSignalSpy tapped(&mouse, shortSignal);
        m_driver.tap(keycode);
        QVERIFY(tapped.wait(5000));
        QCOMPARE(log.take(), tapSignals);
    }
};

QTEST_MAIN(TstX11Buttons)
#include "tst_x11buttons.moc"
