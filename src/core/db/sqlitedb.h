#pragma once
// One SQLite database file on Qt's default connection, with parameterised
// statements whose result rows come back as lists of values. Used on the GUI
// thread only (Qt's connections may not cross threads); one instance at a time.
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class SQLiteDB : public QObject {
    Q_OBJECT
public:
    explicit SQLiteDB(QObject* parent = nullptr);
    // Closes the database and removes the connection.
    ~SQLiteDB() override;

    // Opens (SQLite creates a missing file). False, a warning and lastError()
    // on failure.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_db.isOpen(); }

    // Prepares sql (positional "?" placeholders), binds binds in order and
    // runs it. Every row, every column. Empty on failure (see lastError()) and
    // for statements that return no rows; `ok`, when given, tells the two
    // apart. Values are bound, never spliced into the text.
    QVector<QVector<QVariant>> query(const QString& sql, const QVector<QVariant>& binds = {}, bool* ok = nullptr);
    // The same for a statement whose rows nobody reads (INSERT, UPDATE,
    // DELETE, CREATE): true when it ran.
    bool exec(const QString& sql, const QVector<QVariant>& binds = {});

    // The last failure of open, query or exec; not cleared by later successes.
    QString lastError() const { return m_lastError; }
    // The row id of the last row a successful statement inserted on this
    // connection; -1 before any (a failed insert leaves it as it was).
    qint64 lastInsertId() const { return m_lastInsertId; }

private:
    bool run(const QString& sql, const QVector<QVariant>& binds, QVector<QVector<QVariant>>* rows);

    QSqlDatabase m_db;
    QString m_lastError;
    qint64 m_lastInsertId = -1;
};
