/*
 * Keeps typing and selected-text capture from using the clipboard at once, through a table of
 * typing holds and one capture flag under a shared mutex. Jobs that arrive during a capture are
 * queued and posted to the GUI thread when it ends. beginCapture does not look at the holds, so
 * the capture has to ask isHeldForTyping itself.
 */
#include "business/clipboardturns.h"

#include <QCoreApplication>
#include <QDebug>

ClipboardTurns& ClipboardTurns::instance()
{
    static ClipboardTurns turns;
    return turns;
}

void ClipboardTurns::holdForTyping(const void* owner, QDeadlineTimer until)
{
    QMutexLocker lock(&m_mutex);
    // A second hold by the same owner replaces its deadline, which is how an endless hold becomes
    // a limited one once the paste is sent.
    m_typingHolds.insert(owner, until);
}

void ClipboardTurns::releaseForTyping(const void* owner)
{
    QMutexLocker lock(&m_mutex);
    m_typingHolds.remove(owner);
}

bool ClipboardTurns::isHeldForTyping() const
{
    QMutexLocker lock(&m_mutex);
    for (const QDeadlineTimer& until : m_typingHolds)
        if (!until.hasExpired())
            return true;
    return false;
}

bool ClipboardTurns::beginCapture()
{
    QMutexLocker lock(&m_mutex);
    if (m_capturing)
        return false;
    m_capturing = true;
    return true;
}

void ClipboardTurns::endCapture()
{
    QVector<std::function<void()>> waiting;
    {
        QMutexLocker lock(&m_mutex);
        m_capturing = false;
        waiting.swap(m_waiting);
    }
    // In their order, after the capture's caller has its result; a capture
    // begun meanwhile makes them wait again.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        for (const std::function<void()>& job : qAsConst(waiting))
            QMetaObject::invokeMethod(app, [this, job] { whenNotCapturing(job); }, Qt::QueuedConnection);
    }
}

bool ClipboardTurns::isCapturing() const
{
    QMutexLocker lock(&m_mutex);
    return m_capturing;
}

void ClipboardTurns::whenNotCapturing(std::function<void()> job)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_capturing) {
            qDebug() << "clipboard hand-over waits for the selected-text capture";
            m_waiting.append(std::move(job));
            return;
        }
    }
    // Runs with the mutex released, because a job may call holdForTyping, which locks it again.
    job();
}
