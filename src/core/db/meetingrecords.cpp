/*
 * Maps meeting records to SQL statements on a database the caller owns and has opened; nothing is
 * cached here. The table must exist before the other functions can succeed. A record starts
 * without a summary: insert returns its id, and setSummary later uses that id to fill in
 * meeting_AI. When a statement fails, the reason is left in db.lastError().
 */
#include "core/db/meetingrecords.h"

#include "core/db/sqlitedb.h"

#include <QVariant>

namespace MeetingRecords {

bool createTable(SQLiteDB& db)
{
    // AUTOINCREMENT: the id of a deleted record is never given again, so a
    // summary meant for it cannot land in a later meeting.
    return db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS users ("
                                  "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "meeting_name TEXT, "
                                  "meeting_time TEXT, "
                                  "meeting_content TEXT, "
                                  "meeting_translate TEXT, "
                                  "meeting_AI TEXT, "
                                  "meeting_wav BLOB, "
                                  "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)"));
}

QVector<Listed> list(SQLiteDB& db)
{
    QVector<Listed> records;
    // Leaves out the audio, so listing does not load every recording into memory.
    const auto rows = db.query(QStringLiteral("SELECT id, meeting_name, meeting_time, meeting_content FROM users"));
    records.reserve(rows.size());
    for (const auto& row : rows) {
        if (row.size() < 4)
            continue;
        records.append({row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toString()});
    }
    return records;
}

std::optional<Stored> find(SQLiteDB& db, int id)
{
    // The column order must match the field order of Stored, because the result below is filled by
    // position.
    const auto rows = db.query(QStringLiteral("SELECT meeting_content, meeting_translate, meeting_AI, meeting_wav "
                                              "FROM users WHERE id = ?"),
                               {id});
    if (rows.isEmpty() || rows.first().size() < 4)
        return std::nullopt;
    const auto& row = rows.first();
    return Stored{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toByteArray()};
}

int insert(SQLiteDB& db, const NewMeeting& meeting)
{
    // meeting_AI is not named, so it starts as NULL, which find turns into an empty string;
    // created_at gets its default.
    const bool stored = db.exec(QStringLiteral("INSERT INTO users (meeting_name, meeting_time, meeting_content, "
                                               "meeting_translate, meeting_wav) VALUES (?, ?, ?, ?, ?)"),
                                {meeting.name, meeting.length, meeting.transcript, meeting.translation, meeting.wav});
    // The id is read only after success: after a failed insert, lastInsertId() would still give
    // the id of an earlier record.
    return stored ? int(db.lastInsertId()) : -1;
}

bool setSummary(SQLiteDB& db, int id, const QString& html)
{
    return db.exec(QStringLiteral("UPDATE users SET meeting_AI = ? WHERE id = ?"), {html, id});
}

bool remove(SQLiteDB& db, int id)
{
    return db.exec(QStringLiteral("DELETE FROM users WHERE id = ?"), {id});
}

}
