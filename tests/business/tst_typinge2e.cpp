// Dictation into a separate program over the real X11 clipboard: the queue,
// its worker and the clipboard port run as in the program. The program is a
// Qt line edit, which pastes at once on Ctrl+V, or a GTK entry, which asks
// for the text and goes on handling keys until it arrives (as most Linux
// desktop programs and browsers do). The keys reach the
// target either as real X11 key events (the platform's key synthesis) or
// through the target's command channel, which leaves the X keyboard out.
// With real keys the voice key can be held as the user holds it: the mouse's
// F19 keycode grabbed as the program's hot key and pressed through XTest.
#include "business/qvtypinghelper.h"
#include "business/typingtaskqueue.h"
#include "global_listen/myglobalshortcut.h"
#include "platform/linux/qtclipboardport.h"
#include "platform/platform.h"
#include "platform/x11/x11hotkeyservice.h"
#include "platform/x11/x11keysynth.h"
#include "targetkeysynth.h"
#include "targetprocess.h"
#include "testenv.h"
#include "xtestdriver.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QtTest>

#include <X11/Xlib.h>

namespace {
// The kernel's F19, the keycode the mouse's voice key arrives on.
constexpr int kVoiceKeycode = 197;

// Every keycode the server has down now.
QVector<int> keysDown(Display* display)
{
    char bits[32] = {};
    XQueryKeymap(display, bits);
    QVector<int> down;
    for (int code = 0; code < 256; ++code)
        if (bits[code / 8] & (1 << (code % 8)))
            down.append(code);
    return down;
}

// The voice key pressed for as long as it lives, so a failing case never
// leaves it down for the next.
class HeldKey {
public:
    HeldKey(XTestDriver& driver, int keycode) : m_driver(driver), m_keycode(keycode)
    {
        m_driver.key(m_keycode, true);
    }
    ~HeldKey() { release(); }
    void release()
    {
        if (m_down)
            m_driver.key(m_keycode, false);
        m_down = false;
    }

private:
    XTestDriver& m_driver;
    int m_keycode;
    bool m_down = true;
};

bool isSubsequence(const QStringList& wanted, const QStringList& seen)
{
    int at = 0;
    for (const QString& s : seen)
        if (at < wanted.size() && s == wanted.at(at))
            ++at;
    return at == wanted.size();
}
}

Q_DECLARE_METATYPE(TargetProcess::Kind)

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
    QTest::addColumn<TargetProcess::Kind>("kind");
    QTest::addColumn<bool>("realKeys");
    QTest::addColumn<bool>("voiceKeyHeld");
    QTest::addColumn<int>("pasteDelayMs");
    const struct {
        TargetProcess::Kind kind;
        const char* name;
    } kinds[] = {{TargetProcess::QtLineEdit, "Qt line edit"}, {TargetProcess::GtkEntry, "GTK entry"}};
    for (const auto& k : kinds) {
        QTest::addRow("%s, X11 keys, prompt", k.name) << k.kind << true << false << 0;
        QTest::addRow("%s, X11 keys, voice key held, prompt", k.name) << k.kind << true << true << 0;
        // The target is busy when the Ctrl+V arrives: it fetches the text
        // late, and neither the next text nor the next keys may overtake it.
        QTest::addRow("%s, X11 keys, voice key held, busy 130 ms", k.name) << k.kind << true << true << 130;
        QTest::addRow("%s, X11 keys, voice key held, busy 300 ms", k.name) << k.kind << true << true << 300;
        QTest::addRow("%s, command channel, prompt", k.name) << k.kind << false << false << 0;
        QTest::addRow("%s, command channel, busy 300 ms", k.name) << k.kind << false << false << 300;
    }
}

void TstTypingEndToEnd::dictation()
{
    QFETCH(TargetProcess::Kind, kind);
    QFETCH(bool, realKeys);
    QFETCH(bool, voiceKeyHeld);
    QFETCH(int, pasteDelayMs);
    TestEnv env;
    XTestDriver user;
    QVERIFY(user.isValid());
    TargetProcess target(kind);
    QVERIFY(target.start({QStringLiteral("--paste-delay-ms"), QString::number(pasteDelayMs)}));
    QVERIFY(target.waitReady());

    Platform::instance().setClipboard(std::make_unique<QtClipboardPort>());
    if (realKeys) {
        auto keySynth = X11KeySynth::create();
        QVERIFY(keySynth);
        Platform::instance().setKeySynth(std::move(keySynth));
    } else {
        Platform::instance().setKeySynth(std::make_unique<TargetKeySynth>(&target));
    }
    Platform::instance().clipboard().setText(QStringLiteral("user's own clipboard"));

    // The voice key, as the mouse's hot key; held until the typing is done.
    std::unique_ptr<MyGlobalShortCut> voiceKey;
    std::unique_ptr<QSignalSpy> activations, releases;
    std::unique_ptr<HeldKey> held;
    if (voiceKeyHeld) {
        auto hotKeys = X11HotKeyService::create();
        QVERIFY(hotKeys);
        Platform::instance().setHotKeys(std::move(hotKeys));
        voiceKey = std::make_unique<MyGlobalShortCut>(QStringLiteral("F19"));
        QVERIFY(voiceKey->isRegistered());
        activations = std::make_unique<QSignalSpy>(voiceKey.get(), &MyGlobalShortCut::activated);
        releases = std::make_unique<QSignalSpy>(&Platform::instance().hotKeys(), &HotKeyService::released);
        XAutoRepeatOn(user.display());
        user.sync();
        held = std::make_unique<HeldKey>(user, kVoiceKeycode);
        // The press and its autorepeats reach the program: the grab is live
        // and the key is held as a user holds it.
        QTRY_VERIFY_WITH_TIMEOUT(activations->count() >= 3, 10000);
    }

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
    const int activationsBeforeTyping = activations ? int(activations->count()) : 0;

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
    // The voice key went on repeating while the program typed, though every
    // typed key ends the server's repeat of the key held before it: a key
    // that stops repeating counts as released a second later.
    if (voiceKeyHeld)
        QVERIFY(activations->count() > activationsBeforeTyping);
    QTRY_COMPARE_WITH_TIMEOUT(target.text(), updates.last(), 10000);
    QVERIFY2(isSubsequence(updates, target.texts()), qPrintable(target.texts().join(" | ")));
    // The clipboard keeps the last pasted text, for any program that asks.
    QCOMPARE(TargetProcess::readClipboardElsewhere(), lastPasted);
    queue.shutdown();

    // No Ctrl, V or Backspace stays down; only the user's own key may be.
    const QVector<int> heldKeys = voiceKeyHeld ? QVector<int>{kVoiceKeycode} : QVector<int>{};
    QCOMPARE(keysDown(user.display()), heldKeys);
    if (voiceKeyHeld) {
        held->release();
        QTRY_COMPARE_WITH_TIMEOUT(releases->count(), 1, 10000);
        QCOMPARE(keysDown(user.display()), QVector<int>{});
        // Neither the typing nor the release added text.
        QCOMPARE(target.text(), updates.last());
    }
}

QTEST_MAIN(TstTypingEndToEnd)
#include "tst_typinge2e.moc"
