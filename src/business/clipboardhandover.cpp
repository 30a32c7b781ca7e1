#include "business/clipboardhandover.h"

#include "business/clipboardturns.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMutex>
#include <QWaitCondition>

// Shared with the calls posted to the GUI thread, which may run after the
// hand-over is gone (or never, once the event loop has ended).
struct ClipboardHandOver::State {
    QMutex mutex;
    QWaitCondition changed;
    bool quitting = false;
    quint64 serial = 0;    // of the text asked for last
    quint64 setSerial = 0; // of the text the GUI thread is setting or set last
    quint64 doneSerial = 0; // of the text the GUI thread has finished setting
    bool tracked = false;  // the clipboard reports reads of that text
    int fetches = 0;       // reads of that text so far
    int fetchesAtPaste = -1; // reads before its paste keys; -1: not pasted
};

ClipboardHandOver::ClipboardHandOver()
    : m_state(std::make_shared<State>())
{
}

ClipboardHandOver::~ClipboardHandOver()
{
    quit();
}

bool ClipboardHandOver::setText(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qWarning() << "clipboard hand-over: no application object; text not set";
        return false;
    }
    std::shared_ptr<State> state = m_state;
    quint64 serial = 0;
    {
        QMutexLocker lock(&state->mutex);
        if (state->quitting)
            return false;
        serial = ++state->serial;
    }
    auto setOnGuiThread = [state, serial, text] {
        {
            QMutexLocker lock(&state->mutex);
            if (state->quitting || serial != state->serial)
                return; // abandoned: the worker no longer waits for it
        }
        // Outside the lock: setting the clipboard may serve a read at once.
        auto onFetched = [state, serial] {
            QMutexLocker lock(&state->mutex);
            if (serial != state->setSerial)
                return;
            ++state->fetches;
            if (state->fetchesAtPaste >= 0)
                ClipboardTurns::instance().releaseForTyping(state.get());
            state->changed.wakeAll();
        };
        {
            QMutexLocker lock(&state->mutex);
            state->setSerial = serial;
            state->fetches = 0;
            state->fetchesAtPaste = -1;
        }
        // From now until the window has the text, no capture may touch the clipboard.
        ClipboardTurns::instance().holdForTyping(state.get());
        const bool tracked = Platform::instance().clipboard().setPasteText(text, onFetched);
        QMutexLocker lock(&state->mutex);
        state->tracked = tracked;
        state->doneSerial = serial;
        state->changed.wakeAll();
    };
    // A selected-text capture under way has the clipboard: the text waits.
    QMetaObject::invokeMethod(
        app, [setOnGuiThread] { ClipboardTurns::instance().whenNotCapturing(setOnGuiThread); },
        Qt::QueuedConnection);

    QMutexLocker lock(&state->mutex);
    while (!state->quitting && state->doneSerial != serial)
        state->changed.wait(&state->mutex);
    return state->doneSerial == serial;
}

void ClipboardHandOver::markPasteSent(int fetchLimitMs)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->fetchesAtPaste = m_state->fetches;
    // The window may never fetch it (its Ctrl+V does not paste).
    if (m_state->tracked)
        ClipboardTurns::instance().holdForTyping(m_state.get(), QDeadlineTimer(fetchLimitMs));
}

void ClipboardHandOver::markPasteKeysDone()
{
    QMutexLocker lock(&m_state->mutex);
    // Without reports of reads, the window is taken to have read the text on its Ctrl+V.
    if (!m_state->tracked)
        ClipboardTurns::instance().releaseForTyping(m_state.get());
}

bool ClipboardHandOver::waitUntilFetched(int limitMs)
{
    State& state = *m_state;
    QMutexLocker lock(&state.mutex);
    if (!state.tracked || state.fetchesAtPaste < 0)
        return true;
    const QDeadlineTimer deadline(limitMs);
    while (!state.quitting && state.fetches <= state.fetchesAtPaste) {
        if (!state.changed.wait(&state.mutex, deadline))
            break;
    }
    const bool fetched = state.fetches > state.fetchesAtPaste;
    ClipboardTurns::instance().releaseForTyping(&state);
    if (!fetched && !state.quitting)
        qWarning() << "the paste target did not fetch the pasted text within" << limitMs
                   << "ms; going on";
    // One wait per paste: a later call has nothing left to wait for.
    state.fetchesAtPaste = -1;
    return fetched;
}

void ClipboardHandOver::quit()
{
    QMutexLocker lock(&m_state->mutex);
    ClipboardTurns::instance().releaseForTyping(m_state.get());
    m_state->quitting = true;
    m_state->changed.wakeAll();
}

bool ClipboardHandOver::isQuitting() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->quitting;
}
