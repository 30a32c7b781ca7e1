#pragma once
// The meeting records: one row of the table `users` per finished meeting.
// Every statement names its columns and takes its values as binds.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

class SQLiteDB;

namespace MeetingRecords {

// What the list shows of a record.
struct Listed {
    int id = -1;
    QString name;        // start of the recording, "yyyy/MM/dd hh:mm:ss"
    QString length;      // "hh:mm:ss"
    QString transcript;
};

// What opening a record shows.
struct Stored {
    QString transcript;
    QString translation;
    QString summaryHtml;  // empty until a summary is stored
    QByteArray wav;
};

struct NewMeeting {
    QString name;
    QString length;
    QString transcript;
    QString translation;
    QByteArray wav;
};

// Creates the table when it is missing; an existing one is left as it is.
bool createTable(SQLiteDB& db);
// Every record, in the order the database keeps them. Empty on failure too.
QVector<Listed> list(SQLiteDB& db);
// Nothing when no record has the id or the query fails.
std::optional<Stored> find(SQLiteDB& db, int id);
// The new record's id; -1 on failure.
int insert(SQLiteDB& db, const NewMeeting& meeting);
// Succeeds, changing nothing, when no record has the id.
bool setSummary(SQLiteDB& db, int id, const QString& html);
bool remove(SQLiteDB& db, int id);

}
