/*
 * Turns the start at log-in on by writing a desktop entry and off by deleting it. The object keeps
 * no state: both queries read the entry from disk again. execValue encodes the program path
 * through two levels of escaping and firstExecArgument undoes them in reverse order, so
 * storedCommand gives back the path that setEnabled wrote. A change to one of the two needs the
 * matching change in the other.
 */
#include "platform/linux/desktopautostart.h"

#include "platform/linux/desktopentry.h"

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

// The path /a$b% becomes "/a\$b%%" after the first loop and "/a\\$b%%" after the second, the outer
// quotes being part of the value.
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

// A quoted value runs to its closing quote, with a backslash giving the next character as it is.
// An unquoted one ends at the first space, so "app -x" gives "app".
QString DesktopAutostart::firstExecArgument(const QString& value)
{
    const QString text = DesktopEntry::unescapeString(value).trimmed();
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

// A missing file is unreadable and so counts as off, just as a hidden entry does.
bool DesktopAutostart::isEnabled()
{
    const DesktopEntry entry = DesktopEntry::read(entryPath());
    return entry.readable && !entry.hidden;
}

QString DesktopAutostart::storedCommand()
{
    const DesktopEntry entry = DesktopEntry::read(entryPath());
    if (!entry.readable || entry.hidden || entry.exec.isEmpty())
        return QString();
    return firstExecArgument(entry.exec);
}

bool DesktopAutostart::setEnabled(bool on, const QString& programPath)
{
    const QString path = entryPath();
    if (!on) {
        // An entry that is already gone counts as success, so switching off twice returns true
        // both times.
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
    // QSaveFile writes to a temporary file and replaces the entry only in commit(), so a failed
    // write leaves the old entry whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "autostart entry could not be written:" << path;
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[Desktop Entry]\nType=Application\nName=Zym\n"
        << "Exec=" << execValue(programPath) << "\nX-GNOME-Autostart-enabled=true\n";
    // The stream has a buffer of its own; without this flush, commit() could save a file that
    // lacks the text.
    out.flush();
    if (!file.commit()) {
        qWarning() << "autostart entry could not be saved:" << path;
        return false;
    }
    return true;
}
