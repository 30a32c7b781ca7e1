// Sets the crash handler up on the folder given and then dies of the signal
// named, so the test can look at what the handler left behind.
#include "platform/linux/signalcrashhandler.h"

#include <QString>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
volatile int g_depthLimit = INT_MAX;

// Recurses until the stack runs out (the limit is never reached).
__attribute__((noinline)) int recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth >= g_depthLimit)
        return frame[0];
    return recurse(depth + 1) + frame[0];
}
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    SignalCrashHandler handler;
    if (!handler.setDumpPath(QString::fromLocal8Bit(argv[1])))
        return 3;
    if (std::strcmp(argv[2], "segv") == 0) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    } else if (std::strcmp(argv[2], "abort") == 0) {
        std::abort();
    } else if (std::strcmp(argv[2], "overflow") == 0) {
        recurse(0);
    } else if (std::strcmp(argv[2], "overflow-thread") == 0) {
        // As a thread the program starts does: first its own signal stack.
        std::thread worker([] {
            CrashReports::protectCurrentThread();
            recurse(0);
        });
        worker.join();
    }
    return 0;
}
