// Sets the crash handler up on the folder given and then dies of the signal
// named, so the test can look at what the handler left behind.
#include "platform/linux/signalcrashhandler.h"

#include <QString>

#include <csignal>
#include <cstdlib>
#include <cstring>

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
    }
    return 0;
}
