/*
 * Carries out typing tasks in order on one worker thread, through the clipboard and synthesised
 * keys. addTask() appends under the mutex and wakes runWorker(), which takes one task, hands it to
 * carryOut() and pauses before the next. Pastes, Backspaces and the finish first wait until the
 * window has fetched the previous paste, because they share one clipboard. requestStop() clears
 * m_running and releases both places where the worker may be waiting; shutdown() also waits for
 * the thread and drops the remaining tasks.
 */
#include "business/typingtaskqueue.h"

#include "business/typingsleeper.h"
#include "core/key/keysimulation.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QThread>

namespace {
constexpr quint16 kVkBack = VirtualKey::Back;
constexpr quint16 kVkControl = VirtualKey::Control;
constexpr quint16 kVkV = 'V';

// Becomes null by itself when the application object deletes the queue, so instance() never
// returns a dangling pointer.
QPointer<TypingTaskQueue> g_instance;
}

class TypingTaskQueue::WorkerThread : public QThread {
public:
    explicit WorkerThread(TypingTaskQueue* queue)
        : QThread(queue)
        , m_queue(queue)
    {
        setObjectName(QStringLiteral("typing worker"));
    }

protected:
    void run() override
    {
        CrashReports::protectCurrentThread();
        m_queue->runWorker();
    }

private:
    TypingTaskQueue* m_queue;
};

TypingTaskQueue::TypingTaskQueue(std::unique_ptr<TypingSleeper> sleeper, QObject* parent)
    : QObject(parent)
    , m_sleeper(sleeper ? std::move(sleeper) : std::make_unique<ThreadSleeper>())
{
    // Started in the constructor's body, when the sleeper, mutex and clipboard members the worker
    // uses already exist.
    m_worker = new WorkerThread(this);
    m_worker->start(QThread::InheritPriority);
}

TypingTaskQueue::~TypingTaskQueue()
{
    // The thread object is a child, deleted only after this class's members are gone, so the
    // worker must have ended by here. After an earlier shutdown() this finds nothing left to do.
    shutdown();
}

TypingTaskQueue* TypingTaskQueue::instance()
{
    if (g_instance)
        return g_instance;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qWarning() << "typing queue: no application object yet";
        return nullptr;
    }
    if (QThread::currentThread() != app->thread()) {
        qWarning() << "typing queue: first use must come on the GUI thread";
        return nullptr;
    }
    auto* queue = new TypingTaskQueue(nullptr, app);
    connect(app, &QCoreApplication::aboutToQuit, queue, &TypingTaskQueue::shutdown);
    g_instance = queue;
    return queue;
}

void TypingTaskQueue::addTask(const Task& task)
{
    {
        QMutexLocker lock(&m_mutex);
        qDebug() << "type:" << task.type << "text:" << task.text << "delCount:" << task.delCount;
        if (!m_running.load()) {
            qWarning() << "typing queue stopped; task dropped";
            return;
        }
        m_tasks.append(task);
    }
    m_condition.wakeOne();
}

void TypingTaskQueue::requestStop()
{
    {
        // Changed under the mutex: otherwise the worker could see true, miss the wake-up that
        // follows and then wait for good.
        QMutexLocker lock(&m_mutex);
        m_running.store(false);
    }
    // Ends a clipboard wait, which the condition variable cannot reach.
    m_clipboard.quit();
    m_condition.wakeAll();
}

void TypingTaskQueue::shutdown()
{
    requestStop();
    if (m_worker && m_worker->isRunning())
        m_worker->wait();
    QMutexLocker lock(&m_mutex);
    if (!m_tasks.isEmpty())
        qDebug() << "typing queue stopped;" << m_tasks.size() << "tasks dropped";
    m_tasks.clear();
}

bool TypingTaskQueue::isWorkerFinished() const
{
    return m_worker && m_worker->isFinished();
}

void TypingTaskQueue::runWorker()
{
    while (m_running.load()) {
        Task task;
        {
            // Held only while taking the task, so addTask() is not blocked during key presses and
            // pauses.
            QMutexLocker lock(&m_mutex);
            while (m_tasks.isEmpty()) {
                if (!m_running.load())
                    return;
                m_condition.wait(&m_mutex);
            }
            // Stopped with tasks waiting: this one still runs, the loop ends after it.
            task = m_tasks.takeFirst();
        }
        carryOut(task);
        m_sleeper->sleep(kAfterTaskMs);
    }
}

void TypingTaskQueue::carryOut(const Task& task)
{
    switch (task.type) {
    case Task::Paste:
        paste(task.text);
        break;
    case Task::Backspace:
        // A window that pastes asynchronously (GTK, most browsers) goes on
        // handling keys while the text is on its way: Backspaces sent before
        // it fetched the text would delete what stood before it.
        m_clipboard.waitUntilFetched(m_fetchWaitLimitMs.load());
        pressBackspaces(task.delCount);
        break;
    case Task::Finish:
        // The typing is done only once the window has the last text.
        m_clipboard.waitUntilFetched(m_fetchWaitLimitMs.load());
        qDebug() << "typing finished";
        emit onFinish();
        break;
    default:
        break;
    }
}

void TypingTaskQueue::paste(const QString& text)
{
    if (text.isEmpty())
        return;
    // Setting new text before the window has fetched the last one would make the earlier Ctrl+V
    // paste the new text.
    m_clipboard.waitUntilFetched(m_fetchWaitLimitMs.load());
    if (!m_clipboard.setText(text)) {
        qDebug() << "quitting: clipboard not set, nothing pasted";
        return;
    }
    m_clipboard.markPasteSent(m_fetchWaitLimitMs.load());
    bool allSent = keyDown(kVkControl);
    // The call stands left of && so that it runs even after a failed one; with the operands
    // swapped, a failed press would skip the releases and could leave Control down.
    allSent = keyDown(kVkV) && allSent;
    m_sleeper->sleep(kPasteHoldMs);
    allSent = keyUp(kVkV) && allSent;
    allSent = keyUp(kVkControl) && allSent;
    m_clipboard.markPasteKeysDone();
    if (!allSent)
        qWarning() << "paste keys not all sent";
    qDebug() << "pasted" << text;
}

void TypingTaskQueue::pressBackspaces(int count)
{
    KeySynth& keys = Platform::instance().keySynth();
    // Three presses take two gaps of 15 ms, then 80 ms after the run and 50 ms after the task, 160
    // ms of pauses in all. A count of 0 presses nothing but still makes the closing pauses.
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            m_sleeper->sleep(kBackspaceGapMs);
        const int sent = keys.sendKeys({KeyStroke{kVkBack, true}, KeyStroke{kVkBack, false}});
        if (sent != 2) {
            qWarning() << "SendInput failed. Error:" << "sent" << sent << "of 2 key events";
            // A Backspace left down would repeat and eat the user's text.
            if (sent == 1)
                keys.sendKeys({KeyStroke{kVkBack, false}});
            break;
        }
    }
    m_sleeper->sleep(kAfterBackspacesMs);
    qDebug() << "pressed Backspace" << count;
}
