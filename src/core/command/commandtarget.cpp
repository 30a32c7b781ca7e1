/*
 * Decides what kind of thing a target string is and hands it to the platform's desktop actions.
 * open() first separates local paths from web addresses, then shortcuts from ordinary paths. A
 * shortcut is resolved to a command line or, failing that, to a path for openPath(). That path is
 * not tested for being a shortcut again, so links that point at each other cannot cause endless
 * recursion here.
 */
#include "core/command/commandtarget.h"

#include "platform/linux/desktopentry.h"
#include "platform/platform.h"
#include "utils/systemutils.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {
bool isShortcut(const QString& target)
{
    return target.endsWith(QLatin1String("lnk"))
        || DesktopEntry::isDesktopFile(target)
        || QFileInfo(target).isSymLink();
}

bool openPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        qWarning() << "command target does not exist:" << path;
        return false;
    }
    DesktopActions& desktop = Platform::instance().desktopActions();
    const QString absolute = info.absoluteFilePath();
    // Folders usually carry the execute permission too, so isFile() is needed to keep them from
    // being started as programs.
    if (info.isFile() && info.isExecutable())
        return desktop.startProgram(absolute, {}, info.absolutePath());
    return desktop.openUrl(QUrl::fromLocalFile(absolute));
}

bool openShortcut(const QString& shortcut)
{
    // The command is tried first because it keeps the arguments. The bare target is only the
    // fallback for shortcuts that yield no command.
    const QStringList command = resolveLnkCommand(shortcut);
    if (!command.isEmpty()) {
        const QString program = command.first();
        return Platform::instance().desktopActions().startProgram(program, command.mid(1),
                                                                  QFileInfo(program).absolutePath());
    }
    const QString target = resolveLnkTarget(shortcut);
    if (target.isEmpty()) {
        qWarning() << "shortcut resolves to nothing:" << shortcut;
        return false;
    }
    return openPath(target);
}

// A scheme is a name and a colon ("https://", "mailto:"); a host and port
// ("localhost:8080") is not one.
bool hasScheme(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    return scheme.match(address).hasMatch();
}

bool openWebAddress(const QString& target)
{
    QString address = target.trimmed();
    if (address.isEmpty())
        return false;
    if (!hasScheme(address))
        address.prepend(QLatin1String("http://"));
    const QUrl url(address, QUrl::TolerantMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // Only http and https need a host. An address such as "mailto:x" has none and must still pass.
    if (!url.isValid() || (web && url.host().isEmpty())) {
        qWarning() << "command target is no address:" << target;
        return false;
    }
    return Platform::instance().desktopActions().openUrl(url);
}
}

namespace CommandTarget {

bool open(const QString& target)
{
    QString path = target;
    if (target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        path = QUrl(target).toLocalFile();
    } else if (!QDir::isAbsolutePath(target)) {
        // A relative shortcut would depend on the folder the program started in.
        if (target.endsWith(QLatin1String("lnk"))) {
            qWarning() << "shortcut is not an absolute path:" << target;
            return false;
        }
        return openWebAddress(target);
    }
    if (path.isEmpty())
        return false;
    // Shortcuts are tested first because openPath() looks through a symbolic link and would judge
    // the file behind it.
    return isShortcut(path) ? openShortcut(path) : openPath(path);
}

}
