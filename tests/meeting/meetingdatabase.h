/*
 * Opens the application's SQLite file under a connection name of its own and runs SQL given by the
 * test. Reads and writes both pass through run(), which binds the values and logs a failure as a
 * warning. Reads are then copied into plain lists, so no query outlives its call. The connection
 * lives as long as the object.
 */
#pragma once
// A second connection to the meeting page's database file, for tests: to look
// at what is stored and to add what the page itself never writes (triggers,
// odd rows).
#include "utils/apppaths.h"

#include <QDebug>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

class MeetingDatabase {
public:
    MeetingDatabase()
    {
        // The connection name is fixed, so only one object may exist at a time: a second
        // addDatabase() with this name would replace the first connection.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("meetingDatabaseCheck"));
        m_db.setDatabaseName(AppPaths::database());
        m_open = m_db.open();
    }
    ~MeetingDatabase()
    {
        m_db.close();
        // The handle has to be dropped before removeDatabase(), or Qt warns that the connection is
        // still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("meetingDatabaseCheck"));
    }
    bool isOpen() const { return m_open; }

    bool exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(m_db);
        return run(q, sql, binds);
    }
    QList<QVariantList> rows(const QString& sql, const QVariantList& binds = {})
    {
        QList<QVariantList> result;
        QSqlQuery q(m_db);
        // A failed query gives the same empty list as one without rows; only the warning tells
        // them apart.
        if (!run(q, sql, binds))
            return result;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            result << row;
        }
        return result;
    }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        // QList::value() gives a default for a missing index, so no row at all yields an invalid
        // QVariant instead of a crash.
        return rows(sql, binds).value(0).value(0);
    }
    QList<int> ids() { return column("SELECT id FROM users ORDER BY id"); }
    QList<int> column(const char* sql)
    {
        QList<int> out;
        // A NULL or non-numeric value becomes 0.
        for (const QVariantList& row : rows(QLatin1String(sql)))
            out << row.value(0).toInt();
        return out;
    }
    // Every record's summary column, by id ("<null>" for none).
    QMap<int, QString> summaries()
    {
        QMap<int, QString> out;
        for (const QVariantList& row : rows(QStringLiteral("SELECT id, meeting_AI FROM users")))
            out[row.at(0).toInt()] = row.at(1).isNull() ? QStringLiteral("<null>") : row.at(1).toString();
        return out;
    }

private:
    static bool run(QSqlQuery& q, const QString& sql, const QVariantList& binds)
    {
        q.prepare(sql);
        // Binds by position: the first value goes to the first placeholder.
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        if (q.exec())
            return true;
        qWarning() << "meeting database:" << q.lastError().text();
        return false;
    }

    QSqlDatabase m_db;
    bool m_open = false;
};
