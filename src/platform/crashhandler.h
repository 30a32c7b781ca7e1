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
