// Dictation into a separate program over the real X11 clipboard: the queue,
// its worker and the clipboard port run as in the program. The keys reach the
// target either as real X11 key events (the platform's key synthesis, or a
// test-only XTest stand-in while the program has none) or through the
// target's command channel, which leaves the X keyboard out.
#include "business/qvtypinghelper.h"
#include "business/typingtaskqueue.h"
#include "platform/linux/qtclipboardport.h"
#include "platform/nullplatform.h"
#include "platform/platform.h"
#include "targetkeysynth.h"
#include "targetprocess.h"
#include "testenv.h"
#include "xteststrokes.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QtTest>

namespace {
bool isSubsequence(const QStringList& wanted, const QStringList& seen)
{
    int at = 0;
    for (const QString& s : seen)
        if (at < wanted.size() && s == wanted.at(at))
            ++at;
    return at == wanted.size();
}
}

class TstTypingEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void dictation_data();
    void dictation();
};

void TstTypingEndToEnd::dictation_data()
{
    QTest::addColumn<bool>("realKeys");
    QTest::addColumn<int>("pasteDelayMs");
    QTest::newRow("X11 keys, prompt target") << true << 0;
    // The target fetches each paste late; the next text must wait for it.
    QTest::newRow("X11 keys, slow target") << true << 300;
    QTest::newRow("command channel, prompt target") << false << 0;
    QTest::newRow("command channel, slow target") << false << 300;
}

void TstTypingEndToEnd::dictation()
{
    QFETCH(bool, realKeys);
    QFETCH(int, pasteDelayMs);
    TestEnv env;
    TargetProcess target;
    QVERIFY(target.start({QStringLiteral("--paste-delay-ms"), QString::number(pasteDelayMs)}));
    QVERIFY(target.waitReady());

    Platform::instance().setClipboard(std::make_unique<QtClipboardPort>());
    if (realKeys) {
        Platform::instance().installDefaults();
        if (dynamic_cast<NullKeySynth*>(&Platform::instance().keySynth())) {
            auto stand_in = std::make_unique<XTestStrokes>();
            QVERIFY(stand_in->isOpen());
            Platform::instance().setKeySynth(std::move(stand_in));
        }
    } else {
        Platform::instance().setKeySynth(std::make_unique<TargetKeySynth>(&target));
    }
    Platform::instance().clipboard().setText(QStringLiteral("user's own clipboard"));

    TypingTaskQueue queue;
    // Far beyond the test's patience: only a fetch seen across processes lets
    // the next paste go.
    queue.setFetchWaitLimit(600000);
    int finishes = 0;
    connect(&queue, &TypingTaskQueue::onFinish, this, [&] { ++finishes; });

    const QStringList updates = {
        QStringLiteral("hello wor"), QStringLiteral("hello world"),
        QString::fromUtf8("hello wordy 你好"),
        QString::fromUtf8("hello wordy 你好 \xF0\x9F\x98\x80 && more"),
        // The emoji differ in their second UTF-16 unit only: the edit deletes
        // the old one whole, and no Backspace too many eats the space before it.
        QString::fromUtf8("hello wordy 你好 \xF0\x9F\x98\x83 && more.")};
    QString typed;
    QString lastPasted;
    for (const QString& update : updates) {
        const TypingEdit edit = qvTypingHelper::instance()->typingEdit(typed, update);
        if (edit.deleteCount > 0)
            queue.addTask(Task{Task::Backspace, QString(), edit.deleteCount});
        if (!edit.insertText.isEmpty()) {
            queue.addTask(Task{Task::Paste, edit.insertText, 0});
            lastPasted = edit.insertText;
        }
        typed = update;
    }
    queue.addTask(Task{Task::Finish, QString(), 0});

    QTRY_COMPARE_WITH_TIMEOUT(finishes, 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(target.text(), updates.last(), 10000);
    QVERIFY2(isSubsequence(updates, target.texts()), qPrintable(target.texts().join(" | ")));
    // The clipboard keeps the last pasted text, for any program that asks.
    QCOMPARE(TargetProcess::readClipboardElsewhere(), lastPasted);
    queue.shutdown();
}

QTEST_MAIN(TstTypingEndToEnd)
#include "tst_typinge2e.moc"
