/*
 * Parses desktop entry files and undoes their two levels of escaping. read() goes line by line and
 * keeps known keys of the main group; it unescapes names and the URL but leaves Exec raw, because
 * execArguments() starts by unescaping it. Doing that twice would eat backslashes that belong to
 * the quoting level. The functions share no state.
 */
#include "platform/linux/desktopentry.h"

#include <QFile>
#include <QFileInfo>

DesktopEntry DesktopEntry::read(const QString& path)
{
    DesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    // Says only that the file could be opened: an empty file is readable too, with all its fields
    // at their defaults.
    entry.readable = true;
    bool inEntry = false;
    QString name;
    QStringList localised;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header switches collection on or off, so the Name or Exec of another
            // group cannot overwrite those of the main one.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" and lines with an empty key. Only the first "=" splits, so
        // "Exec=a b=c" keeps the value "a b=c".
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Type"))
            entry.type = value;
        else if (key == QLatin1String("URL"))
            entry.url = unescapeString(value);
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value == QLatin1String("true");
        else if (key == QLatin1String("Name"))
            name = unescapeString(value);
        else if (key.startsWith(QLatin1String("Name[")) && key.endsWith(QLatin1Char(']')))
            localised << unescapeString(value);
    }
    // The plain Name is held back until now so that it leads the list even when localised names
    // come before it in the file. Without one, the list starts with the first localised name.
    if (!name.isEmpty())
        entry.names << name;
    entry.names << localised;
    return entry;
}

bool DesktopEntry::isDesktopFile(const QString& path)
{
    // Judges by the text after the last dot and does not open the file: "a.b.DESKTOP" passes.
    return QFileInfo(path).suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

QString DesktopEntry::unescapeString(const QString& value)
{
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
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

// The value app "a b" %U 5%% gives three arguments: app, then a b, then 5%.
QStringList DesktopEntry::execArguments(const QString& exec)
{
    const QString text = unescapeString(exec);
    QStringList arguments;
    QString word;
    bool inWord = false;
    bool quoted = false;
    auto endWord = [&] {
        // inWord tells an empty quoted argument, which is kept as an empty string, from a run of
        // spaces, which adds nothing.
        if (inWord)
            arguments << word;
        word.clear();
        inWord = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                word += text.at(++i);
            } else if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('%')) {
                word += c;
                ++i;
            } else {
                word += c;
            }
            continue;
        }
        if (c.isSpace()) {
            endWord();
            continue;
        }
        // A quote does not end the word it stands in: a"b c"d gives the single argument ab cd.
        if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
            continue;
        }
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar code = text.at(++i);
            if (code == QLatin1Char('%')) {
                word += code;
                inWord = true;
            }
            // Any other field code stands for files, addresses or icons the
            // launcher would pass; a command opened by itself passes none.
            continue;
        }
        word += c;
        inWord = true;
    }
    // The last word has no space after it, so it is added here; a quote left open ends here too.
    endWord();
    return arguments;
}
