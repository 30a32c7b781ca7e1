// Key synthesis through XTest under a private Xvfb, observed as raw XInput 2
// events and by another process's focused line edit.
#include "core/key/keysimulation.h"
#include "inputprobe.h"
#include "platform/platform.h"
#include "platform/x11/x11keymap.h"
#include "platform/x11/x11keysynth.h"
#include "rawkeyrecorder.h"
#include "testenv.h"

#include <QTest>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
// What a key's state went through: a press of a key already down or a release
// of a key already up changes nothing for the applications.
QVector<RawKey> effective(const QVector<RawKey>& keys)
{
    // Keycodes held at this point of the recording. It starts empty, so a release of a key pressed
    // before recording began is dropped.
    QSet<int> down;
    QVector<RawKey> out;
    for (const RawKey& k : keys) {
        // An event is kept only when it flips the key's state. For presses and releases of one key
        // in the order down, down, up, up, the second and fourth are skipped and down, up remains.
        if (k.down == down.contains(k.keycode))
            continue;
        if (k.down)
            down.insert(k.keycode);
        else
            down.remove(k.keycode);
        out.append(k);
    }
    return out;
}

// Counts the keycodes without a keysym, both ends of the range included; comparing the count
// before and after shows whether a borrowed keycode was given back.
int unboundKeycodes(const X11Keymap& map)
{
    int n = 0;
    for (int code = map.minKeycode(); code <= map.maxKeycode(); ++code)
        n += map.isUnbound(code);
    return n;
}
}

class TstX11KeySynth : public QObject {
    Q_OBJECT
    TestEnv m_env;
    // The test's own connection, kept open across all tests to read and change the server's keymap
    // independently of the synth.
    Display* m_display = nullptr;

private slots:
    void initTestCase()
    {
        m_display = XOpenDisplay(nullptr);
        QVERIFY(m_display);
    }
    void cleanupTestCase() { XCloseDisplay(m_display); }
    // Each test gets a fresh synth, handed over to the platform, so keys one test leaves down are
    // not carried into the next one's synth.
    void init()
    {
        auto synth = X11KeySynth::create();
        QVERIFY(synth);
        Platform::instance().setKeySynth(std::move(synth));
    }
    // Runs after keysLeftDownAreReleasedWhenTheSynthGoes too, which has already called shutdown()
    // itself, so a second call in a row has to work.
    void cleanup() { Platform::instance().shutdown(); }

    void shortcutSendsTheKeycodesInOrder()
    {
        RawKeyRecorder recorder;
        QVERIFY(recorder.isValid());
        shortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        // Three keys make six events: modifiers go down in the order written, then the main key,
        // and the releases run backwards.
        QVERIFY(recorder.waitFor(6));
        const int ctrl = recorder.keycodeOf(XK_Control_L), shift = recorder.keycodeOf(XK_Shift_L),
                  s = recorder.keycodeOf(XK_s);
        QCOMPARE(recorder.keys(), (QVector<RawKey>{{ctrl, true}, {shift, true}, {s, true},
                                                   {s, false}, {shift, false}, {ctrl, false}}));
    }

    void chordHoldsCtrlAroundTheMainKey()
    {
        RawKeyRecorder recorder;
        shortcut(QKeySequence(QStringLiteral("Ctrl+K, Ctrl+C")));
        // The second Ctrl press is a repeat to the server and the second
        // release none at all; wait for the four transitions that count.
        QVERIFY(QTest::qWaitFor([&] { return effective(recorder.keys()).size() >= 4; }, 5000));
        const int ctrl = recorder.keycodeOf(XK_Control_L), c = recorder.keycodeOf(XK_c);
        // K is absent from the expected transitions: of the two combinations only the last one's
        // main key is sent, with Ctrl down around it.
        QCOMPARE(effective(recorder.keys()),
                 (QVector<RawKey>{{ctrl, true}, {c, true}, {c, false}, {ctrl, false}}));
    }

    void keyWithoutKeycodeIsBoundDeliveredAndRestored()
    {
        const X11Keymap before = X11Keymap::fetch(m_display);
        // Keycode 0 means that no key carries the keysym. The test depends on this, since an F24
        // already in the keymap would need no binding.
        QCOMPARE(before.keycodeFor(XK_F24), 0);
        InputProbe probe;
        QVERIFY(probe.start());
        keyDown(VirtualKey::F24);
        keyUp(VirtualKey::F24);
        QVERIFY(probe.waitForKeysym(XK_F24));
        const X11Keymap after = X11Keymap::fetch(m_display);
        QCOMPARE(after.keycodeFor(XK_F24), 0);
        // F24 being gone is not enough: a borrowed keycode left with some other keysym would pass
        // that check but lower this count.
        QCOMPARE(unboundKeycodes(after), unboundKeycodes(before));
    }

    void workerThreadTypesIntoAnotherProcess()
    {
        InputProbe probe;
        QVERIFY(probe.start());
        QThread* worker = QThread::create([] {
            // Virtual keys name letters by their capitals, yet no Shift is sent here, so the probe
            // receives "ab1"; only the Shift+Z below arrives as a capital.
            for (int vk : {'A', 'B', '1'}) {
                keyDown(vk);
                keyUp(vk);
            }
            shortcut(QKeySequence(QStringLiteral("Shift+Z")));
        });
        worker->start();
        QVERIFY(probe.waitForText(QStringLiteral("ab1Z")));
        // The thread must have finished before the delete, because destroying a running QThread
        // aborts the program.
        QVERIFY(worker->wait(5000));
        delete worker;
    }

    void cutShortBatchReleasesWhatItPressed()
    {
        // Leave no spare keycode, so F24 cannot be bound.
        const X11Keymap before = X11Keymap::fetch(m_display);
        // Remembers just the keycodes changed here, so that the restoring loop below does not
        // clear a key that had a keysym before.
        QVector<int> filled;
        for (int code = before.minKeycode(); code <= before.maxKeycode(); ++code) {
            if (!before.isUnbound(code))
                continue;
            KeySym sym = XK_F35;
            XChangeKeyboardMapping(m_display, code, 1, &sym, 1);
            filled.append(code);
        }
        // Xlib buffers requests; the sync makes sure the server has the full keymap before the
        // synth looks for a spare keycode.
        XSync(m_display, False);

        RawKeyRecorder recorder;
        const int sent = Platform::instance().keySynth().sendKeys(
            {{17, true}, {16, true}, {135, true}, {135, false}, {16, false}, {17, false}});
        // Keys 17 (Ctrl) and 16 (Shift) go down, then 135 (F24) fails and ends the batch, so 2 of
        // 6 events count as sent. The releases made to clean up are not in that number, but the
        // recorder sees them: 2 presses and 2 releases give the 4 waited for.
        QCOMPARE(sent, 2);
        QVERIFY(recorder.waitFor(4));
        const int ctrl = recorder.keycodeOf(XK_Control_L), shift = recorder.keycodeOf(XK_Shift_L);
        QCOMPARE(effective(recorder.keys()),
                 (QVector<RawKey>{{ctrl, true}, {shift, true}, {shift, false}, {ctrl, false}}));

        // The keymap is the server's and outlives the synth, so the filled keycodes have to be
        // emptied by hand.
        for (int code : filled) {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(m_display, code, 1, &none, 1);
        }
        XSync(m_display, False);
    }

    void keysLeftDownAreReleasedWhenTheSynthGoes()
    {
        // As when the program quits between a paste's key presses and the
        // releases a later call would have sent.
        RawKeyRecorder recorder;
        keyDown(VirtualKey::Control);
        keyDown(VirtualKey::Shift);
        Platform::instance().shutdown();
        QVERIFY(recorder.waitFor(4));
        const int ctrl = recorder.keycodeOf(XK_Control_L), shift = recorder.keycodeOf(XK_Shift_L);
        QCOMPARE(effective(recorder.keys()),
                 (QVector<RawKey>{{ctrl, true}, {shift, true}, {shift, false}, {ctrl, false}}));
        // The server reports one bit for each of 256 keycodes, 32 bytes in all; all bits zero
        // means that no key at all is still down.
        char down[32] = {};
        XQueryKeymap(m_display, down);
        QCOMPARE(QByteArray(down, 32), QByteArray(32, '\0'));
    }

    // The type picks the direction: 0 is virtual key to scan code, 1 scan code to generic virtual
    // key, 2 virtual key to character, 3 scan code to sided virtual key. Scan code 42 thus gives
    // 16 (Shift) with type 1 but 160 (left Shift) with type 3. A result of 0 means there is no
    // mapping.
    void mapVirtualKey_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("type");
        QTest::addColumn<quint32>("expected");
        // Scan codes are kernel key numbers, the PC set-1 codes of the main block.
        QTest::newRow("A to scan") << 65u << 0u << 30u;
        QTest::newRow("Ctrl to scan") << 17u << 0u << 29u;
        QTest::newRow("scan to A") << 30u << 1u << 65u;
        QTest::newRow("left shift scan, generic") << 42u << 1u << 16u;
        QTest::newRow("left shift scan, sided") << 42u << 3u << 160u;
        QTest::newRow("A to char") << 65u << 2u << quint32('A');
        QTest::newRow("F24 has no scan code") << 135u << 0u << 0u;
        QTest::newRow("unknown map type") << 65u << 7u << 0u;
    }
    void mapVirtualKey()
    {
        QFETCH(quint32, code);
        QFETCH(quint32, type);
        QFETCH(quint32, expected);
        QCOMPARE(Platform::instance().keySynth().mapVirtualKey(code, type), expected);
    }
};

QTEST_GUILESS_MAIN(TstX11KeySynth)
#include "tst_x11keysynth.moc"
