/*
 * Lays out a small home and system tree in a temporary folder and points the environment at it.
 * The folder getters derive from root(), and the file helpers resolve their names through path().
 */
#include "desktophome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DesktopHome::DesktopHome()
{
    QDir().mkpath(home());
    QDir().mkpath(desktop());
    QDir().mkpath(userApplications());
    QDir().mkpath(systemApplications());
    // The old values are already saved here, because m_saved is a member and is built before this
    // body runs.
    qputenv("HOME", QFile::encodeName(home()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home() + QStringLiteral("/.local/share")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root() + QStringLiteral("/usr/share")));
}

QString DesktopHome::home() const { return root() + QStringLiteral("/home"); }
QString DesktopHome::desktop() const { return home() + QStringLiteral("/Desktop"); }
QString DesktopHome::userApplications() const { return home() + QStringLiteral("/.local/share/applications"); }
QString DesktopHome::systemApplications() const { return root() + QStringLiteral("/usr/share/applications"); }
QString DesktopHome::publicDesktop() const { return root() + QStringLiteral("/Public/Desktop"); }

QString DesktopHome::path(const QString& relative) const
{
    // An absolute path comes back unchanged, so pass relative ones to stay below home.
    return QDir(home()).filePath(relative);
}

bool DesktopHome::makeFolder(const QString& relative) const
{
    return QDir().mkpath(path(relative));
}

bool DesktopHome::writeFile(const QString& relative, const QByteArray& bytes, bool executable) const
{
    const QString file = path(relative);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QFile out(file);
    // A short write counts as failure too, though the file then stays behind.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return false;
    out.close();
    if (executable)
        return out.setPermissions(out.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return true;
}

bool DesktopHome::link(const QString& target, const QString& relative) const
{
    const QString file = path(relative);
    // The target is used as given, not resolved against home; an existing file at the link's place
    // makes this fail.
    return QDir().mkpath(QFileInfo(file).absolutePath()) && QFile::link(target, file);
}

QString DesktopHome::expand(QString text) const
{
    return text.replace(QLatin1String("$HOME"), home()).replace(QLatin1String("$ROOT"), root());
}
