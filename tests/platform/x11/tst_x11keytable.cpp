// The one table between virtual keys and X keysyms, both ways.
#include "core/key/virtualkeys.h"
#include "platform/x11/x11keytable.h"

#include <QTest>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

// Checks the table by direct calls without opening a display, so it needs no X server.
class TstX11KeyTable : public QObject {
    Q_OBJECT
private slots:
    void toKeysym_data()
    {
        QTest::addColumn<quint32>("vk");
        // KeySym is an unsigned long, whose width depends on the platform. The rows cast to
        // quint64 because the type of a column, its data and its QFETCH must agree exactly.
        QTest::addColumn<quint64>("keysym");
        // Letters map to the lower-case keysym, the one their key gives without Shift: virtual key
        // 65 becomes XK_a, not XK_A.
        QTest::newRow("A") << 65u << quint64(XK_a);
        QTest::newRow("5") << 53u << quint64(XK_5);
        QTest::newRow("generic Ctrl presses the left one") << 17u << quint64(XK_Control_L);
        QTest::newRow("generic Shift") << 16u << quint64(XK_Shift_L);
        QTest::newRow("generic Alt") << 18u << quint64(XK_Alt_L);
        QTest::newRow("right Alt") << 165u << quint64(XK_Alt_R);
        QTest::newRow("Backspace") << 8u << quint64(XK_BackSpace);
        QTest::newRow("Return") << 13u << quint64(XK_Return);
        QTest::newRow("keypad add") << 107u << quint64(XK_KP_Add);
        QTest::newRow("F1") << 112u << quint64(XK_F1);
        QTest::newRow("F24") << 135u << quint64(XK_F24);
        QTest::newRow("print screen") << 44u << quint64(XK_Print);
        QTest::newRow("Windows key") << 91u << quint64(XK_Super_L);
        // 0 is the answer for "no keysym", both for the empty virtual key and for a number the
        // table does not hold.
        QTest::newRow("none for 0") << 0u << quint64(0);
        QTest::newRow("none for 255") << 255u << quint64(0);
    }
    void toKeysym()
    {
        QFETCH(quint32, vk);
        QFETCH(quint64, keysym);
        QCOMPARE(quint64(X11KeyTable::keysymFor(vk)), keysym);
    }

    void everyKeyOfTheQtTableHasAKeysym()
    {
        // Printable keys, then Qt's special keys (Escape to the F keys and beyond).
        QVector<int> keys;
        // Walks whole ranges of Qt key values instead of a list, so a key added to
        // qtKeyToVirtualKey() within them is checked here without a change to the loops.
        for (int key = 0x20; key < 0x7f; ++key)
            keys.append(key);
        for (int key = 0x01000000; key < 0x01000100; ++key)
            keys.append(key);
        int mapped = 0;
        for (int key : keys) {
            const int vk = qtKeyToVirtualKey(key);
            // Most values in the ranges name no key of the Qt table and give 0; they are neither
            // checked nor counted.
            if (!vk)
                continue;
            ++mapped;
            QVERIFY2(X11KeyTable::keysymFor(quint32(vk)) != 0, qPrintable(QString::number(vk)));
        }
        // Space, five signs, digits, letters, 19 editing and moving keys, F1 to F24.
        QCOMPARE(mapped, 1 + 5 + 10 + 26 + 19 + 24);
    }

    // This direction is not a plain inverse of toKeysym: generic Alt, 18, becomes XK_Alt_L, but
    // XK_Alt_L comes back as the sided 164. Several keysyms may also share one virtual key, as
    // XK_a and XK_A do with 65.
    void toVirtualKey_data()
    {
        QTest::addColumn<quint64>("keysym");
        QTest::addColumn<quint32>("vk");
        QTest::newRow("a") << quint64(XK_a) << 65u;
        QTest::newRow("A (Shift or Caps Lock)") << quint64(XK_A) << 65u;
        QTest::newRow("left Alt as a hook reports it") << quint64(XK_Alt_L) << 164u;
        QTest::newRow("right Alt") << quint64(XK_Alt_R) << 165u;
        QTest::newRow("AltGr") << quint64(XK_ISO_Level3_Shift) << 165u;
        QTest::newRow("left Ctrl") << quint64(XK_Control_L) << 162u;
        QTest::newRow("Shift+Tab") << quint64(XK_ISO_Left_Tab) << 9u;
        // The same physical key yields two keysyms depending on Num Lock, and each has its own
        // virtual key: 103 for the digit, 36 for Home.
        QTest::newRow("keypad 7 with Num Lock") << quint64(XK_KP_7) << 103u;
        QTest::newRow("keypad Home without") << quint64(XK_KP_Home) << 36u;
        QTest::newRow("F20") << quint64(XK_F20) << 131u;
        QTest::newRow("print screen") << quint64(XK_Print) << 44u;
        QTest::newRow("volume up") << quint64(XF86XK_AudioRaiseVolume) << 175u;
        QTest::newRow("a keysym no key names") << quint64(XF86XK_Launch8) << 0u;
    }
    void toVirtualKey()
    {
        QFETCH(quint64, keysym);
        QFETCH(quint32, vk);
        QCOMPARE(X11KeyTable::virtualKeyFor(keysym), vk);
    }

    // In these rows the keycode is the virtual key plus 67: F13 is 124 and 191, F24 is 135 and
    // 202. X keycodes lie 8 above the kernel's key numbers.
    void mouseKeysByKernelKeycode_data()
    {
        QTest::addColumn<quint32>("vk");
        QTest::addColumn<quint32>("keycode");
        QTest::newRow("F13") << 124u << 191u;
        QTest::newRow("F17") << 128u << 195u;
        QTest::newRow("F18") << 129u << 196u;
        QTest::newRow("F19") << 130u << 197u;
        QTest::newRow("F20") << 131u << 198u;
        QTest::newRow("F24") << 135u << 202u;
    }
    // Each row is checked in both directions, so the two functions cannot drift apart for these
    // keys.
    void mouseKeysByKernelKeycode()
    {
        QFETCH(quint32, vk);
        QFETCH(quint32, keycode);
        QCOMPARE(X11KeyTable::kernelKeycodeForFunctionKey(vk), keycode);
        QCOMPARE(X11KeyTable::functionKeyForKernelKeycode(keycode), vk);
    }

    // The values just outside both ends: 123 and 136 surround the virtual keys 124 to 135, and 190
    // and 203 are what the same offset of 67 would make of them. A range check off by one fails
    // here.
    void outsideF13ToF24NoKernelKeycode()
    {
        QCOMPARE(X11KeyTable::kernelKeycodeForFunctionKey(123), 0u);
        QCOMPARE(X11KeyTable::kernelKeycodeForFunctionKey(136), 0u);
        QCOMPARE(X11KeyTable::functionKeyForKernelKeycode(190), 0u);
        QCOMPARE(X11KeyTable::functionKeyForKernelKeycode(203), 0u);
    }
};

QTEST_GUILESS_MAIN(TstX11KeyTable)
#include "tst_x11keytable.moc"
