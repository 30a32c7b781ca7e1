// Key simulation against the fake KeySynth: what each helper asks the
// platform to send.
#include "core/key/keysimulation.h"
#include "fakes/fakeplatform.h"
#include "platform/platform.h"
#include "testenv.h"

#include <QTest>
#include <QThread>

// Swaps a recording synth into the platform singleton, calls the key helpers and compares the
// strokes it recorded with lists written out by hand. A fresh fake is installed before each test
// function and each data row, so no strokes carry over from one case to the next. The two lookup
// tables, for extended keys and for Qt key codes, are checked by return value alone and never read
// the fake. The metatype declaration lets a stroke list be stored as a test data column.
Q_DECLARE_METATYPE(QVector<KeyStroke>)

namespace {
KeyStroke dn(quint16 vk) { return {vk, true}; }
KeyStroke up(quint16 vk) { return {vk, false}; }
}

class TstKeySimulation : public QObject {
    Q_OBJECT
    TestEnv m_env;
    // Not owned: init() moves the fake into the platform, so use this only between init() and
    // cleanup().
    FakeKeySynth* m_synth = nullptr;

private slots:
    void init()
    {
        auto synth = std::make_unique<FakeKeySynth>();
        // Taken before the move, which leaves the local unique_ptr null.
        m_synth = synth.get();
        Platform::instance().setKeySynth(std::move(synth));
    }
    void cleanup() { Platform::instance().shutdown(); }

    // Each row lists the whole batch in order: modifiers down, main key down and up, then the
    // modifiers up in reverse.
    void shortcutSendsOneBatch_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QVector<KeyStroke>>("expected");
        QTest::newRow("Ctrl+Shift+S") << "Ctrl+Shift+S"
            << QVector<KeyStroke>{dn(17), dn(16), dn(83), up(83), up(16), up(17)};
        // Modifiers are gathered from both chords, so 17 goes down twice and must come up twice.
        // The main key is that of the last chord, 67 for C; K is not sent at all.
        QTest::newRow("chord: Ctrl twice, main key C") << "Ctrl+K, Ctrl+C"
            << QVector<KeyStroke>{dn(17), dn(17), dn(67), up(67), up(17), up(17)};
        // The order in the text does not matter: Meta is written first here but goes down last, as
        // 91 after 17, 18 and 16.
        QTest::newRow("modifier order Ctrl, Alt, Shift, Meta") << "Meta+Shift+Alt+Ctrl+F5"
            << QVector<KeyStroke>{dn(17), dn(18), dn(16), dn(91), dn(116), up(116), up(91), up(16), up(18), up(17)};
        QTest::newRow("plain key") << "Return" << QVector<KeyStroke>{dn(13), up(13)};
        // The semicolon has no entry in the key table, so code 0 is pressed and released inside
        // the held Ctrl rather than the batch being dropped.
        QTest::newRow("unmapped main key goes as 0") << "Ctrl+;"
            << QVector<KeyStroke>{dn(17), dn(0), up(0), up(17)};
        QTest::newRow("empty sequence") << "" << QVector<KeyStroke>{};
    }
    void shortcutSendsOneBatch()
    {
        QFETCH(QString, sequence);
        QFETCH(QVector<KeyStroke>, expected);
        // The empty list also marks the row that must warn. The expectation has to be set before
        // the call, and the test fails if the message never comes.
        if (expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, "未找到有效的主键");
        shortcut(QKeySequence(sequence));
        QCOMPARE(m_synth->sent(), expected);
    }

    void cutShortBatchIsLogged()
    {
        // The full batch is three presses and three releases; the fake accepts two of the six, and
        // the warning must give both counts.
        m_synth->failAfter = 2;
        QTest::ignoreMessage(QtWarningMsg, "shortcut sent 2 of 6 key transitions");
        shortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    }

    void keyDownAndUpSendOneTransition()
    {
        QVERIFY(keyDown(17));
        // The second argument leaves no trace in the record: the stroke must equal a plain release
        // of 86.
        QVERIFY(keyUp(86, 47));
        QCOMPARE(m_synth->sent(), (QVector<KeyStroke>{dn(17), up(86)}));
    }

    // Two threads send through the same synth at once. Their strokes may interleave in any order,
    // so only the total is checked: 100 downs and 100 ups from the worker plus 100 downs from here
    // make 300.
    void keysFromAWorkerThread()
    {
        QThread* worker = QThread::create([] {
            for (int i = 0; i < 100; ++i) {
                keyDown(17);
                keyUp(17);
            }
        });
        worker->start();
        for (int i = 0; i < 100; ++i)
            keyDown(65);
        // The worker must have finished before it is deleted and before the record is counted.
        QVERIFY(worker->wait(10000));
        delete worker;
        QCOMPARE(m_synth->sent().size(), 300);
    }

    void extendedKeys_data()
    {
        QTest::addColumn<int>("vk");
        QTest::addColumn<bool>("extended");
        for (int vk : {16, 17, 18, 20, 144, 145, 160, 161, 162, 163, 164, 165})
            QTest::addRow("%d", vk) << vk << true;
        // Mostly the neighbours of the extended codes, to catch a range that is one too wide: 15
        // and 19 around 16 to 18, 143 and 146 around 144 and 145, 159 and 166 around 160 to 165.
        for (int vk : {0, 15, 19, 86, 91, 143, 146, 159, 166})
            QTest::addRow("%d", vk) << vk << false;
    }
    void extendedKeys()
    {
        QFETCH(int, vk);
        QFETCH(bool, extended);
        QCOMPARE(isExtendedKey(vk), extended);
    }

    void qtKeyTable_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("vk");
        QTest::newRow("F1") << int(Qt::Key_F1) << 112;
        // Function keys run on from F1 at 112, so F17 is 112 + 16 = 128.
        QTest::newRow("F17") << int(Qt::Key_F17) << 128;
        QTest::newRow("F20") << int(Qt::Key_F20) << 131;
        QTest::newRow("F24") << int(Qt::Key_F24) << 135;
        QTest::newRow("A") << int(Qt::Key_A) << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << 90;
        QTest::newRow("0") << int(Qt::Key_0) << 48;
        QTest::newRow("9") << int(Qt::Key_9) << 57;
        // Modifier bits may be combined with the key code; they must not spoil the lookup.
        QTest::newRow("X with Alt bit") << (int(Qt::Key_X) | int(Qt::AltModifier)) << 88;
        QTest::newRow("keypad plus") << (int(Qt::Key_Plus) | int(Qt::KeypadModifier)) << 107;
        QTest::newRow("space") << int(Qt::Key_Space) << 32;
        // The punctuation rows expect the numeric keypad's virtual key codes, not those of the
        // main keyboard.
        QTest::newRow("asterisk") << int(Qt::Key_Asterisk) << 106;
        QTest::newRow("comma") << int(Qt::Key_Comma) << 108;
        QTest::newRow("minus") << int(Qt::Key_Minus) << 109;
        QTest::newRow("slash") << int(Qt::Key_Slash) << 111;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 27;
        QTest::newRow("backtab") << int(Qt::Key_Backtab) << 9;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 8;
        QTest::newRow("enter") << int(Qt::Key_Enter) << 13;
        QTest::newRow("insert") << int(Qt::Key_Insert) << 45;
        QTest::newRow("delete") << int(Qt::Key_Delete) << 46;
        QTest::newRow("pause") << int(Qt::Key_Pause) << 19;
        QTest::newRow("print") << int(Qt::Key_Print) << 42;
        QTest::newRow("clear") << int(Qt::Key_Clear) << 12;
        QTest::newRow("home") << int(Qt::Key_Home) << 36;
        QTest::newRow("end") << int(Qt::Key_End) << 35;
        QTest::newRow("left") << int(Qt::Key_Left) << 37;
        QTest::newRow("down") << int(Qt::Key_Down) << 40;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 33;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 34;
        // 0 means no mapping, and it is the value shortcut() then sends as the main key.
        QTest::newRow("F25 unmapped") << int(Qt::Key_F25) << 0;
        QTest::newRow("semicolon unmapped") << int(Qt::Key_Semicolon) << 0;
        QTest::newRow("control unmapped") << int(Qt::Key_Control) << 0;
    }
    void qtKeyTable()
    {
        QFETCH(int, qtKey);
        QFETCH(int, vk);
        QCOMPARE(qtKeyToVirtualKey(qtKey), vk);
    }
};

QTEST_GUILESS_MAIN(TstKeySimulation)
#include "tst_keysimulation.moc"
