// GlobalMouse against the fakes: the keyboard hook's keys and repeats, the
// drag detection, the two ways to read the selected text.
#include "business/typingtaskqueue.h"
#include "core/device/mousedevice.h"
#include "fakes/fakeplatform.h"
#include "fakes/virtualeditor.h"
#include "global_listen/globalmouse.h"
#include "platform/platform.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using KeyEvents = QVector<QPair<int, bool>>;

// Ctrl+C in the focused program: copies its selection, when it has one.
class CopyingKeySynth : public FakeKeySynth {
public:
    // The clipboard has to be the same fake that Platform hands out, or a copy would land where
    // GlobalMouse never looks.
    explicit CopyingKeySynth(FakeClipboard* clipboard) : m_clipboard(clipboard) {}
    int sendKeys(const QVector<KeyStroke>& strokes) override
    {
        const int sent = FakeKeySynth::sendKeys(strokes);
        // Only the strokes the base class accepted are looked at, so a refused C copies nothing.
        // The press of C alone triggers the copy; whether Ctrl is down is not checked. The text
        // replaces all formats on the clipboard, so a capture has to bring back an image that was
        // there too.
        for (int i = 0; i < sent; ++i)
            if (strokes.at(i) == KeyStroke{'C', true} && !selection.isEmpty())
                m_clipboard->snapshot.formats = {{QStringLiteral("text/plain"), selection.toUtf8()}};
        return sent;
    }
    // Empty means nothing is selected: Ctrl+C then leaves the clipboard as it was.
    QString selection;

private:
    FakeClipboard* m_clipboard;
};
}

// Needed for the KeyEvents column of altX_data. The alias also keeps the comma of QPair<int, bool>
// out of the macro, which would read it as two arguments.
Q_DECLARE_METATYPE(KeyEvents)

class TstGlobalMouse : public QObject {
    Q_OBJECT
    TestEnv m_env;
    // These four are not owned. init() gives the objects to Platform and sets the pointers anew
    // before each test function and each data row, so none may be kept from one test to the next.
    FakeInputMonitor* m_monitor = nullptr;
    FakeClipboard* m_clipboard = nullptr;
    CopyingKeySynth* m_synth = nullptr;
    FakeSelection* m_selection = nullptr;

private slots:
    void init()
    {
        auto monitor = std::make_unique<FakeInputMonitor>();
        auto clipboard = std::make_unique<FakeClipboard>();
        auto selection = std::make_unique<FakeSelection>();
        // The addresses must be taken before the moves below, which leave the unique_ptrs null.
        m_monitor = monitor.get();
        m_clipboard = clipboard.get();
        m_selection = selection.get();
        auto synth = std::make_unique<CopyingKeySynth>(m_clipboard);
        m_synth = synth.get();
        Platform::instance().setInputMonitor(std::move(monitor));
        Platform::instance().setClipboard(std::move(clipboard));
        Platform::instance().setSelection(std::move(selection));
        Platform::instance().setKeySynth(std::move(synth));
    }
    void cleanup()
    {
        // GlobalMouse goes down first, while Platform still has its services. Enabled keys must
        // not outlive a test: otherValuesEnableNothing expects 128 to stay silent although an
        // earlier test enabled it.
        GlobalMouse::shutdown();
        Platform::instance().shutdown();
    }

    // Key codes 128 to 131 are F17 to F20, so enabling 129 must bring sendF18 and nothing for 130.
    void enabledFunctionKeyFiresAndRepeats()
    {
        QVERIFY(GlobalMouse::installKeyboardEvent());
        QVERIFY(m_monitor->isRunning());
        GlobalMouse::addKeyBoard(129);
        QSignalSpy f18(GlobalMouse::instance(), &GlobalMouse::sendF18);
        QSignalSpy f19(GlobalMouse::instance(), &GlobalMouse::sendF19);
        emit m_monitor->keyEvent(130, true); // F19 is not enabled
        emit m_monitor->keyEvent(130, false);
        emit m_monitor->keyEvent(129, true);
        // No events have run since the press, so this one signal was sent from within the emit.
        // The repeats come later, from the event loop.
        QCOMPARE(f18.count(), 1);
        QVERIFY(QTest::qWaitFor([&] { return f18.count() >= 4; }, 5000));
        emit m_monitor->keyEvent(129, false);
        const int afterRelease = f18.count();
        // The fake keyboard repeats about every 10 ms, so a repeat that survived the release would
        // show some six times in this wait.
        QTest::qWait(60);
        QCOMPARE(f18.count(), afterRelease);
        QCOMPARE(f19.count(), 0);
    }

    void anotherKeyStopsOnlyAKeyboardKeysRepeat()
    {
        GlobalMouse::installKeyboardEvent();
        GlobalMouse::addKeyBoard(128);
        GlobalMouse::addAltX();
        QSignalSpy f17(GlobalMouse::instance(), &GlobalMouse::sendF17);
        QSignalSpy altX(GlobalMouse::instance(), &GlobalMouse::sendAltX);
        emit m_monitor->keyEvent(164, true);
        emit m_monitor->keyEvent(88, true);
        emit m_monitor->keyEvent(65, true); // as a keyboard does: A now repeats, not X
        // Read only after A went down, because a key event sends the signal once more while Alt
        // and X are both held: X gives the first and A the second. From here on the count must
        // stand still.
        const int afterA = altX.count();
        QTest::qWait(60);
        QCOMPARE(altX.count(), afterA);
        emit m_monitor->keyEvent(65, false);
        emit m_monitor->keyEvent(88, false);
        emit m_monitor->keyEvent(164, false);
        // The mouse's key is held on a device of its own: keys typed
        // meanwhile (Ctrl+V while the voice key is held) do not end its repeat.
        emit m_monitor->keyEvent(128, true);
        for (quint32 vk : {17u, 86u}) {
            emit m_monitor->keyEvent(vk, true);
            emit m_monitor->keyEvent(vk, false);
        }
        // The press gives one signal and no events ran while Ctrl and V were typed, so at least
        // two of these three are repeats that came after the typing.
        QVERIFY(QTest::qWaitFor([&] { return f17.count() >= 3; }, 5000));
        emit m_monitor->keyEvent(128, false);
        const int afterRelease = f17.count();
        QTest::qWait(60);
        QCOMPARE(f17.count(), afterRelease);
    }

    // The voice key's button through the hook (its hot key is taken): the
    // user switches windows with Alt+Tab while dictating. Alt is a key the
    // hook acts on (for Alt+X), but it is pressed on the keyboard: it must not
    // end the mouse key's repeats, or the button counts as released.
    void keyboardKeysLeaveAHeldMouseKeyRepeating()
    {
        auto hotKeys = std::make_unique<FakeHotKeyService>();
        // Has to be set before installButtonKeys(), so that the device finds its hot key refused
        // and depends on the keyboard hook. The test itself never enables 130.
        hotKeys->refuse = true;
        Platform::instance().setHotKeys(std::move(hotKeys));
        QVERIFY(GlobalMouse::installKeyboardEvent());
        GlobalMouse::addAltX();
        // No connection is needed, since only the key handling is tested.
        MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        MouseDevice::Timings timings;
        timings.keyReleaseMs = 100; // ten of the fake keyboard's repeats
        mouse.setTimings(timings);
        mouse.installButtonKeys();
        QSignalSpy released(&mouse, &MouseDevice::signalsKeyOne130Over);

        emit m_monitor->keyEvent(130, true); // F19, the voice key
        QVERIFY(QTest::qWaitFor([&] { return mouse.keyCount(130) >= 3; }, 5000));
        for (const auto& [vk, down] : KeyEvents{{164, true}, {9, true}, {9, false}, {164, false}})
            emit m_monitor->keyEvent(quint32(vk), down);
        // Taken after Alt+Tab, so that only repeats which outlived those keys count below. At
        // about 10 ms each, 20 more take some 200 ms, twice the 100 ms after which missing repeats
        // count as a release.
        const int afterAltTab = mouse.keyCount(130);
        // Twice the release time of repeats, unless the button was released.
        QVERIFY(QTest::qWaitFor([&] { return mouse.keyCount(130) >= afterAltTab + 20 || !released.isEmpty(); },
                                5000));
        // The wait above also ends when the button is released, so this check tells the two
        // outcomes apart.
        QCOMPARE(released.count(), 0);
        emit m_monitor->keyEvent(130, false);
        // wait() sees only signals that arrive while it runs. The release must therefore come
        // later, once the repeats have been missing for the release time, and not from within the
        // key-up event.
        QVERIFY(released.wait(5000));
        QCOMPARE(released.count(), 1);
    }

    void twoMouseKeysEachRepeatUntilTheirOwnRelease()
    {
        GlobalMouse::installKeyboardEvent();
        GlobalMouse::addKeyBoard(129);
        GlobalMouse::addKeyBoard(130);
        QSignalSpy f18(GlobalMouse::instance(), &GlobalMouse::sendF18);
        QSignalSpy f19(GlobalMouse::instance(), &GlobalMouse::sendF19);
        emit m_monitor->keyEvent(129, true);
        emit m_monitor->keyEvent(130, true);
        // Each key must reach its press and three repeats while the other is held, so the second
        // press may not take over the repeat of the first.
        QVERIFY(QTest::qWaitFor([&] { return f18.count() >= 4 && f19.count() >= 4; }, 5000));
        emit m_monitor->keyEvent(130, false);
        // Both counts are read before events run again. F18 must then gain four more while F19
        // stays where it is.
        const int f18AfterF19 = f18.count(), f19AfterRelease = f19.count();
        QVERIFY(QTest::qWaitFor([&] { return f18.count() >= f18AfterF19 + 4; }, 5000));
        QCOMPARE(f19.count(), f19AfterRelease);
        emit m_monitor->keyEvent(129, false);
        const int f18AfterRelease = f18.count();
        QTest::qWait(60);
        QCOMPARE(f18.count(), f18AfterRelease);
    }

    void otherValuesEnableNothing()
    {
        GlobalMouse::installKeyboardEvent();
        // 127 and 132 lie just outside the range 128 to 131 and must be ignored, not moved to the
        // nearest valid key.
        GlobalMouse::addKeyBoard(127);
        GlobalMouse::addKeyBoard(132);
        QSignalSpy f17(GlobalMouse::instance(), &GlobalMouse::sendF17);
        QSignalSpy f20(GlobalMouse::instance(), &GlobalMouse::sendF20);
        // Delay and interval are so long that no repeat can fall into the test.
        m_monitor->timing = {100000, 100000};
        // The neighbours 128 and 131 are pressed too: they are valid keys, but nobody enabled
        // them, so F17 and F20 must stay silent.
        for (int vk : {127, 128, 131, 132})
            emit m_monitor->keyEvent(quint32(vk), true);
        QCOMPARE(f17.count() + f20.count(), 0);
    }

    // The signal is sent for each key event that finds Alt and X both down, whichever came first.
    // In the row with another key, X gives 1, A down 2 and A up 3. In the row that releases X, the
    // press gives 1, and A then finds X up and adds nothing.
    void altX_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<KeyEvents>("events");
        QTest::addColumn<int>("fired");
        QTest::newRow("Alt then X") << true << KeyEvents{{164, true}, {88, true}} << 1;
        QTest::newRow("X then Alt") << true << KeyEvents{{88, true}, {164, true}} << 1;
        QTest::newRow("right Alt") << true << KeyEvents{{165, true}, {88, true}} << 1;
        QTest::newRow("another key while both down") << true
            << KeyEvents{{164, true}, {88, true}, {65, true}, {65, false}} << 3;
        QTest::newRow("releasing X stops it") << true
            << KeyEvents{{164, true}, {88, true}, {88, false}, {65, true}} << 1;
        QTest::newRow("X alone") << true << KeyEvents{{88, true}, {88, false}} << 0;
        QTest::newRow("not enabled") << false << KeyEvents{{164, true}, {88, true}} << 0;
    }
    void altX()
    {
        QFETCH(bool, enabled);
        QFETCH(KeyEvents, events);
        QFETCH(int, fired);
        m_monitor->timing = {100000, 100000}; // no repeats in this table
        GlobalMouse::installKeyboardEvent();
        if (enabled)
            GlobalMouse::addAltX();
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::sendAltX);
        for (const auto& [vk, down] : events)
            emit m_monitor->keyEvent(quint32(vk), down);
        // No waiting is needed, since the signals are sent from within the emits above.
        QCOMPARE(spy.count(), fired);
    }

    void heldAltXRepeats()
    {
        GlobalMouse::installKeyboardEvent();
        GlobalMouse::addAltX();
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::sendAltX);
        emit m_monitor->keyEvent(164, true);
        emit m_monitor->keyEvent(88, true);
        // One signal comes from the press of X, so three need at least two repeats. The keys stay
        // down at the end, and cleanup() has to cope with a running repeat.
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 3; }, 5000));
    }

    void keysWithoutTheHookAreIgnored()
    {
        // Enabling a key does not start the hook: without installKeyboardEvent() its events must
        // go nowhere.
        GlobalMouse::addKeyBoard(130);
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::sendF19);
        emit m_monitor->keyEvent(130, true);
        QCOMPARE(spy.count(), 0);
    }

    void dragReportsItsEnd()
    {
        QVERIFY(GlobalMouse::installMouseEvent());
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);
        emit m_monitor->mouseButtonEvent(1, true, {10, 10});
        emit m_monitor->mouseMoved({30, 12});
        emit m_monitor->mouseButtonEvent(1, false, {40, 14});
        QCOMPARE(spy.count(), 1);
        // The signal carries the event as a shared_ptr, so the spy's copy keeps it alive after the
        // emit has returned.
        const auto event = spy.at(0).at(0).value<std::shared_ptr<QMouseEvent>>();
        QVERIFY(event);
        QCOMPARE(event->type(), QEvent::MouseButtonRelease);
        // The position is that of the release, not of the press at (10, 10) or the last move to
        // (30, 12).
        QCOMPARE(event->globalPos(), QPoint(40, 14));
        QCOMPARE(event->button(), Qt::LeftButton);
        // Qt's own release events leave the released button out of buttons(). Here it is still
        // included, and receivers see the left button in both places.
        QCOMPARE(event->buttons(), Qt::MouseButtons(Qt::LeftButton));
        QCOMPARE(event->modifiers(), Qt::NoModifier);
    }

    // A report takes a left press, a move while it is down, and its release. Each sequence here
    // lacks one of these.
    void clicksAndOtherButtonsReportNothing()
    {
        GlobalMouse::installMouseEvent();
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);
        for (int i = 0; i < 2; ++i) { // a click and a double-click
            emit m_monitor->mouseButtonEvent(1, true, {10, 10});
            emit m_monitor->mouseButtonEvent(1, false, {10, 10});
        }
        // This move comes before the press, so it must not turn the click that follows into a
        // drag.
        emit m_monitor->mouseMoved({20, 20}); // moving with no button down
        emit m_monitor->mouseButtonEvent(1, true, {20, 20});
        emit m_monitor->mouseButtonEvent(1, false, {20, 20});
        emit m_monitor->mouseButtonEvent(3, true, {20, 20}); // a right-button drag
        emit m_monitor->mouseMoved({50, 20});
        emit m_monitor->mouseButtonEvent(3, false, {50, 20});
        QCOMPARE(spy.count(), 0);
    }

    void uninstalledMouseHookReportsNothing()
    {
        GlobalMouse::installMouseEvent();
        QVERIFY(GlobalMouse::uninstallMouseEvent());
        // The mouse hook was the only one installed, so removing it must stop the monitor as well.
        QVERIFY(!m_monitor->isRunning());
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);
        // The same three events give one signal in dragReportsItsEnd.
        emit m_monitor->mouseButtonEvent(1, true, {10, 10});
        emit m_monitor->mouseMoved({30, 12});
        emit m_monitor->mouseButtonEvent(1, false, {40, 14});
        QCOMPARE(spy.count(), 0);
        QVERIFY(GlobalMouse::uninstallMouseEvent()); // nothing installed: still true
    }

    void failedMonitorMeansNoHook()
    {
        // The fake monitor now refuses to start, and both install functions must pass that failure
        // on to their caller.
        m_monitor->refuse = true;
        QVERIFY(!GlobalMouse::installKeyboardEvent());
        QVERIFY(!GlobalMouse::installMouseEvent());
    }

    void selectedTextIsAskedUpToRetriesPlusOne()
    {
        // Two retries make three attempts, each of which logs this message. QtTest fails a test
        // when an announced message does not arrive, so fewer than three attempts would be
        // noticed.
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtDebugMsg, "无法获取文本选择");
        QCOMPARE(GlobalMouse::GetSelectedTextWithRetry(2), QString());
        m_selection->selected = QStringLiteral("chosen words");
        QCOMPARE(GlobalMouse::GetSelectedTextWithRetry(2), QStringLiteral("chosen words"));
    }

    void clipboardWayRepeatRule()
    {
        // The image is there to show that a capture restores all formats, not just the text.
        m_clipboard->snapshot.formats = {{QStringLiteral("text/plain"), QByteArray("old")},
                                         {QStringLiteral("image/png"), QByteArray("\x89PNG", 4)}};
        const ClipboardSnapshot before = m_clipboard->snapshot;
        QVERIFY(GlobalMouse::installMouseEvent()); // the clipboard's "old" is not new
        // Nothing selected: Ctrl+C leaves the old text, which is not a selection.
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QString());
        m_synth->selection = QStringLiteral("picked");
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("picked"));
        QCOMPARE(m_clipboard->snapshot.formats, before.formats);
        // The same selection again gives nothing new.
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QString());
        m_synth->selection = QStringLiteral("other");
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("other"));
        // All four captures restore the clipboard, including the two that returned nothing.
        QCOMPARE(m_clipboard->restores, 4);
        QCOMPARE(m_clipboard->snapshot.formats, before.formats);
        // Four captures of four strokes each: Ctrl down, C down, C up, Ctrl up.
        QCOMPARE(m_synth->sent().size(), 16);
    }

    // The typing and the capture both use the clipboard; a drag that selects
    // text while a dictation is typed must get the selection, and the window
    // the dictation, and the user's own clipboard must come back.
    void captureWhileAPasteIsQueued()
    {
        VirtualEditor target(*m_synth, *m_clipboard);
        target.setPastesWhenFetched(true); // as a GTK entry does
        m_clipboard->reportsFetches = true;
        m_clipboard->setText(QStringLiteral("user's own"));
        QVERIFY(GlobalMouse::installMouseEvent());
        TypingTaskQueue queue;
        queue.addTask(Task{Task::Paste, QStringLiteral("dictated"), 0});
        // The worker asks this thread to set its text; this thread runs no
        // events now, so the request waits in its queue.
        QTest::qSleep(50);

        m_synth->selection = QStringLiteral("picked");
        // A capture runs events while it waits, so the worker's request can come up in the middle
        // of it. It must neither replace the copied text before it is read nor be undone when the
        // old content is put back.
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("picked"));
        QCOMPARE(m_clipboard->text(), QStringLiteral("user's own"));
        // Then the paste goes on: text set, Ctrl+V sent, the text fetched.
        QTRY_COMPARE(target.pendingPastes(), 1);
        target.deliverPastes();
        QCOMPARE(target.text(), QStringLiteral("dictated"));
        queue.shutdown();
    }

    void captureWaitsUntilTheWindowFetchedTheTypingsPaste()
    {
        VirtualEditor target(*m_synth, *m_clipboard);
        target.setPastesWhenFetched(true);
        m_clipboard->reportsFetches = true;
        m_clipboard->setText(QStringLiteral("user's own"));
        QVERIFY(GlobalMouse::installMouseEvent());
        TypingTaskQueue queue;
        queue.addTask(Task{Task::Paste, QStringLiteral("dictated"), 0});
        QTRY_COMPARE(target.pendingPastes(), 1); // Ctrl+V went out; the window has not asked yet

        // The window asks for the text a moment later, while the capture waits.
        QMetaObject::invokeMethod(this, [&target] { target.deliverPastes(); }, Qt::QueuedConnection);
        m_synth->selection = QStringLiteral("picked");
        // The queued delivery runs only when this thread handles events, so the capture has to
        // keep handling them while it waits for the paste to be fetched.
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("picked"));
        // Had Ctrl+C gone out before the window asked for its text, the window would have received
        // "picked" instead.
        QCOMPARE(target.text(), QStringLiteral("dictated"));
        QCOMPARE(m_clipboard->text(), QStringLiteral("dictated")); // as it was before the capture
        queue.shutdown();
    }

    void aCaptureWithinACaptureReadsNothing()
    {
        QVERIFY(GlobalMouse::installMouseEvent());
        m_synth->selection = QStringLiteral("picked");
        // A marker that tells a capture which returned an empty string from a call that never ran.
        QString inner = QStringLiteral("not run");
        QMetaObject::invokeMethod(
            this, [&inner] { inner = GlobalMouse::GetSelectedTextWithoutPollutingClipboard(); },
            Qt::QueuedConnection);
        QTest::ignoreMessage(QtWarningMsg, "selected text not read: a capture is under way already");
        // The queued call runs inside this one. The inner capture is turned away with the warning,
        // and the outer one must still return its own text.
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("picked"));
        QCOMPARE(inner, QString());
    }

    void refusedCopyKeysAreSentOneByOne()
    {
        m_synth->selection = QStringLiteral("picked");
        // The fake accepts none of the four strokes sent together, so nothing is copied until they
        // are sent again singly.
        m_synth->failAfter = 0;
        QTest::ignoreMessage(QtWarningMsg, "SendInput 失败，错误码: 0 of 4 sent");
        QCOMPARE(GlobalMouse::GetSelectedTextWithoutPollutingClipboard(), QStringLiteral("picked"));
        // The refused batch leaves no trace, and the single strokes keep their order, so Ctrl is
        // down around C and is released at the end. The extra parentheses keep the commas in the
        // braces from splitting the macro's arguments.
        QCOMPARE(m_synth->sent(), (QVector<KeyStroke>{{17, true}, {'C', true}, {'C', false}, {17, false}}));
    }
};

// An application without a GUI is enough, because the clipboard, the keys and the input monitor
// are fakes.
QTEST_GUILESS_MAIN(TstGlobalMouse)
#include "tst_globalmouse.moc"
