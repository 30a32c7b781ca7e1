#pragma once
#include <QString>

// Writes a crash report into a folder when the process dies of a fatal signal.
class CrashHandler {
public:
    virtual ~CrashHandler() = default;
    // Creates the folder when missing; returns false when it cannot.
    virtual bool setDumpPath(const QString& folder) = 0;
    virtual QString dumpPath() const = 0;
};

namespace CrashReports {
// Gives the calling thread an alternate signal stack of its own (it goes when
// the thread ends), so a stack overflow there is still reported: the stack
// set up with the handler serves only the thread that set it up. Call it
// first thing in each thread the program starts itself. Threads that Qt's
// global pool and libraries (libcurl's resolver, the speech library, the
// browser engine) start run no code of ours before their work, so they have
// none: a stack overflow there ends the process without a report, any other
// crash is reported as usual.
void protectCurrentThread();
}
