#pragma once
#include "platform/shelllinks.h"

// Shortcuts on Linux: symbolic links, and .desktop files of type Link (a
// file: URL) or Application (the command of its Exec line). Nothing is run.
class SymlinkShellLinks : public ShellLinks {
public:
    QString resolveTarget(const QString& path) override;
    QStringList resolveCommand(const QString& path) override;
};
