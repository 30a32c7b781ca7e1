// The drop-in receiver's entry. Loading it only announces it; the receiver is
// plugged in at the program's first hid_init or hid_enumerate (from whatever
// thread), so nothing runs, and no thread starts, before the program's main.
// The mouse's thread is stopped and joined when the program exits.
#include "dropinreceiver.h"
#include "fakehidapi.h"
#include "loggingmousesimulator.h"
#include "receiverconfig.h"

#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

namespace {

LoggingMouseSimulator* g_mouse = nullptr;

void report(const QString& problem)
{
    std::fprintf(stderr, "fake receiver: %s\n", problem.toLocal8Bit().constData());
}

void unplugAtExit()
{
    delete g_mouse;
    g_mouse = nullptr;
}

void plugIn()
{
    const FakeReceiverConfig config = FakeReceiverConfig::fromEnvironment(QProcessEnvironment::systemEnvironment());
    for (const QString& problem : config.problems)
        report(problem);
    if (!config.plugged)
        return;
    auto* mouse = new LoggingMouseSimulator(config.profile, config.logFile);
    if (!config.logFile.isEmpty() && !mouse->logIsOpen())
        report(QStringLiteral("cannot write the log %1").arg(config.logFile));
    if (!mouse->loadAudio(config.audioFile))
        report(QStringLiteral("no mSBC frames in %1: the mouse streams no audio").arg(config.audioFile));
    mouse->plugIn();
    g_mouse = mouse;
    // Registered after the fake hidapi's state was made (plugIn made it), so
    // it runs before that state is torn down.
    std::atexit(&unplugAtExit);
}

struct Announce {
    Announce()
    {
        std::fprintf(stderr, "%s\n", FakeReceiver::kLoadedLine);
        FakeHid::setFirstUseHook(&plugIn);
    }
} g_announce;

} // namespace
