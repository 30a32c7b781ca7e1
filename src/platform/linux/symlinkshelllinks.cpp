#include "platform/linux/symlinkshelllinks.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace {
// The first word of an Exec line, with the desktop-entry quoting removed.
QString firstExecWord(const QString& exec)
{
    QString word;
    bool quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (c == QLatin1Char('\\') && quoted && i + 1 < exec.size()) {
            word += exec.at(++i);
            continue;
        }
        if (c.isSpace() && !quoted) {
            if (!word.isEmpty())
                break;
            continue;
        }
        word += c;
    }
    return word;
}

QString desktopEntryTarget(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inEntry = false;
    QString type, url, exec;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("URL"))
            url = value;
        else if (key == QLatin1String("Exec"))
            exec = value;
    }
    if (type == QLatin1String("Link")) {
        const QUrl u(url);
        return u.isLocalFile() ? u.toLocalFile() : QString();
    }
    if (type == QLatin1String("Application")) {
        const QString program = firstExecWord(exec);
        if (program.isEmpty())
            return {};
        if (QFileInfo(program).isAbsolute())
            return program;
        return QStandardPaths::findExecutable(program);
    }
    return {};
}
}

QString SymlinkShellLinks::resolveTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        return QFileInfo::exists(target) ? target : QString();
    }
    if (info.isFile() && info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return desktopEntryTarget(path);
    return {};
}
