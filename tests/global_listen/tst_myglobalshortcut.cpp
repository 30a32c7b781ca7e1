// MyGlobalShortCut against the fake hot-key service: what it registers, and
// which hot-key events it answers.
#include "fakes/fakeplatform.h"
#include "global_listen/myglobalshortcut.h"
#include "platform/platform.h"
#include "testenv.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class TstMyGlobalShortCut : public QObject {
    Q_OBJECT
    TestEnv m_env;
    // Borrowed: init() hands the fake to Platform, so this pointer is only for use between init()
    // and cleanup().
    FakeHotKeyService* m_hotKeys = nullptr;

private slots:
    void init()
    {
        auto hotKeys = std::make_unique<FakeHotKeyService>();
        // Taken before the move below, which leaves the unique_ptr null.
        m_hotKeys = hotKeys.get();
        Platform::instance().setHotKeys(std::move(hotKeys));
    }
    void cleanup() { Platform::instance().shutdown(); }

    void registers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("vk");
        QTest::addColumn<quint32>("mods");
        QTest::addColumn<int>("id");
        QTest::newRow("F19") << "F19" << 130u << 0u << 130;
        QTest::newRow("F18") << "F18" << 129u << 0u << 129;
        QTest::newRow("F17") << "F17" << 128u << 0u << 128;
        // The expected id is the key code XOR the modifier bits, here 88 ^ 1 = 89. The lower-case
        // x still gives 88, the code of upper-case X. Without modifiers, as for F19, the id equals
        // the key code.
        QTest::newRow("Alt+x") << "Alt+x" << 88u << 1u << 89;
        // Both modifiers share one value, 6, so the id is 131 ^ 6 = 133.
        QTest::newRow("Ctrl+Shift+F20") << "Ctrl+Shift+F20" << 131u << 6u << (131 ^ 6);
        QTest::newRow("Meta+A") << "Meta+A" << 65u << 8u << (65 ^ 8);
    }
    void registers()
    {
        QFETCH(QString, text);
        QFETCH(quint32, vk);
        QFETCH(quint32, mods);
        QFETCH(int, id);
        MyGlobalShortCut shortcut(text);
        QVERIFY(shortcut.isRegistered());
        QCOMPARE(shortcut.hotKeyId(), id);
        // Checked first, as value() gives a default entry for an absent id.
        QCOMPARE(m_hotKeys->grabs.count(id), 1);
        QCOMPARE(m_hotKeys->grabs.value(id).key, vk);
        QCOMPARE(m_hotKeys->grabs.value(id).modifiers, mods);
        QCOMPARE(m_hotKeys->grabs.value(id).raw, false);
    }

    void answersOnlyItsOwnId()
    {
        MyGlobalShortCut altX(QStringLiteral("Alt+x"));
        MyGlobalShortCut f19(QStringLiteral("F19"));
        QSignalSpy altXSpy(&altX, &MyGlobalShortCut::activated);
        QSignalSpy f19Spy(&f19, &MyGlobalShortCut::activated);
        m_hotKeys->press(89);
        m_hotKeys->press(89); // a held key repeats
        m_hotKeys->press(88); // X without Alt: nobody's
        QCOMPARE(altXSpy.count(), 2);
        QCOMPARE(f19Spy.count(), 0);
        m_hotKeys->press(130);
        QCOMPARE(f19Spy.count(), 1);
    }

    void refusedKeyIsTriedOnceMoreAndReportsNotRegistered()
    {
        // Set before the shortcut exists, because its constructor already registers.
        m_hotKeys->refuse = true;
        MyGlobalShortCut shortcut(QStringLiteral("Alt+x"));
        QVERIFY(!shortcut.isRegistered());
        QCOMPARE(m_hotKeys->registerCalls, 2);
    }

    void unknownKeyIsNotRegistered()
    {
        MyGlobalShortCut shortcut(QStringLiteral("Ctrl+;"));
        QVERIFY(!shortcut.isRegistered());
        // The valid Ctrl part alone must not lead to a grab.
        QVERIFY(m_hotKeys->grabs.isEmpty());
    }

    void unregisteringAKeyNotRegisteredFails()
    {
        MyGlobalShortCut shortcut(QStringLiteral("F18"));
        QVERIFY(shortcut.isRegistered());
        QVERIFY(shortcut.unregisterHotKey());
        QVERIFY(m_hotKeys->grabs.isEmpty());
        // Nothing is registered under its id any more.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^unregisterHotKey id 129 failed")));
        // The warning announced above is part of the check: QTest fails a test whose expected
        // message does not come.
        QVERIFY(!shortcut.unregisterHotKey());
    }

    void destructionUnregisters()
    {
        // On the heap, so that the destructor runs at the delete and the fake can be inspected
        // afterwards. F20 has no modifiers, so its id is 131, the number in the expected log line.
        auto* shortcut = new MyGlobalShortCut(QStringLiteral("F20"));
        QCOMPARE(m_hotKeys->grabs.size(), 1);
        QTest::ignoreMessage(QtDebugMsg, "MyGlobalShortCut destructed.");
        QTest::ignoreMessage(QtDebugMsg, "unregisterHotKey id 131");
        delete shortcut;
        QVERIFY(m_hotKeys->grabs.isEmpty());
    }
};

// A QCoreApplication is enough, since the fake stands in for the system's hot keys.
QTEST_GUILESS_MAIN(TstMyGlobalShortCut)
#include "tst_myglobalshortcut.moc"
