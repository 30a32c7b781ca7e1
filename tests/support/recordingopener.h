#pragma once
// A recording desktop opener: an `xdg-open` of the test's own first on PATH
// (BROWSER and DEFAULT_BROWSER unset, so Qt's opener takes it), and
// recording programs beside it. Each run appends one line to the record:
// the program's name, its working folder and its arguments, tab-separated.
// Qt keeps the opener it found first for the rest of the process, so make
// this before anything opens an address, and keep it for the whole test.
#include "savedenvironment.h"

#include <QStringList>
#include <QTemporaryDir>

class RecordingOpener {
public:
    RecordingOpener();
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool isValid() const { return m_valid; }
    QString binDir() const { return m_dir.filePath(QStringLiteral("bin")); }
    // A recording program of that name in binDir(); its path.
    QString makeProgram(const QString& name);

    struct Run {
        QString program;
        QString workingDirectory;
        QStringList arguments;
    };
    QList<Run> runs() const;
    // Each run as "program arg1 arg2 ..." (working folder left out).
    QStringList lines() const;
    void clear();

private:
    SavedEnvironment m_saved{"PATH", "BROWSER", "DEFAULT_BROWSER"};
    QTemporaryDir m_dir;
    QString m_record;
    bool m_valid = false;
};
