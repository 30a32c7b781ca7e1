#pragma once
#include <QString>
#include <QStringList>

class QUrl;

// What the desktop does for the user on request: show the desktop, open an
// address or a file with its default handler, start a program. Nothing here
// goes through a shell.
class DesktopActions {
public:
    virtual ~DesktopActions() = default;
    // Shows the desktop, or brings the windows back when it is shown already
    // (as the desktop key does). False when the window manager cannot.
    virtual bool showDesktop() = 0;
    // Opens `url` with the desktop's default handler (a local file URL opens
    // in its program or the file manager). False when no handler took it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts `program` with `arguments` in `workingDirectory`, detached.
    // False when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingDirectory) = 0;
};
