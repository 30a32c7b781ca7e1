#pragma once
#include "platform/desktopactions.h"

// The desktop on X11: the window manager's showing-desktop mode (EWMH
// _NET_SHOWING_DESKTOP on the root window), Qt's opener (xdg-open) for
// addresses and files, and programs started directly.
class X11DesktopActions : public DesktopActions {
public:
    bool showDesktop() override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingDirectory) override;
};
