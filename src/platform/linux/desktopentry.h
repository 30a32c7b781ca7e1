#pragma once
// Desktop Entry files (.desktop): the keys of their [Desktop Entry] group and
// the Exec line split as the format quotes it.
#include <QString>
#include <QStringList>

struct DesktopEntry {
    bool readable = false;
    QString type;              // "Application", "Link", ...
    QStringList names;         // Name, then every localised Name[...], as written
    QString url;               // URL of a Link, string escapes removed
    QString exec;              // Exec, raw (escapes still in)
    bool hidden = false;       // Hidden=true: the entry counts as deleted

    static DesktopEntry read(const QString& path);
    static bool isDesktopFile(const QString& path);

    // The string-level escapes of a value: \s \n \t \r \\.
    static QString unescapeString(const QString& value);
    // The program and its arguments of a raw Exec value: string escapes
    // first, then double-quoted arguments (inside them \ escapes " ` $ \),
    // field codes (%f, %U, %i, ...) dropped and %% read as %.
    static QStringList execArguments(const QString& exec);
};
