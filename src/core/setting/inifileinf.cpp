#include "core/setting/inifileinf.h"

#include "utils/apppaths.h"

#include <QDebug>
#include <QSettings>

namespace {
// A flush that fails is not the callers' concern, but it is worth a line.
void syncAndReport(QSettings& settings)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning() << "settings could not be written:" << settings.fileName();
}
}

QString IniFileInf::get_keydefine(const QString& key)
{
    QSettings settings(AppPaths::optionIni(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        qWarning() << "option.ini could not be read; settings read as empty:" << settings.fileName();
    const QString value = settings.value(key).toString();
    qDebug() << "get key:" + key + "," + value;
    return value;
}

void IniFileInf::set_keydefine(const QString& key, const QString& value)
{
    qDebug() << "保存配置:" + key + "," + value;
    if (get_keydefine(key) == value) {
        qDebug() << "数值一样不修改文件";
        return;
    }
    QSettings settings(AppPaths::optionIni(), QSettings::IniFormat);
    settings.setValue(key, value);
    syncAndReport(settings);
}

void IniFileInf::saveAllConfig(QHash<QString, QString>& pairs)
{
    QSettings settings(AppPaths::optionIni(), QSettings::IniFormat);
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        qDebug() << "保存配置:" << it.key() << "," << it.value();
        settings.setValue(it.key(), it.value());
    }
    syncAndReport(settings);
}

QString IniFileInf::get_cmdkey()
{
    QSettings settings(AppPaths::cmdkeyIni(), QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("cmdkey"));
    // A hand-edited value with a comma outside quotes reads as a list; its
    // parts are the commands still (only the spaces around the commas go).
    if (value.type() == QVariant::StringList) {
        qWarning() << "cmdkey.ini holds an unquoted comma; read as one value";
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

void IniFileInf::set_cmdkey(const QString& value)
{
    QSettings settings(AppPaths::cmdkeyIni(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("cmdkey"), value);
    syncAndReport(settings);
}
