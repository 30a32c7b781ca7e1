/*
 * Walks the shortcut folders recursively and collects the paths whose name fits. find() runs one
 * Walk through all of searchFolders(), so the results and the entry count add up across folders
 * and the entry limit holds for the search as a whole. The depth limit starts afresh at 0 in each
 * searched folder.
 */
#include "core/command/shortcutfinder.h"

#include "platform/linux/desktopentry.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
struct Walk {
    QString name;
    ShortcutFinder::Limits limits;
    QStringList results;
    int entries = 0;
};

bool matches(const QFileInfo& info, const QString& name)
{
    // Tested before the link check, so a linked .desktop file is matched by the names inside it
    // and not by its file name. Hidden entries never match.
    if (DesktopEntry::isDesktopFile(info.filePath())) {
        const DesktopEntry entry = DesktopEntry::read(info.filePath());
        return !entry.hidden && entry.names.contains(name);
    }
    if (info.isSymLink() || (info.isFile() && info.isExecutable()))
        return info.baseName() == name;
    return false;
}

void searchFolder(Walk& walk, const QString& folder, int depth)
{
    // QDir::System makes the listing include links whose target is gone, and these can still match
    // by name.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    while (it.hasNext()) {
        if (++walk.entries > walk.limits.entries) {
            // The count keeps rising as the recursion unwinds, because each outer level adds one
            // more before it returns. Only the first step past the limit equals limit + 1, so the
            // warning appears once.
            if (walk.entries == walk.limits.entries + 1)
                qWarning() << "shortcut search stopped after" << walk.limits.entries << "entries";
            return;
        }
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink()) {
            // With a limit of 6, a folder found at depth 5 is entered as depth 6, but the folders
            // inside that one are skipped.
            if (depth < walk.limits.depth)
                searchFolder(walk, info.filePath(), depth + 1);
            continue;
        }
        if (matches(info, walk.name))
            walk.results << info.filePath();
    }
}
}

namespace ShortcutFinder {

QStringList searchFolders()
{
    QStringList folders;
    auto add = [&folders](const QString& folder) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !folders.contains(folder))
            folders << folder;
    };
    add(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    QDir home(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    // For a home of /home/user this gives /home/Public/Desktop.
    if (home.cdUp())
        add(home.filePath(QStringLiteral("Public/Desktop")));
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        add(folder);
    return folders;
}

QStringList find(const QString& name, const Limits& limits)
{
    if (name.isEmpty())
        return {};
    Walk walk;
    walk.name = name;
    walk.limits = limits;
    for (const QString& folder : searchFolders()) {
        searchFolder(walk, folder, 0);
        if (walk.entries > limits.entries)
            break;
    }
    return walk.results;
}

}
