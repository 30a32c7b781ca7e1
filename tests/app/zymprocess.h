#pragma once
// Starting the real Zym from a test: the binary, a child that is killed when
// the case ends, and waiting until a start has come up.
#include "testenv.h"

#include <QProcess>
#include <QString>

#include <functional>

namespace ZymProcess {
QString binary();
// Where an instance of a case listens: the program's file name in the runtime folder.
QString socketPath(const QString& runtimeDir);
// True once the log file holds `count` "curl global init" lines (the last
// line of start-up, written right after the socket listens).
bool waitUntilStarted(const QString& logFile, int count = 1, int timeoutMs = 30000);
// How many starts have come that far.
int startsLogged(const QString& logFile);
// Runs a start that is expected to end by itself; its exit code, or -1 when
// it is still running after the time given (it is killed then).
int exitCodeOfStart(const QProcessEnvironment& environment, int timeoutMs = 30000);
// Spins the event loop until `ready`; gives up early when `zym` has gone,
// since a program that has gone writes no more lines.
bool waitWhileRunning(const std::function<bool()>& ready, const QProcess& zym, int timeoutMs = 20000);
// Sends a signal to a child; false when it is gone.
bool signal(QProcess& process, int signalNumber);
}

// One child Zym in the environment given; killed (and continued first, in
// case a test stopped it) when it goes out of scope.
class ZymInstance {
public:
    explicit ZymInstance(const QProcessEnvironment& environment);
    ~ZymInstance();
    ZymInstance(const ZymInstance&) = delete;
    ZymInstance& operator=(const ZymInstance&) = delete;
    QProcess process;
};
