/*
 * Runs the program under test as a child process and judges it from outside, by its process state,
 * its exit code and the text of its log. The polling waits use QTest::qWait, which keeps the
 * test's event loop turning so that QProcess can notice the child's end, while exitCodeOfStart
 * blocks on its child.
 */
#include "zymprocess.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>

namespace ZymProcess {
QString binary() { return TestEnv::binDir() + QStringLiteral("/Zym"); }

QString socketPath(const QString& runtimeDir) { return runtimeDir + QStringLiteral("/Zym"); }

int startsLogged(const QString& logFile)
{
    return TestEnv::readFile(logFile).count("curl global init");
}

// The count is a total over the whole log, so a second start writing to the same file is awaited
// with 2, not 1.
bool waitUntilStarted(const QString& logFile, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (startsLogged(logFile) >= count)
            return true;
        QTest::qWait(50);
    }
    return false;
}

int exitCodeOfStart(const QProcessEnvironment& environment, int timeoutMs)
{
    QProcess start;
    start.setProcessEnvironment(environment);
    start.start(binary(), QStringList());
    // This is also false when the binary could not be launched, so -1 stands for a failed launch
    // or a crash as well as for a timeout.
    if (!start.waitForFinished(timeoutMs)) {
        start.kill();
        start.waitForFinished(5000);
        return -1;
    }
    return start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1;
}

bool waitWhileRunning(const std::function<bool()>& ready, const QProcess& zym, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        // The condition is asked once more on giving up, because the child may have met it just
        // before it ended.
        if (zym.state() == QProcess::NotRunning || timer.elapsed() > timeoutMs)
            return ready();
        QTest::qWait(20);
    }
    return true;
}

bool signal(QProcess& process, int signalNumber)
{
    // The state is checked first because a process that is not running has the id 0, and kill with
    // 0 would signal the test's own process group.
    return process.state() != QProcess::NotRunning && ::kill(pid_t(process.processId()), signalNumber) == 0;
}
}

ZymInstance::ZymInstance(const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ZymProcess::binary(), QStringList());
}

ZymInstance::~ZymInstance()
{
    if (process.state() != QProcess::NotRunning) {
        ::kill(pid_t(process.processId()), SIGCONT);
        process.kill();
        process.waitForFinished(5000);
    }
}
