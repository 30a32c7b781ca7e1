#include "utils/devicefileutils.h"

#include "utils/apppaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

bool DeviceFileUtils::isSafeMarkerName(const QString& name)
{
    // Model names such as "DULM PSN519" hold a space; a single one between
    // other characters cannot change what the path names.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_.-]+( [A-Za-z0-9_.-]+)*$"));
    return name.size() <= 128 && safe.match(name).hasMatch() && name != QLatin1String(".")
        && name != QLatin1String("..");
}

bool DeviceFileUtils::checkFirstRunByFile(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (!isSafeMarkerName(name)) {
        // A serial number or model name from outside must not reach a path.
        qWarning() << "first-run marker name refused:" << name;
        return false;
    }
    const QString folder = AppPaths::deviceDir();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".flag");
    qDebug() << "checkFirstRunByFile： " << path;
    if (QFile::exists(path)) {
        qDebug() << "非首次运行";
        return false;
    }
    qDebug() << "首次运行，执行初始化...";
    // The device folder is made here, so first-run work happens once even on
    // an installation that did not ship it.
    if (!QDir().mkpath(folder))
        qWarning() << "device folder could not be created:" << folder;
    QFile marker(path);
    if (!marker.open(QIODevice::WriteOnly))
        qWarning() << "first-run marker could not be created:" << path;
    return true;
}
