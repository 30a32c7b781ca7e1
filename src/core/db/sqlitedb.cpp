/*
 * Wraps one Qt SQL connection so that query and exec share a single path, run, which prepares,
 * binds, executes and, for query only, copies the rows out. The constructor registers the
 * connection and the destructor removes it, while open and close deal only with the database file.
 * Statements need a successful open first.
 */
#include "core/db/sqlitedb.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

SQLiteDB::SQLiteDB(QObject* parent)
    : QObject(parent)
    , m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE")))
{
}

SQLiteDB::~SQLiteDB()
{
    close();
    // The name has to be read before the handle is replaced, since an empty handle no longer knows
    // its connection.
    const QString name = m_db.connectionName();
    // The handle must be gone before the connection can be removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool SQLiteDB::open(const QString& path)
{
    // Row ids belong to one file, so an id from a previously opened database must not survive.
    m_lastInsertId = -1;
    m_db.setDatabaseName(path);
    if (!m_db.open()) {
        m_lastError = m_db.lastError().text();
        qWarning() << "Database open error:" << m_lastError;
        return false;
    }
    return true;
}

void SQLiteDB::close()
{
    if (m_db.isOpen())
        m_db.close();
}

QVector<QVector<QVariant>> SQLiteDB::query(const QString& sql, const QVector<QVariant>& binds, bool* ok)
{
    QVector<QVector<QVariant>> rows;
    const bool ran = run(sql, binds, &rows);
    if (ok)
        *ok = ran;
    return rows;
}

bool SQLiteDB::exec(const QString& sql, const QVector<QVariant>& binds)
{
    return run(sql, binds, nullptr);
}

bool SQLiteDB::run(const QString& sql, const QVector<QVariant>& binds, QVector<QVector<QVariant>>* rows)
{
    QSqlQuery q(m_db);
    q.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i), QSql::In);
    if (!q.exec()) {
        m_lastError = q.lastError().text();
        qWarning() << "Query error:" << m_lastError;
        return false;
    }
    // The driver answers the connection's last insert row id (nothing
    // before the first insert); only an insert changes it.
    bool isNumber = false;
    // An invalid QVariant leaves isNumber false, so the stored id stays as it was instead of
    // turning into 0.
    const qint64 id = q.lastInsertId().toLongLong(&isNumber);
    if (isNumber)
        m_lastInsertId = id;
    if (!rows)
        return true;
    // The query starts before its first row, so next() must run before any value is read.
    while (q.next()) {
        const int columns = q.record().count();
        QVector<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        rows->append(row);
    }
    return true;
}
