#include "platform/linux/symlinkshelllinks.h"

#include "platform/linux/desktopentry.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
// An application entry's command with its program found: an absolute path
// as it stands, a bare name on PATH. Empty when there is no such program.
QStringList applicationCommand(const DesktopEntry& entry)
{
    if (entry.type != QLatin1String("Application"))
        return {};
    QStringList command = DesktopEntry::execArguments(entry.exec);
    if (command.isEmpty())
        return {};
    if (!QFileInfo(command.first()).isAbsolute()) {
        const QString found = QStandardPaths::findExecutable(command.first());
        if (found.isEmpty())
            return {};
        command.first() = found;
    }
    return command;
}
}

QString SymlinkShellLinks::resolveTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        return QFileInfo::exists(target) ? target : QString();
    }
    if (!info.isFile() || !DesktopEntry::isDesktopFile(path))
        return {};
    const DesktopEntry entry = DesktopEntry::read(path);
    if (entry.type == QLatin1String("Link")) {
        const QUrl url(entry.url);
        return url.isLocalFile() ? url.toLocalFile() : QString();
    }
    return applicationCommand(entry).value(0);
}

QStringList SymlinkShellLinks::resolveCommand(const QString& path)
{
    // A symbolic link to an entry starts what the entry starts.
    const QFileInfo info(path);
    if (!info.isFile()
        || !(DesktopEntry::isDesktopFile(path) || DesktopEntry::isDesktopFile(info.canonicalFilePath())))
        return {};
    return applicationCommand(DesktopEntry::read(path));
}
