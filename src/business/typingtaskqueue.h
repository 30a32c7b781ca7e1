#pragma once
#include "business/clipboardhandover.h"
#include "business/typingsleeper.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <memory>

// One step of typing into the focused window.
struct Task {
    enum Type { Paste = 1, Backspace = 2, Finish = 3 };
    int type = 0;    // any other value does nothing
    QString text;    // Paste: the text
    int delCount = 0; // Backspace: the number of presses
};

// The process-wide first-in-first-out queue of typing tasks, carried out one
// at a time by its worker thread with synthesised keys, so the GUI thread
// never waits for a keystroke or a pause.
class TypingTaskQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int kPasteHoldMs = 80;       // Ctrl+V held down
    static constexpr int kBackspaceGapMs = 15;    // between two Backspace presses
    static constexpr int kAfterBackspacesMs = 80; // after a Backspace run
    static constexpr int kAfterTaskMs = 50;       // after every task
    // How long the task after a paste (the next paste, a Backspace run, the
    // finish) waits for the window to fetch it.
    static constexpr int kFetchWaitLimitMs = 1500;

    // Starts the worker at once. Without a sleeper the worker really sleeps.
    explicit TypingTaskQueue(std::unique_ptr<TypingSleeper> sleeper = {}, QObject* parent = nullptr);
    // Stops the worker (as shutdown()) if that has not happened yet.
    ~TypingTaskQueue() override;

    // The global queue. The first call makes it; it must come on the GUI
    // thread once the application object exists (the program makes it right
    // after the platform layer). It stops in aboutToQuit, before the event
    // loop's objects go, and is deleted with the application object. Null
    // (logged) without an application object.
    static TypingTaskQueue* instance();

    // Any thread. Dropped (logged) once the queue is stopping.
    void addTask(const Task& task);

    // Any thread: the worker ends after the task it carries out, or after the
    // next one when it had not yet taken it; a paste waiting for the clipboard
    // gives up at once and sends no keys. Does not wait.
    void requestStop();
    // GUI thread, never while the event loop runs tasks for the worker (call
    // it from aboutToQuit): requestStop(), waits for the worker to end, drops
    // what is left.
    void shutdown();

    bool isRunning() const { return m_running.load(); }
    bool isWorkerFinished() const;
    void setFetchWaitLimit(int ms) { m_fetchWaitLimitMs.store(ms); }

signals:
    // Emitted on the worker thread when it carries out a finish task.
    void onFinish();

private:
    class WorkerThread;

    void runWorker();
    void carryOut(const Task& task);
    void paste(const QString& text);
    void pressBackspaces(int count);

    QList<Task> m_tasks;
    QMutex m_mutex;
    QWaitCondition m_condition;
    WorkerThread* m_worker = nullptr;
    std::atomic<bool> m_running{true};
    std::atomic<int> m_fetchWaitLimitMs{kFetchWaitLimitMs};
    std::unique_ptr<TypingSleeper> m_sleeper;
    ClipboardHandOver m_clipboard;
};
