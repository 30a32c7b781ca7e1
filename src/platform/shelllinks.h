#pragma once
#include <QString>
#include <QStringList>

// Shortcut files: their targets, read without running anything.
class ShellLinks {
public:
    virtual ~ShellLinks() = default;
    // The target of the link at `path`, or "" when it is not a link or has no
    // file-system target. For a program's shortcut: the program alone.
    virtual QString resolveTarget(const QString& path) = 0;
    // For a shortcut that starts a program: the program followed by the
    // arguments the shortcut gives it. Empty for any other path.
    virtual QStringList resolveCommand(const QString& path) = 0;
};
