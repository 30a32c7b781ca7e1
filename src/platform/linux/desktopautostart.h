#pragma once
#include "platform/autostart.h"

// XDG autostart: a .desktop file in the user's autostart folder.
class DesktopAutostart : public Autostart {
public:
    bool isEnabled() override;
    QString storedCommand() override;
    bool setEnabled(bool on, const QString& programPath) override;
    static QString entryPath();

    // The value of an Exec key that runs `program` as one argument, whatever
    // characters its path holds; and the first argument of such a value.
    static QString execValue(const QString& program);
    static QString firstExecArgument(const QString& value);
};
