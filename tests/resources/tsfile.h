#pragma once
// A translation source file (.ts) as the checks see it: its language field
// and its messages, each with the text, the translation and the state that
// lupdate and the translator leave on it.
#include <QList>
#include <QString>
#include <QStringList>

struct TsMessage {
    QString context;
    QString source;
    QString comment;       // the disambiguation, "" when none
    QString translation;   // the singular form; numerus messages fill `forms`
    QStringList forms;
    QString type;          // "unfinished", "vanished", "obsolete" or ""
    bool numerus = false;
    int locations = 0;     // <location> elements: line numbers the files must not carry

    // One message per context, text and disambiguation.
    QString key() const { return context + QChar(0x1f) + source + QChar(0x1f) + comment; }
    // "context Foo, text "bar"" for failure messages.
    QString where() const;
};

struct TsFile {
    QString language;
    QList<TsMessage> messages;
    QString error;  // why the file could not be read; "" when it was

    static TsFile read(const QString& path);
};
