// The mouse's buttons: key events of one press, the release timer, the
// short-click flags and the remapping by model, as one table; and the keys
// reaching the buttons through the hot keys and through the keyboard hook.
#include "buttonsignallog.h"
#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"
#include "fakes/fakeplatform.h"
#include "global_listen/globalmouse.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Button numbers outside 129 to 131 fall to the default and reach KeyOne132, so a mistyped button
// in a table row exercises 132 instead of failing.
void keyEvent(MouseDevice& m, int button)
{
    switch (button) {
    case 129: m.KeyOne129(); break;
    case 130: m.KeyOne130(); break;
    case 131: m.KeyOne131(); break;
    default: m.KeyOne132(); break;
    }
}

// What the release timer does when it runs out.
void releaseTimerRunsOut(MouseDevice& m, int button)
{
    // Calling the Over slot directly lets the table end a press without waiting for the timer's
    // 1000 ms; releaseTimerEndsThePress() covers the real timer.
    switch (button) {
    case 129: m.KeyOne129Over(); break;
    case 130: m.KeyOne130Over(); break;
    case 131: m.KeyOne131Over(); break;
    default: m.KeyOne132Over(); break;
    }
}

void setShortFlag(MouseDevice& m, int button, int flag)
{
    switch (button) {
    case 129: m.isShort129 = flag; break;
    case 130: m.isShort130 = flag; break;
    case 131: m.setIsShort131(flag); break;
    // Button 132 lands here and stores nothing, so a flag of 1 in a 132 row leaves the mouse
    // unchanged.
    default: break;
    }
}

} // namespace

// sequences() drives the slots by hand, releaseTimerEndsThePress() lets the real timer fire, and
// keysThroughHotKeysAndHook() comes in through the platform fakes. A failure in the last one alone
// therefore points at the routing of keys, not at the counting.
class TstButtonEvents : public QObject {
    Q_OBJECT
    TestEnv m_env;

private slots:
    // The i-th letter of steps goes with the i-th entry of expected, and an empty entry means that
    // the step must stay silent. The number in a press signal is how many key events came before
    // it in this press; in an Over or Short signal it is the total.
    void sequences_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("shortFlag");
        QTest::addColumn<QByteArray>("modelText"); // as the mouse reports it; empty: no model reply
        QTest::addColumn<QString>("steps");        // k: a key event, r: the release timer runs out
        QTest::addColumn<QStringList>("expected"); // the signals of each step

        const QByteArray none;
        // Plain buttons.
        QTest::newRow("129 tap") << 129 << 0 << none << "kr" << QStringList{"129(0)", "129Over(1)"};
        // With the flag at 1 the first key event is held back, because it cannot yet be told
        // whether a tap or a hold follows. A release after a single event settles it as
        // 129Short(1) instead of 129Over(1).
        QTest::newRow("129 short flag, tap") << 129 << 1 << none << "kr" << QStringList{"", "129Short(1)"};
        // The second event turns the press into a hold: 129(1) comes late, carrying the one event
        // before it. The third event is silent, and the release reports all three as 129Over(3).
        QTest::newRow("129 short flag, hold")
            << 129 << 1 << none << "kkkr" << QStringList{"", "129(1)", "", "129Over(3)"};
        QTest::newRow("129 held long") << 129 << 0 << none << "kkkkkr"
                                       << QStringList{"129(0)", "", "", "", "", "129Over(5)"};
        // A flag of 2 shows that the two checks differ: it is not 0, so the first event is silent,
        // and it is not 1, so the release gives the ordinary Over signal.
        QTest::newRow("129 flag neither 0 nor 1")
            << 129 << 2 << none << "kr" << QStringList{"", "129Over(1)"};
        // The first release sets the count back to 0, and a release that finds no counted events
        // has nothing to report.
        QTest::newRow("129 second release does nothing")
            << 129 << 0 << none << "krr" << QStringList{"129(0)", "129Over(1)", ""};
        QTest::newRow("129 two presses")
            << 129 << 0 << none << "krkr" << QStringList{"129(0)", "129Over(1)", "129(0)", "129Over(1)"};
        QTest::newRow("130 tap") << 130 << 0 << none << "kr" << QStringList{"130(0)", "130Over(1)"};
        QTest::newRow("130 short flag, hold")
            << 130 << 1 << none << "kkr" << QStringList{"", "130(1)", "130Over(2)"};
        // Unlike 129, whose second event is silent without the flag, 131 signals its second event
        // as well.
        QTest::newRow("131 held: press twice")
            << 131 << 0 << none << "kkr" << QStringList{"131(0)", "131(1)", "131Over(2)"};
        QTest::newRow("131 short flag, hold")
            << 131 << 1 << none << "kkr" << QStringList{"", "131(1)", "131Over(2)"};
        QTest::newRow("131 short flag, tap") << 131 << 1 << none << "kr" << QStringList{"", "131Short(1)"};
        // 132 keeps its first event silent even without a flag, so a tap shows up only through its
        // release.
        QTest::newRow("132 tap") << 132 << 0 << none << "kr" << QStringList{"", "132Over(1)"};
        QTest::newRow("132 hold") << 132 << 0 << none << "kkkr" << QStringList{"", "132(1)", "", "132Over(3)"};
        QTest::newRow("132 ignores flags and model")
            << 132 << 1 << QByteArray("TBWK527") << "kkr" << QStringList{"", "132(1)", "132Over(2)"};

        // Models that carry their functions on other buttons.
        QTest::newRow("K527: 129 is 130") << 129 << 0 << QByteArray("TBWK527") << "kkr"
                                          << QStringList{"130(0)", "", "130Over(2)"};
        QTest::newRow("K527: 129 short is 130 short")
            << 129 << 1 << QByteArray("TBWK527") << "kr" << QStringList{"", "130Short(1)"};
        QTest::newRow("lower-case k527 upper-cased")
            << 129 << 0 << QByteArray("TBWk527") << "kr" << QStringList{"130(0)", "130Over(1)"};
        // On this model the two outcomes part ways: a hold is reported as 130, while the short
        // click in the next row keeps the name 129. A change to one mapping must leave the other
        // alone.
        QTest::newRow("QX43: 129 is 130") << 129 << 1 << QByteArray("TBWQX43") << "kkr"
                                          << QStringList{"", "130(1)", "130Over(2)"};
        QTest::newRow("QX43: 129 short stays 129")
            << 129 << 1 << QByteArray("TBWQX43") << "kr" << QStringList{"", "129Short(1)"};
        QTest::newRow("H4: 129 is 130") << 129 << 0 << QByteArray("LWH4") << "kr"
                                        << QStringList{"130(0)", "130Over(1)"};
        QTest::newRow("H4: 130 is 129") << 130 << 0 << QByteArray("LWH4") << "kr"
                                        << QStringList{"129(0)", "129Over(1)"};
        QTest::newRow("H4: 130 short is 129 short")
            << 130 << 1 << QByteArray("LWH4") << "kr" << QStringList{"", "129Short(1)"};
        QTest::newRow("JTH582: 129 is 131") << 129 << 0 << QByteArray("JTH582") << "kr"
                                            << QStringList{"131(0)", "131Over(1)"};
        QTest::newRow("JTH582: 129 short is 131 short")
            << 129 << 1 << QByteArray("JTH582") << "kr" << QStringList{"", "131Short(1)"};
        // Only the signal's name changes with the model. The second event still signals, which is
        // how the pressed button 131 behaves; a pressed 129 would stay silent there.
        QTest::newRow("JTH582: 131 is 129") << 131 << 0 << QByteArray("JTH582") << "kkr"
                                            << QStringList{"129(0)", "129(1)", "129Over(2)"};
        QTest::newRow("JTH906: 131 short is 129 short")
            << 131 << 1 << QByteArray("JTH906") << "kr" << QStringList{"", "129Short(1)"};
        QTest::newRow("JTH906: 130 unchanged")
            << 130 << 0 << QByteArray("JTH906") << "kr" << QStringList{"130(0)", "130Over(1)"};
        QTest::newRow("QX41: 130 short click") << 130 << 1 << QByteArray("TBWQX41") << "kr"
                                               << QStringList{"", "130Short(1)"};
        QTest::newRow("K525: 130 short click") << 130 << 1 << QByteArray("TBWK525") << "kr"
                                               << QStringList{"", "130Short(1)"};
        // The release still stops the timer and clears the count, as sequences() checks; only the
        // signal is dropped. The hold row below shows that the button is not dead on this model.
        QTest::newRow("QX42: 130 short click is nothing")
            << 130 << 1 << QByteArray("TBWQX42") << "kr" << QStringList{"", ""};
        QTest::newRow("QX42: 130 hold still signals")
            << 130 << 1 << QByteArray("TBWQX42") << "kkr" << QStringList{"", "130(1)", "130Over(2)"};
    }

    void sequences()
    {
        QFETCH(int, button);
        QFETCH(int, shortFlag);
        QFETCH(QByteArray, modelText);
        QFETCH(QString, steps);
        QFETCH(QStringList, expected);
        // Ends the row early when the lengths differ, since expected.at(i) below would otherwise
        // run past the end of a shorter list.
        QCOMPARE(steps.size(), expected.size());

        // No HID interface is needed: the model frame is handed straight to analysisData(), and
        // the key events are direct calls.
        MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        if (!modelText.isEmpty())
            mouse.analysisData(MouseSimulator::modelFrame(modelText, 1, 2));
        setShortFlag(mouse, button, shortFlag);
        // Attached after the model and the flag are set, so the log covers the steps of the row
        // and not their preparation.
        ButtonSignalLog log(&mouse);
        const QTimer* timer = mouse.keyTimer(button);
        QVERIFY(timer);

        // The test's own tally, compared with keyCount() after each step. It goes back to 0 on a
        // release, which lets a row hold several presses, such as "krkr".
        int count = 0;
        for (int i = 0; i < steps.size(); ++i) {
            if (steps.at(i) == QLatin1Char('k')) {
                keyEvent(mouse, button);
                ++count;
                // Every key event restarts the release timer.
                QVERIFY(timer->isActive());
                QCOMPARE(timer->interval(), 1000);
                QCOMPARE(mouse.keyCount(button), count);
            } else {
                // The timer has not really fired here, so the slot itself has to stop it. A timer
                // left running would end the next press too early.
                releaseTimerRunsOut(mouse, button);
                count = 0;
                QVERIFY(!timer->isActive());
                QCOMPARE(mouse.keyCount(button), 0);
            }
            // take() also empties the log, so each comparison sees the signals of this step alone.
            QCOMPARE(log.take(), expected.at(i));
        }
    }

    // The buttons keep their own counts and timers.
    void buttonsAreIndependent()
    {
        MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        ButtonSignalLog log(&mouse);
        mouse.KeyOne129();
        mouse.KeyOne130();
        mouse.KeyOne129();
        // The third call is the second event of 129 and therefore silent. If the buttons shared
        // one count, 130 would have signalled differently and the release of 129 below would not
        // report 2.
        QCOMPARE(log.take(), QStringLiteral("129(0),130(0)"));
        mouse.KeyOne130Over();
        QCOMPARE(log.take(), QStringLiteral("130Over(1)"));
        QVERIFY(mouse.keyTimer(129)->isActive());
        mouse.KeyOne129Over();
        QCOMPARE(log.take(), QStringLiteral("129Over(2)"));
    }

    // The timer itself ends the press (a short interval, so no waiting).
    void releaseTimerEndsThePress()
    {
        MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        MouseDevice::Timings t;
        // Must be set before the first key event, because that event starts the timer. Both events
        // are sent without returning to the event loop, so even 1 ms cannot end the press between
        // them, and the signal carries 2.
        t.keyReleaseMs = 1;
        mouse.setTimings(t);
        QSignalSpy over(&mouse, &MouseDevice::signalsKeyOne131Over);
        mouse.KeyOne131();
        mouse.KeyOne131();
        QVERIFY(over.wait());
        QCOMPARE(over.at(0).at(0).toInt(), 2);
        QCOMPARE(mouse.keyCount(131), 0);
    }

    void keysThroughHotKeysAndHook_data()
    {
        QTest::addColumn<bool>("hotKeysTaken");
        QTest::newRow("hot keys") << false;
        QTest::newRow("keyboard hook") << true;
    }
    void keysThroughHotKeysAndHook()
    {
        QFETCH(bool, hotKeysTaken);
        auto hotKeys = std::make_unique<FakeHotKeyService>();
        hotKeys->refuse = hotKeysTaken;
        // The raw pointers are taken before the moves below, which leave the unique_ptrs empty.
        // The fakes then belong to Platform, so the pointers are good only until its shutdown at
        // the end.
        FakeHotKeyService* keys = hotKeys.get();
        auto monitor = std::make_unique<FakeInputMonitor>();
        FakeInputMonitor* input = monitor.get();
        Platform::instance().setHotKeys(std::move(hotKeys));
        Platform::instance().setInputMonitor(std::move(monitor));
        {
            // The inner scope destroys the mouse and its log while the fakes are still installed;
            // the shutdown calls come after it.
            MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
            mouse.installButtonKeys();
            mouse.installButtonKeys(); // once is enough
            ButtonSignalLog log(&mouse);
            QVERIFY(GlobalMouse::installKeyboardEvent());
            // F18, F19, F20, F17 by virtual key; the buttons they stand for.
            const QList<QPair<quint32, QString>> keyToSignal = {
                {129, "129(0)"}, {130, "130(0)"}, {131, "131(0)"}, {128, ""}};
            // Four keys give four grabs, although installButtonKeys() ran twice; a second
            // registration would make it eight.
            if (!hotKeysTaken)
                QCOMPARE(keys->grabs.size(), 4);
            for (const auto& [vk, signal] : keyToSignal) {
                if (hotKeysTaken) {
                    // Both the press and the release of the key are sent, yet the count below must
                    // be 1: letting go of the key is not another key event.
                    emit input->keyEvent(vk, true);
                    emit input->keyEvent(vk, false);
                } else {
                    QVERIFY(keys->grabs.contains(int(vk)));
                    keys->press(int(vk));
                }
                // Virtual key 128 belongs to button 132, whose first event is silent. For that key
                // the count is the only proof that the press arrived.
                const int button = vk == 128 ? 132 : int(vk);
                // F18 and every hook event are queued.
                QTRY_COMPARE(mouse.keyCount(button), 1);
                QCOMPARE(log.take(), signal);
            }
        }
        GlobalMouse::shutdown();
        Platform::instance().shutdown();
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop for timers and queued
// signals without a display. The moc file is included below because the Q_OBJECT class is defined
// in this source file.
QTEST_GUILESS_MAIN(TstButtonEvents)
#include "tst_buttonevents.moc"
