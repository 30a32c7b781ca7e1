/*
 * Carries SIGTERM and SIGINT from signal context into the Qt event loop: the handler writes the
 * signal number to a pipe, a notifier wakes on it, and onReadable emits quitRequested.
 */
#include "utils/quitsignals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Shared by the whole process and left open by the destructor, so a later object reuses it.
int g_pipe[2] = {-1, -1};

void onQuitSignal(int sig)
{
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    // write() may be called in a signal handler, while qDebug or an emit may not. If the pipe is
    // full the byte is dropped, but those already waiting still bring about the quit.
    ssize_t ignored = ::write(g_pipe[1], &byte, 1);
    (void)ignored;
    errno = savedErrno;
}
}

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    // Non-blocking mode lets the read loop end on an empty pipe instead of hanging the thread.
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "quit signals cannot be caught: no pipe";
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::onReadable);
    // The handlers go in last, once the pipe they write to exists.
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

void QuitSignals::onReadable()
{
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) {
        qDebug() << "quit signal" << int(byte) << "received; quitting";
        emit quitRequested(byte);
    }
}
