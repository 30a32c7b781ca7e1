#pragma once
// Opening what a voice command names, through the platform's desktop
// actions. The target is the user's own (stored by them, or a shortcut found
// on their desktop); opening it is the job, and no shell reads it.
//  - a shortcut (a name ending in "lnk", a .desktop file, a symbolic link):
//    the program it starts, with its arguments, or the path it points to;
//  - an executable file: started directly, in its own folder;
//  - a folder, or any other existing file: opened with its default handler;
//  - anything that is not a path: a web address ("http://" added when it
//    has no scheme).
#include <QString>

namespace CommandTarget {

// False when the target cannot be opened: a missing path, a shortcut that
// resolves to nothing, an address that does not parse, or a refusal by the
// desktop. The opener itself cannot tell whether a handler succeeded.
bool open(const QString& target);

}
