#pragma once
// Finds the shortcuts and programs a spoken name stands for, where a user
// keeps them: the desktop folder, the shared desktop (Public/Desktop beside
// the home folders) and every application folder (the user's and the
// system's). A symbolic link or an executable file matches by its base name
// (the file name up to the first "."), a .desktop entry by its Name (any of
// its localised names too); both compare exactly. Folders are searched depth
// first in listing order; symbolically linked folders are not entered, and
// the walk is bounded in depth and entries.
#include <QString>
#include <QStringList>

namespace ShortcutFinder {

struct Limits {
    int depth = 6;         // folders below a searched folder entered
    int entries = 20000;   // entries looked at in all
};

// The folders searched, in order (those that exist).
QStringList searchFolders();
// Every match, in search order; nothing for an empty name.
QStringList find(const QString& name, const Limits& limits = {});

}
