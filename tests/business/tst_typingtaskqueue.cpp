/*
 * Runs a TypingTaskQueue against fake keys, a fake clipboard and fake pauses that write into one
 * list, so a case can compare the order of what the queue did with a list of expected strings. Rig
 * installs the fakes, builds the queue and feeds it tasks. Keys and pauses are written by the
 * queue's worker thread, while clipboard texts are set on the test's own thread, which must keep
 * running events for a paste to go through. The fetch, quit and stop cases hold the worker at a
 * known point and check what it leaves undone.
 */
#include "business/typingsleeper.h"
#include "business/typingtaskqueue.h"
#include "fakes/fakeplatform.h"
#include "testenv.h"

#include <QLoggingCategory>
#include <QSemaphore>
#include <QtTest>

// The data-driven cases carry QList<Task> columns through QVariant, so Task has to be known to the
// meta-type system.
Q_DECLARE_METATYPE(Task)

namespace {
// Keys, clipboard sets, pauses and finish signals in the order they happened.
class Timeline {
public:
    void add(const QString& entry)
    {
        // The worker and the test thread both add entries; the lock also makes the order of the
        // list one that both agree on.
        QMutexLocker lock(&m_mutex);
        m_entries << entry;
    }
    QStringList entries() const
    {
        // The copy is made under the lock, so a case can compare it while the worker goes on
        // adding.
        QMutexLocker lock(&m_mutex);
        return m_entries;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_entries;
};

QString keyName(quint16 vk)
{
    switch (vk) {
    case 0x08: return QStringLiteral("Backspace");
    case 0x11: return QStringLiteral("Ctrl");
    case 0x56: return QStringLiteral("V");
    // A key no case expects shows up as its decimal code, such as "13" for 0x0D, and so fails the
    // comparison in a readable way.
    default: return QString::number(vk);
    }
}

// Notes the strokes that get through and passes the same ones to the base class, so the timeline
// and the fake's own record agree. One batch can be cut short to play a key send that fails or is
// only half accepted.
class TimelineKeySynth : public FakeKeySynth {
public:
    explicit TimelineKeySynth(Timeline* timeline) : m_timeline(timeline) {}
    int sendKeys(const QVector<KeyStroke>& strokes) override
    {
        int count = strokes.size();
        // The counter gives its old value, so the first call is batch 0 and the default cutBatch
        // of -1 matches none. qMin keeps a cutKeep larger than the batch from reading past its
        // end.
        if (m_batches.fetchAndAddRelaxed(1) == cutBatch)
            count = qMin(count, cutKeep);
        for (int i = 0; i < count; ++i)
            m_timeline->add(keyName(strokes.at(i).virtualKey)
                            + (strokes.at(i).down ? QStringLiteral(" down") : QStringLiteral(" up")));
        // The worker gets the base class's result for the shortened list, which is how it learns
        // that strokes are missing.
        return FakeKeySynth::sendKeys(strokes.mid(0, count));
    }
    int cutBatch = -1; // this batch (counted from 0) delivers only `cutKeep` strokes
    int cutKeep = 0;

private:
    Timeline* m_timeline;
    // Counted on the thread that sends the keys; only the number matters, so relaxed order is
    // enough.
    QAtomicInt m_batches;
};

class TimelineClipboard : public FakeClipboard {
public:
    explicit TimelineClipboard(Timeline* timeline) : m_timeline(timeline) {}
    bool setPasteText(const QString& text, std::function<void()> onFetched) override
    {
        // Written before the base class acts, so the entry stands ahead of whatever the hand-over
        // sets off, such as a fetch made at once.
        m_timeline->add(QStringLiteral("clipboard ") + text);
        return FakeClipboard::setPasteText(text, std::move(onFetched));
    }

private:
    Timeline* m_timeline;
};

// Records each pause; the first one can be held until the test lets it go.
class TimelineSleeper : public TypingSleeper {
public:
    explicit TimelineSleeper(Timeline* timeline) : m_timeline(timeline) {}
    void sleep(int ms) override
    {
        // No time passes here: the pause is only written down, so the cases run fast and still
        // check the exact length asked for.
        m_timeline->add(QStringLiteral("sleep %1").arg(ms));
        // The exchange returns 0 just once, so only the first pause blocks. With holdFirst off the
        // flag is not touched at all.
        if (holdFirst && !m_held.fetchAndStoreRelaxed(1)) {
            // Tell the test first, then block; the other way round waitUntilHolding() would run
            // into its time limit.
            m_holding.release();
            m_release.acquire();
        }
    }
    // Gives up after five seconds with false, so a worker that never pauses fails the case instead
    // of hanging it.
    bool waitUntilHolding() { return m_holding.tryAcquire(1, 5000); }
    // The permit is kept if it comes before the worker asks for it, so the two threads need no
    // further agreement.
    void letGo() { m_release.release(); }
    // Set this before adding the first task, since the worker reads it without a lock.
    bool holdFirst = false;

private:
    Timeline* m_timeline;
    QAtomicInt m_held;
    QSemaphore m_holding;
    QSemaphore m_release;
};

// The queue with its fakes. The raw pointers let a case steer fakes that are owned elsewhere: keys
// and clipboard by the Platform, the sleeper by the queue. The sleeper pointer is therefore good
// only as long as the queue lives.
struct Rig {
    Rig()
    {
        auto keySynth = std::make_unique<TimelineKeySynth>(&timeline);
        keys = keySynth.get();
        Platform::instance().setKeySynth(std::move(keySynth));
        auto board = std::make_unique<TimelineClipboard>(&timeline);
        clipboard = board.get();
        clipboard->setText(QStringLiteral("user's own"));
        // Forget the seeded text, so that textsSet holds pastes alone while text() still gives the
        // user's own until a paste replaces it.
        clipboard->textsSet.clear();
        Platform::instance().setClipboard(std::move(board));
        auto pauses = std::make_unique<TimelineSleeper>(&timeline);
        sleeper = pauses.get();
        queue = std::make_unique<TypingTaskQueue>(std::move(pauses));
        // The direct connection writes "finish" on the emitting thread at the moment of the
        // signal. A queued one would write it whenever this thread next ran events, and its place
        // in the list would mean nothing.
        QObject::connect(queue.get(), &TypingTaskQueue::onFinish, queue.get(),
                         [this] { timeline.add(QStringLiteral("finish")); }, Qt::DirectConnection);
    }
    // The worker has to end while the timeline and the fakes it writes to are still there.
    ~Rig() { queue.reset(); }
    void add(const QList<Task>& tasks)
    {
        // The worker may start on the first task before the last one is added; the cases rely on
        // the order only.
        for (const Task& t : tasks)
            queue->addTask(t);
    }

    TestEnv env; // first: the platform fakes go when the case ends, after the worker
    Timeline timeline;
    TimelineKeySynth* keys = nullptr;
    TimelineClipboard* clipboard = nullptr;
    TimelineSleeper* sleeper = nullptr;
    std::unique_ptr<TypingTaskQueue> queue;
};

Task paste(const QString& text) { return Task{Task::Paste, text, 0}; }
Task backspace(int count) { return Task{Task::Backspace, QString(), count}; }
Task finish() { return Task{Task::Finish, QString(), 0}; }

bool startsWith(const QStringList& list, const QStringList& prefix)
{
    // mid() on a list that is still too short returns what there is, so the answer is false until
    // the whole prefix has arrived. Entries beyond the prefix are left for the case to judge.
    return list.mid(0, prefix.size()) == prefix;
}

// The pause after a task. It follows tasks of each kind, even one that sends nothing or has an
// unknown type.
const QString kAfterTask = QStringLiteral("sleep 50");

QStringList pasted(const QString& text)
{
    // Ctrl encloses V, and the 80 ms pause lies while both are down. The pause after the task is
    // not included.
    return {QStringLiteral("clipboard ") + text, "Ctrl down", "V down", "sleep 80", "V up", "Ctrl up"};
}

QStringList pressed(int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        // The short pause stands between presses, so n presses have n - 1 of them: pressed(2) is
        // down, up, 15, down, up, 80, and pressed(0) is the closing 80 alone.
        if (i > 0)
            entries << QStringLiteral("sleep 15");
        entries << QStringLiteral("Backspace down") << QStringLiteral("Backspace up");
    }
    return entries << QStringLiteral("sleep 80");
}
}

class TstTypingTaskQueue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        // Qt returns the current handler only when another is installed, so it is taken out and
        // put straight back. At this point it is the one of QTest.
        m_testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(m_testHandler);
    }
    // TestEnv puts Qt's default message handler back when it ends, which
    // would leave QTest::ignoreMessage blind in later cases.
    void init() { qInstallMessageHandler(m_testHandler); }

    void tasks_data();
    void tasks();
    void failedKeySendEndsBackspaceRun_data();
    void failedKeySendEndsBackspaceRun();
    void finishIsSignalledAfterThePastes();
    void nextPasteWaitsForTheFetch_data();
    void nextPasteWaitsForTheFetch();
    void keysWaitForTheFetch_data();
    void keysWaitForTheFetch();
    void fetchWaitIsBounded();
    void quitEndsTheFetchWait();
    void stopRunsNoFurtherTask();
    void quitAbandonsThePendingClipboardHandOver();
    void emptyQueueShutsDown();
    void tasksAfterShutdownAreDropped();
    void globalQueueIsOneChildOfTheApplication();

private:
    QtMessageHandler m_testHandler = nullptr;
};

void TstTypingTaskQueue::tasks_data()
{
    QTest::addColumn<QList<Task>>("tasks");
    QTest::addColumn<QStringList>("expected");
    // Ampersands, a character that takes two UTF-16 units and Chinese text must all reach the
    // clipboard unchanged.
    const QString awkward = QString::fromUtf8("a&&b \xF0\x9F\x98\x80 你好");

    QTest::newRow("paste") << QList<Task>{paste("hello")} << (pasted("hello") << kAfterTask);
    QTest::newRow("text pasted as it is") << QList<Task>{paste(awkward)}
                                          << (pasted(awkward) << kAfterTask);
    QTest::newRow("empty paste sends nothing") << QList<Task>{paste("")} << QStringList{kAfterTask};
    QTest::newRow("three Backspaces") << QList<Task>{backspace(3)} << (pressed(3) << kAfterTask);
    // Zero or a negative count presses nothing, but the run still ends with its closing pause.
    QTest::newRow("no Backspace") << QList<Task>{backspace(0)} << QStringList{"sleep 80", kAfterTask};
    QTest::newRow("negative count") << QList<Task>{backspace(-2)}
                                    << QStringList{"sleep 80", kAfterTask};
    QTest::newRow("unknown type") << QList<Task>{Task{7, "x", 2}} << QStringList{kAfterTask};
    QTest::newRow("finish behind two pastes")
        << QList<Task>{paste("a"), paste("b"), finish()}
        << (pasted("a") << kAfterTask << pasted("b") << kAfterTask << "finish" << kAfterTask);
    QTest::newRow("correction")
        << QList<Task>{backspace(1), paste("d")}
        << (pressed(1) << kAfterTask << pasted("d") << kAfterTask);
}

void TstTypingTaskQueue::tasks()
{
    QFETCH(QList<Task>, tasks);
    QFETCH(QStringList, expected);
    Rig rig;
    rig.add(tasks);
    // Polling runs this thread's events, without which the worker would wait for the clipboard.
    QTRY_COMPARE(rig.timeline.entries(), expected);
    rig.queue->shutdown();
    // Compared again once the worker has ended, so an entry written too late is caught as well.
    QCOMPARE(rig.timeline.entries(), expected);
}

void TstTypingTaskQueue::failedKeySendEndsBackspaceRun_data()
{
    QTest::addColumn<int>("cutBatch");
    QTest::addColumn<int>("cutKeep");
    QTest::addColumn<QStringList>("run");
    // Each press is one batch of two strokes, down and up. Batch 0 cut to nothing leaves only the
    // closing pause, and the other three presses are not tried.
    QTest::newRow("first press refused") << 0 << 0 << QStringList{"sleep 80"};
    QTest::newRow("second press refused")
        << 1 << 0 << QStringList{"Backspace down", "Backspace up", "sleep 15", "sleep 80"};
    // Only the press got through: the key is released so it cannot repeat.
    QTest::newRow("second press half sent")
        << 1 << 1
        << QStringList{"Backspace down", "Backspace up", "sleep 15", "Backspace down",
                       "Backspace up", "sleep 80"};
}

void TstTypingTaskQueue::failedKeySendEndsBackspaceRun()
{
    QFETCH(int, cutBatch);
    QFETCH(int, cutKeep);
    QFETCH(QStringList, run);
    Rig rig;
    rig.keys->cutBatch = cutBatch;
    rig.keys->cutKeep = cutKeep;
    // Must be in place before the task is added, as the worker may warn at once. The case also
    // fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SendInput failed. Error:")));
    rig.add({backspace(4), paste("next")});
    // A failed run gives up its remaining presses but does not stop the queue: the next paste goes
    // out in full.
    const QStringList expected = QStringList(run) << kAfterTask << pasted("next") << kAfterTask;
    QTRY_COMPARE(rig.timeline.entries(), expected);
}

void TstTypingTaskQueue::finishIsSignalledAfterThePastes()
{
    Rig rig;
    QStringList seenAtFinish;
    QThread* finishThread = nullptr;
    int finishes = 0;
    // A receiver on the GUI thread gets the signal queued, after both pastes.
    connect(rig.queue.get(), &TypingTaskQueue::onFinish, this, [&] {
        ++finishes;
        finishThread = QThread::currentThread();
        // Taken when the signal arrives, so a paste set later could not make the check below pass.
        seenAtFinish = rig.clipboard->textsSet;
    });
    rig.add({paste("one"), paste("two"), finish()});
    QTRY_COMPARE(finishes, 1);
    QCOMPARE(finishThread, thread());
    QCOMPARE(seenAtFinish, (QStringList{"one", "two"}));
    // The clipboard keeps the last pasted text.
    QCOMPARE(rig.clipboard->text(), QStringLiteral("two"));
}

void TstTypingTaskQueue::nextPasteWaitsForTheFetch_data()
{
    QTest::addColumn<bool>("managerReadsAtOnce");
    QTest::newRow("window fetches") << false;
    // A read before the Ctrl+V is a clipboard manager's, not the window's.
    QTest::newRow("manager read first") << true;
}

void TstTypingTaskQueue::nextPasteWaitsForTheFetch()
{
    QFETCH(bool, managerReadsAtOnce);
    Rig rig;
    rig.clipboard->reportsFetches = true;
    rig.clipboard->fetchOnSet = managerReadsAtOnce;
    // A minute is far longer than the waits below, so only the fetch can let the second paste go,
    // not the time limit.
    rig.queue->setFetchWaitLimit(60000);
    rig.add({paste("first"), paste("second")});
    QTRY_VERIFY(startsWith(rig.timeline.entries(), pasted("first") << kAfterTask));
    // Time for a wrong worker to replace the text before the window read it.
    QTest::qWait(100);
    QCOMPARE(rig.clipboard->textsSet, QStringList{"first"});
    // The window's own read, after Ctrl+V. In the second row the text was already read once when
    // it was set, and that read must not have counted.
    rig.clipboard->fetch();
    QTRY_COMPARE(rig.clipboard->textsSet, (QStringList{"first", "second"}));
    QTRY_COMPARE(rig.timeline.entries(),
                 pasted("first") << kAfterTask << pasted("second") << kAfterTask);
}

void TstTypingTaskQueue::keysWaitForTheFetch_data()
{
    QTest::addColumn<QList<Task>>("next");
    QTest::addColumn<QStringList>("afterFetch");
    // A window that pastes asynchronously goes on handling keys while the
    // text is on its way: a Backspace sent before the fetch deletes older text.
    QTest::newRow("Backspace") << QList<Task>{backspace(2)} << (pressed(2) << kAfterTask);
    // The typing is not done until the window has its text.
    QTest::newRow("finish") << QList<Task>{finish()} << QStringList{"finish", kAfterTask};
    // Only the first task after a paste waits for it.
    QTest::newRow("Backspace, then finish")
        << QList<Task>{backspace(1), finish()} << (pressed(1) << kAfterTask << "finish" << kAfterTask);
}

void TstTypingTaskQueue::keysWaitForTheFetch()
{
    QFETCH(QList<Task>, next);
    QFETCH(QStringList, afterFetch);
    Rig rig;
    rig.clipboard->reportsFetches = true;
    rig.queue->setFetchWaitLimit(60000);
    rig.add(QList<Task>{paste("hello wordy")} << next);
    const QStringList beforeFetch = pasted("hello wordy") << kAfterTask;
    QTRY_VERIFY(startsWith(rig.timeline.entries(), beforeFetch));
    // Time for a wrong worker to go on before the window read the text.
    QTest::qWait(100);
    // The whole list is compared, not just its start: any key or finish signal sent before the
    // fetch fails here.
    QCOMPARE(rig.timeline.entries(), beforeFetch);
    rig.clipboard->fetch();
    QTRY_COMPARE(rig.timeline.entries(), QStringList(beforeFetch) << afterFetch);
}

void TstTypingTaskQueue::fetchWaitIsBounded()
{
    Rig rig;
    rig.clipboard->reportsFetches = true;
    // Nobody fetches, so the second paste waits 20 ms for the first, a warning is logged and it
    // goes ahead. The empty paste adds only its pause.
    rig.queue->setFetchWaitLimit(20);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not fetch")));
    rig.add({paste("first"), paste("second"), paste("")});
    QTRY_COMPARE(rig.timeline.entries(), pasted("first") << kAfterTask << pasted("second")
                                                         << kAfterTask << kAfterTask);
}

void TstTypingTaskQueue::quitEndsTheFetchWait()
{
    Rig rig;
    rig.clipboard->reportsFetches = true;
    rig.queue->setFetchWaitLimit(600000);
    rig.add({paste("first"), paste("second")});
    QTRY_VERIFY(startsWith(rig.timeline.entries(), pasted("first") << kAfterTask));
    rig.queue->shutdown(); // would hang here if the wait ignored the quit
    QVERIFY(rig.queue->isWorkerFinished());
    // Runs whatever may still be queued for this thread, so that a late hand-over would show in
    // textsSet.
    QCoreApplication::processEvents();
    QCOMPARE(rig.clipboard->textsSet, QStringList{"first"});
    // The second paste was under way: it gave up and only its pause remains.
    QCOMPARE(rig.timeline.entries(), pasted("first") << kAfterTask << kAfterTask);
}

void TstTypingTaskQueue::stopRunsNoFurtherTask()
{
    Rig rig;
    rig.sleeper->holdFirst = true;
    rig.add({backspace(1), paste("x"), finish()});
    // The first pause of backspace(1) is its closing one, so the key has already been pressed and
    // released when the worker is held.
    QVERIFY(rig.sleeper->waitUntilHolding()); // inside the Backspace run
    rig.queue->requestStop();
    // The queue counts as stopped at once, although its worker is still inside a task.
    QVERIFY(!rig.queue->isRunning());
    // Has to come before shutdown(), which waits for a worker that would otherwise stay blocked.
    rig.sleeper->letGo();
    rig.queue->shutdown();
    // The task under way runs to its end, with its pause; the paste and the finish behind it are
    // dropped.
    QCOMPARE(rig.timeline.entries(), pressed(1) << kAfterTask);
    QVERIFY(rig.clipboard->textsSet.isEmpty());
}

void TstTypingTaskQueue::quitAbandonsThePendingClipboardHandOver()
{
    Rig rig;
    rig.sleeper->holdFirst = true;
    // backspace(0) presses nothing and serves only as a pause at which to hold the worker ahead of
    // the paste.
    rig.add({backspace(0), paste("new text")});
    QVERIFY(rig.sleeper->waitUntilHolding());
    rig.sleeper->letGo();
    // This thread runs no events now, so the worker waits for the clipboard in
    // vain; give it time to get there (the outcome is the same if it has not).
    QTest::qSleep(50);
    rig.queue->shutdown();
    QVERIFY(rig.queue->isWorkerFinished());
    QCoreApplication::processEvents(); // a late hand-over must not set the text now
    QCOMPARE(rig.clipboard->textsSet, QStringList());
    QCOMPARE(rig.clipboard->text(), QStringLiteral("user's own"));
    QVERIFY(rig.keys->sent().isEmpty());
}

void TstTypingTaskQueue::emptyQueueShutsDown()
{
    Rig rig;
    QVERIFY(rig.queue->isRunning());
    rig.queue->shutdown();
    QVERIFY(rig.queue->isWorkerFinished());
    rig.queue->shutdown(); // a second stop is harmless
    QVERIFY(rig.timeline.entries().isEmpty());
}

void TstTypingTaskQueue::tasksAfterShutdownAreDropped()
{
    Rig rig;
    rig.queue->shutdown();
    // A plain string has to match the whole message, unlike the patterns used above.
    QTest::ignoreMessage(QtWarningMsg, "typing queue stopped; task dropped");
    rig.add({paste("late")});
    QCoreApplication::processEvents();
    QVERIFY(rig.timeline.entries().isEmpty());
}

void TstTypingTaskQueue::globalQueueIsOneChildOfTheApplication()
{
    // No Rig here: instance() builds the queue itself, so the fake sleeper has no way in, and no
    // task is added.
    TestEnv env;
    TypingTaskQueue* queue = TypingTaskQueue::instance();
    QVERIFY(queue);
    QCOMPARE(TypingTaskQueue::instance(), queue);
    QCOMPARE(queue->parent(), QCoreApplication::instance());
    QVERIFY(queue->isRunning());
    queue->shutdown();
}

// A QCoreApplication is enough, since keys and clipboard are fakes. The application is needed for
// the event loop and as the parent of the global queue.
QTEST_GUILESS_MAIN(TstTypingTaskQueue)
#include "tst_typingtaskqueue.moc"
