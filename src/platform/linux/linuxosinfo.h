/*
 * Answers the operating system queries on Linux, where the Windows version check passes
 * unconditionally.
 */
#pragma once
#include "platform/osinfo.h"

class LinuxOsInfo : public OsInfo {
public:
    QString productName() override;
    bool isWindows10OrLater() override { return true; }
};
