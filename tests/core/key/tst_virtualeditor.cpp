// The test kit's virtual editor and the fakes' records, which the typing and
// control-centre tests rely on: a wrong editor would hide typing faults.
#include "core/key/keysimulation.h"
#include "fakes/fakeplatform.h"
#include "fakes/virtualeditor.h"
#include "platform/platform.h"
#include "testenv.h"

#include <QTest>
#include <QThread>

// Sends keys through the real helpers into a fake synth and checks the text that a virtual editor
// builds from them and from the fake clipboard. The editor tests create their editor on the same
// two fakes that init() gave the platform, and do so before sending keys. The last two tests use
// no editor and look at the fakes' own records instead: times, restore marks and delivered counts.
class TstVirtualEditor : public QObject {
    Q_OBJECT
    TestEnv m_env;
    FakeKeySynth* m_synth = nullptr;
    FakeClipboard* m_clipboard = nullptr;

    // The clipboard is filled first, since the paste takes what it holds. The four transitions go
    // out one by one, unlike shortcut(), which sends them as one batch, so the editor has to
    // follow both forms.
    void paste(const QString& text)
    {
        m_clipboard->setText(text);
        keyDown(VirtualKey::Control);
        keyDown('V');
        keyUp('V');
        keyUp(VirtualKey::Control);
    }
    void press(int vk, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            keyDown(vk);
            keyUp(vk);
        }
    }

private slots:
    void init()
    {
        auto synth = std::make_unique<FakeKeySynth>();
        auto clipboard = std::make_unique<FakeClipboard>();
        m_synth = synth.get();
        m_clipboard = clipboard.get();
        Platform::instance().setKeySynth(std::move(synth));
        Platform::instance().setClipboard(std::move(clipboard));
    }
    void cleanup()
    {
        // The clock test installs a lambda that refers to a local variable, so it must be dropped
        // here, even after a failed check, before anything asks for the time again.
        FakeClock::set({});
        Platform::instance().shutdown();
    }

    void pastesAndCorrections()
    {
        VirtualEditor editor(*m_synth, *m_clipboard);
        paste(QStringLiteral("Hello wrld"));
        // Four steps back turn "Hello wrld" into "Hello ", ready for the corrected word.
        press(VirtualKey::Back, 4);
        paste(QStringLiteral("world"));
        press(VirtualKey::Return);
        // The clipboard still holds "world", so this third paste repeats it after the line break.
        shortcut(QKeySequence(QStringLiteral("Ctrl+V")));
        QCOMPARE(editor.text(), QStringLiteral("Hello world\nworld"));
        QCOMPARE(editor.pasteCount(), 3);
    }

    void backspaceDeletesOneCodePoint()
    {
        VirtualEditor editor(*m_synth, *m_clipboard);
        // The last character takes two UTF-16 units in a QString. One backspace must remove both,
        // or half a surrogate pair would be left behind.
        editor.setText(QStringLiteral("a\u00e9") + QString::fromUcs4(U"\U0001F600"));
        press(VirtualKey::Back);
        QCOMPARE(editor.text(), QStringLiteral("a\u00e9"));
        press(VirtualKey::Back, 3); // one more than there is
        QCOMPARE(editor.text(), QString());
    }

    void keysTypeThemselvesButNotWithCtrl()
    {
        VirtualEditor editor(*m_synth, *m_clipboard);
        press('H');
        shortcut(QKeySequence(QStringLiteral("Shift+I")));
        press(VirtualKey::Space);
        press('2');
        shortcut(QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(editor.text(), QStringLiteral("hI 2"));
    }

    void typingFromAWorkerThread()
    {
        VirtualEditor editor(*m_synth, *m_clipboard);
        m_clipboard->setText(QStringLiteral("xy"));
        QThread* worker = QThread::create([] {
            for (int i = 0; i < 50; ++i)
                shortcut(QKeySequence(QStringLiteral("Ctrl+V")));
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        QCOMPARE(editor.text(), QStringLiteral("xy").repeated(50));
    }

    void recordsCarryTheClockTime()
    {
        // Time moves only when the test changes this variable, so the expected stamps are exact:
        // 1000 for the first key and 1000 + 80 for the release and the clipboard restore.
        qint64 now = 1000;
        FakeClock::set([&] { return now; });
        m_clipboard->setText(QStringLiteral("a"));
        keyDown(VirtualKey::Control);
        now += 80;
        keyUp(VirtualKey::Control);
        m_clipboard->restore({});
        const QVector<FakeKeySynth::Batch> batches = m_synth->batches();
        QCOMPARE(batches.size(), 2);
        QCOMPARE(batches.at(0).atMs, 1000);
        QCOMPARE(batches.at(1).atMs, 1080);
        QCOMPARE(batches.at(1).strokes, (QVector<KeyStroke>{{17, false}}));
        QCOMPARE(m_clipboard->changes.size(), 2);
        QCOMPARE(m_clipboard->changes.at(0).text, QStringLiteral("a"));
        QCOMPARE(m_clipboard->changes.at(1).atMs, 1080);
        QVERIFY(m_clipboard->changes.at(1).restore);
    }

    void cutShortBatchIsRecordedAsAnswered()
    {
        m_synth->failAfter = 1;
        shortcut(QKeySequence(QStringLiteral("Ctrl+V")));
        // The batch keeps all four strokes asked for, Ctrl and V down and up, and notes that one
        // was delivered; sent() holds only that one.
        QCOMPARE(m_synth->batches().at(0).strokes.size(), 4);
        QCOMPARE(m_synth->batches().at(0).delivered, 1);
        QCOMPARE(m_synth->sent().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstVirtualEditor)
#include "tst_virtualeditor.moc"
