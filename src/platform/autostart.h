#pragma once
#include <QString>

// Start with the desktop session for the current user.
class Autostart {
public:
    virtual ~Autostart() = default;
    virtual bool isEnabled() = 0;
    // The program that starts at log-in, as stored; "" when none does.
    virtual QString storedCommand() = 0;
    virtual bool setEnabled(bool on, const QString& programPath) = 0;
};
