#pragma once
#include <QHash>
#include <QString>

// The settings store: static functions over option.ini and cmdkey.ini in the
// application folder. Nothing is cached; every call opens the file again, so a
// value written anywhere takes effect at the next read everywhere.
class IniFileInf {
public:
    static QString get_keydefine(const QString& key);
    static void set_keydefine(const QString& key, const QString& value);
    static void saveAllConfig(QHash<QString, QString>& pairs);
    static QString get_cmdkey();
    static void set_cmdkey(const QString& value);
};
