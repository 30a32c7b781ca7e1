#include "platform/linux/desktopautostart.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {
struct Entry {
    bool found = false;
    bool hidden = false;
    QString exec;  // raw value, string escapes still in
};

Entry readEntry(const QString& path)
{
    Entry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    entry.found = true;
    bool inMainGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line.trimmed() == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        if (line.startsWith(QLatin1String("Exec=")))
            entry.exec = line.mid(5);
        else if (line.trimmed() == QLatin1String("Hidden=true"))
            entry.hidden = true;
    }
    return entry;
}

// The string-level escapes of a desktop entry value: \s \n \t \r \\.
QString unescapeString(const QString& value)
{
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += c; out += next; break;  // not a string escape: left for the quoting level
        }
    }
    return out;
}
}

QString DesktopAutostart::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/Zym.desktop");
}

QString DesktopAutostart::execValue(const QString& program)
{
    // Quoting level: inside double quotes ", `, $ and \ take a backslash, and
    // a literal % is doubled (else it reads as a field code).
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
    }
    quoted += QLatin1Char('"');
    // String level, read first: every backslash doubled, line breaks escaped.
    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\': value += QLatin1String("\\\\"); break;
        case '\n': value += QLatin1String("\\n"); break;
        case '\t': value += QLatin1String("\\t"); break;
        case '\r': value += QLatin1String("\\r"); break;
        default: value += c; break;
        }
    }
    return value;
}

QString DesktopAutostart::firstExecArgument(const QString& value)
{
    const QString text = unescapeString(value).trimmed();
    QString argument;
    if (text.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < text.size(); ++i) {
            QChar c = text.at(i);
            if (c == QLatin1Char('"'))
                break;
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                c = text.at(++i);
            argument += c;
        }
    } else {
        argument = text.section(QLatin1Char(' '), 0, 0);
    }
    return argument.replace(QLatin1String("%%"), QLatin1String("%"));
}

bool DesktopAutostart::isEnabled()
{
    const Entry entry = readEntry(entryPath());
    return entry.found && !entry.hidden;
}

QString DesktopAutostart::storedCommand()
{
    const Entry entry = readEntry(entryPath());
    if (!entry.found || entry.hidden || entry.exec.isEmpty())
        return QString();
    return firstExecArgument(entry.exec);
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
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[Desktop Entry]\nType=Application\nName=Zym\n"
        << "Exec=" << execValue(programPath) << "\nX-GNOME-Autostart-enabled=true\n";
    out.flush();
    if (!file.commit()) {
        qWarning() << "autostart entry could not be saved:" << path;
        return false;
    }
    return true;
}
