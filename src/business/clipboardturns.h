#pragma once
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QVector>

#include <functional>

// The clipboard has two users in the program that must never overlap: the
// typing worker, whose paste text must stay on the clipboard from the moment
// it is set until its window has fetched it, and the selected-text capture,
// which puts another program's selection on the clipboard for a moment (a
// simulated Ctrl+C) and then puts the user's clipboard back. Had a paste text
// been set in that moment, the capture would return the dictation as the
// selection and the window would paste the user's old clipboard.
//
// The capture runs on the GUI thread and waits there for the typing's text to
// be fetched; while it runs, the typing's clipboard hand-overs wait for it.
class ClipboardTurns {
public:
    static ClipboardTurns& instance();

    // Typing, any thread. `owner` holds the clipboard until it releases it or
    // `until` expires (the window may never fetch the text).
    void holdForTyping(const void* owner, QDeadlineTimer until = QDeadlineTimer(QDeadlineTimer::Forever));
    void releaseForTyping(const void* owner);
    bool isHeldForTyping() const;

    // Capture, GUI thread. beginCapture() is false when a capture runs already.
    bool beginCapture();
    void endCapture();
    bool isCapturing() const;

    // GUI thread: runs `job` now, or once the capture under way has ended.
    void whenNotCapturing(std::function<void()> job);

private:
    ClipboardTurns() = default;
    mutable QMutex m_mutex;
    QHash<const void*, QDeadlineTimer> m_typingHolds;
    bool m_capturing = false;
    QVector<std::function<void()>> m_waiting;
};
