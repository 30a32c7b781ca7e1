#pragma once
#include "platform/autostart.h"

// XDG autostart: a .desktop file in the user's autostart folder.
class DesktopAutostart : public Autostart {
public:
    bool isEnabled() override;
    bool setEnabled(bool on, const QString& programPath) override;
    static QString entryPath();
};
