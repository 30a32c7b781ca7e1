/*
 * Reads environment variables and, when they are set, starts background work, raises a crash or
 * reveals a hidden entry; each hook logs when it acts, so a test can see that it took effect.
 */
#include "utils/testhooks.h"

#include "curl/curlwrapper.h"

#include <QDebug>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <csignal>

namespace TestHooks {

void startPoolWork()
{
    const QByteArray url = qgetenv("ZYM_TEST_POOL_TRANSFER");
    if (!url.isEmpty()) {
        qDebug() << "test hook: a pool transfer";
        // The address is captured by value because the task outlives this function.
        QtConcurrent::run([url] {
            CurlWrapper::postMultiInterface(url.toStdString(), {{"probe", "1"}}, {});
            qDebug() << "test hook: the pool transfer ended";
        });
    }
    bool ok = false;
    const int busyMs = qEnvironmentVariableIntValue("ZYM_TEST_POOL_BUSY_MS", &ok);
    // An unset or non-numeric variable leaves ok false, and zero or a negative time is ignored
    // too, so the cast to ulong below gets a positive number.
    if (ok && busyMs > 0) {
        qDebug() << "test hook: a busy pool task of" << busyMs << "ms";
        QtConcurrent::run([busyMs] { QThread::msleep(ulong(busyMs)); });
    }
}

void crashAtShutdownIfAsked()
{
    if (qEnvironmentVariableIntValue("ZYM_TEST_CRASH_AT_SHUTDOWN") != 1)
        return;
    qDebug() << "test hook: crashing during shutdown";
    ::raise(SIGSEGV);
}

bool showDebugEntry()
{
    const bool shown = qEnvironmentVariableIntValue("ZYM_TEST_SHOW_DEBUG_ENTRY") == 1;
    if (shown)
        qDebug() << "test hook: the debug page's entry is shown";
    return shown;
}

} // namespace TestHooks
