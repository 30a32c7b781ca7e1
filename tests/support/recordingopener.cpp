/*
 * Writes small shell scripts into a temporary folder placed first on PATH, and reads back the
 * record they append to. The constructor makes the `xdg-open` script, while makeProgram() adds
 * others that share the same record file. runs() parses that file afresh at each call, and lines()
 * flattens its result.
 */
#include "recordingopener.h"

#include <QDir>
#include <QFile>

namespace {
// The record's path sits inside single quotes: a temporary folder's name
// holds none.
QByteArray recorderScript(const QString& name, const QString& record)
{
    return "#!/bin/sh\n"
           "{ printf '%s\\t%s' '" + QFile::encodeName(name) + "' \"$PWD\"\n"
           "  for a in \"$@\"; do printf '\\t%s' \"$a\"; done\n"
           "  printf '\\n'\n"
           "} >> '" + QFile::encodeName(record) + "'\n";
}
}

RecordingOpener::RecordingOpener()
{
    // Set before makeProgram() runs, since the script carries this path in its text.
    m_record = m_dir.filePath(QStringLiteral("record"));
    m_valid = m_dir.isValid() && QDir().mkpath(binDir()) && !makeProgram(QStringLiteral("xdg-open")).isEmpty();
    // The old values are already held: m_saved is built before this body runs, and is destroyed
    // after m_dir.
    qputenv("PATH", QFile::encodeName(binDir()) + ':' + qgetenv("PATH"));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
}

QString RecordingOpener::makeProgram(const QString& name)
{
    const QString path = QDir(binDir()).filePath(name);
    QFile file(path);
    const QByteArray script = recorderScript(name, m_record);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
        return {};
    // Closing flushes the script to disk before anything can run it.
    file.close();
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        return {};
    return path;
}

QList<RecordingOpener::Run> RecordingOpener::runs() const
{
    QList<Run> out;
    QFile file(m_record);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QList<QByteArray> lines = file.readAll().split('\n');
    // "a\nb\n" splits into "a", "b" and "", while an unfinished "a\nb" loses its "b".
    lines.removeLast();  // "" after the last line, or a run still being written
    for (const QByteArray& line : lines) {
        QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (fields.size() < 2)
            continue;
        Run run;
        run.program = fields.takeFirst();
        run.workingDirectory = fields.takeFirst();
        run.arguments = fields;
        out.append(run);
    }
    return out;
}

QStringList RecordingOpener::lines() const
{
    QStringList out;
    for (const Run& run : runs())
        out << (QStringList{run.program} + run.arguments).join(QLatin1Char(' '));
    return out;
}

void RecordingOpener::clear()
{
    // The next run creates the file again through ">>".
    QFile::remove(m_record);
}
