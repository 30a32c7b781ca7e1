#include "platform/linux/desktopautostart.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

QString DesktopAutostart::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/Zym.desktop");
}

bool DesktopAutostart::isEnabled()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    return !text.contains(QLatin1String("\nHidden=true"));
}

bool DesktopAutostart::setEnabled(bool on, const QString& programPath)
{
    const QString path = entryPath();
    if (!on) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            qWarning() << "autostart entry could not be removed:" << path;
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning() << "autostart folder could not be created for" << path;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "autostart entry could not be written:" << path;
        return false;
    }
    QString quoted = programPath;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[Desktop Entry]\nType=Application\nName=Zym\n"
        << "Exec=\"" << quoted << "\"\nX-GNOME-Autostart-enabled=true\n";
    out.flush();
    if (!file.commit()) {
        qWarning() << "autostart entry could not be saved:" << path;
        return false;
    }
    return true;
}
