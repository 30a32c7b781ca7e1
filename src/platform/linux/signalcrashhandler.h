#pragma once
#include "platform/crashhandler.h"

// On a fatal signal (SEGV, BUS, FPE, ILL, ABRT) writes a text report with the
// signal and a stack trace into the dump folder, then lets the signal end the
// process as it would have. Only async-signal-safe calls run in the handler.
class SignalCrashHandler : public CrashHandler {
public:
    SignalCrashHandler();
    ~SignalCrashHandler() override;
    bool setDumpPath(const QString& folder) override;
    QString dumpPath() const override;

private:
    QString m_folder;
};
