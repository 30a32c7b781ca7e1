/*
 * Reads and writes single values of deploy.ini, opening the file anew at each call, so a changed
 * value counts from the next read. tlsCaFile builds on value and adds path handling.
 */
#include "core/setting/deploysettings.h"

#include "utils/apppaths.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

QString DeploySettings::value(const QString& key, const QString& defaultValue)
{
    QSettings settings(AppPaths::deployIni(), QSettings::IniFormat);
    // Has to come before the first read or write; otherwise Qt 5 would not treat the file's
    // non-ASCII characters as UTF-8.
    settings.setIniCodec("UTF-8");
    if (settings.status() != QSettings::NoError)
        qWarning() << "deploy.ini could not be read; using built-in defaults";
    // The default covers an absent key only. A key present with an empty value gives "", which is
    // why the OCR clients test for that.
    return settings.value(key, defaultValue).toString();
}

void DeploySettings::setValue(const QString& key, const QString& value)
{
    QSettings settings(AppPaths::deployIni(), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
    // Writes now, so that the status below tells whether it worked.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning() << "deploy.ini could not be written";
}

QString DeploySettings::tlsCaFile()
{
    QString path = value(QStringLiteral("tlsCaFile"));
    // A relative path counts from the application's folder, not the working directory.
    if (!path.isEmpty() && QFileInfo(path).isRelative())
        path = AppPaths::filePath(path);
    return path;
}
