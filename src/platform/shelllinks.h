#pragma once
#include <QString>

// Shortcut files: their targets, read without running anything.
class ShellLinks {
public:
    virtual ~ShellLinks() = default;
    // The target of the link at `path`, or "" when it is not a link or has no
    // file-system target.
    virtual QString resolveTarget(const QString& path) = 0;
};
