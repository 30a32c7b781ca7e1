#pragma once
#include <QString>

class OsInfo {
public:
    virtual ~OsInfo() = default;
    virtual QString productName() = 0;
    // Version rules written for "Windows 10 and later" hold on this platform.
    virtual bool isWindows10OrLater() = 0;
};
