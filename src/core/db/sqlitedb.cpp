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
    const QString name = m_db.connectionName();
    // The handle must be gone before the connection can be removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool SQLiteDB::open(const QString& path)
{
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

QVector<QVector<QVariant>> SQLiteDB::query(const QString& sql, const QVector<QVariant>& binds)
{
    QVector<QVector<QVariant>> rows;
    QSqlQuery q(m_db);
    q.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i), QSql::In);
    if (!q.exec()) {
        m_lastError = q.lastError().text();
        qWarning() << "Query error:" << m_lastError;
        return rows;
    }
    while (q.next()) {
        const int columns = q.record().count();
        QVector<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        rows.append(row);
    }
    return rows;
}
