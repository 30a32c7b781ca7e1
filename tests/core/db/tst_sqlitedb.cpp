// The SQLite wrapper: opening, binding values as data, failures that leave
// a defined result, and the connection gone when the wrapper is.
#include "core/db/sqlitedb.h"
#include "testenv.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

// Drives SQLiteDB against real SQLite files and checks what callers can rely on after success,
// failure, close and destruction. Each test builds its own TestEnv and then its wrapper, so the
// wrapper is destroyed first and lets go of the database before the environment ends. The tests
// read an outcome from the returned rows, from exec()'s result or query()'s ok flag, and from
// lastError(), which keeps an old failure across later successes. Qt's default connection name is
// shared by the whole process, so a wrapper that left it registered would disturb the tests after
// it.
class TstSQLiteDB : public QObject {
    Q_OBJECT
private slots:
    void openInMissingFolderFails();
    void bindsInOrderKeepingHostileValueAsData();
    void tooFewBindsFails();
    void rowsAndColumns();
    void emptySelectKeepsLastError();
    void closeTwiceAndReopen();
    void successToldApartFromNoRows();
    void lastInsertIdFollowsSuccessfulInserts();
    void connectionRemovedOnDestruction();
};

void TstSQLiteDB::openInMissingFolderFails()
{
    TestEnv env;
    SQLiteDB db;
    // An expected message must be announced before the call that logs it, and the test fails if it
    // does not come. The ".+" also demands a non-empty reason between the quotes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database open error: \".+\"$")));
    // SQLite can create a missing file but not missing folders, so the open has to fail.
    QVERIFY(!db.open(env.path("no/such/folder/test.db")));
    QVERIFY(!db.lastError().isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Query error: ")));
    // A query without an open database warns and returns no rows.
    QVERIFY(db.query(QStringLiteral("SELECT 1")).isEmpty());
}

void TstSQLiteDB::bindsInOrderKeepingHostileValueAsData()
{
    TestEnv env;
    SQLiteDB db;
    QVERIFY(db.open(env.path("test.db")));
    db.query(QStringLiteral("CREATE TABLE users (id INTEGER PRIMARY KEY, meeting_name TEXT, meeting_time TEXT)"));
    // Spliced into the SQL text, the quote after x would end the literal and the rest would be
    // read as SQL. Bound, the whole string is one value and comes back unchanged.
    const QString hostile = QStringLiteral("x'); DROP TABLE users; --");
    db.query(QStringLiteral("INSERT INTO users (meeting_name, meeting_time) VALUES (?, ?)"),
             {hostile, QStringLiteral("2026-12-18")});
    // Since failures stay in lastError(), an empty one here covers both the CREATE and the INSERT.
    QVERIFY(db.lastError().isEmpty());
    const auto rows = db.query(QStringLiteral("SELECT meeting_name, meeting_time FROM users"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toString(), hostile);
    QCOMPARE(rows[0][1].toString(), QStringLiteral("2026-12-18"));
}

void TstSQLiteDB::tooFewBindsFails()
{
    TestEnv env;
    SQLiteDB db;
    QVERIFY(db.open(env.path("test.db")));
    db.query(QStringLiteral("CREATE TABLE t (a TEXT, b TEXT)"));
    // Two placeholders get one value. The statement must fail as a whole, not store a row with
    // NULL in b.
    const auto result = db.query(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {QStringLiteral("only one")});
    QVERIFY(result.isEmpty());
    QVERIFY(!db.lastError().isEmpty());
    QCOMPARE(db.query(QStringLiteral("SELECT COUNT(*) FROM t")).value(0).value(0).toInt(), 0);
}

void TstSQLiteDB::rowsAndColumns()
{
    TestEnv env;
    SQLiteDB db;
    QVERIFY(db.open(env.path("test.db")));
    db.query(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT, c BLOB)"));
    for (int i = 0; i < 3; ++i)
        db.query(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"),
                 {i, QStringLiteral("row %1").arg(i), QByteArray(1, char(i))});
    // The loop stored a = 0, 1, 2. The bound 1 drops row 0, and DESC puts a = 2 in rows[0] and a =
    // 1 in rows[1].
    const auto rows = db.query(QStringLiteral("SELECT a, b, c FROM t WHERE a >= ? ORDER BY a DESC"), {1});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].size(), 3);
    QCOMPARE(rows[0][0].toInt(), 2);
    QCOMPARE(rows[1][1].toString(), QStringLiteral("row 1"));
    QCOMPARE(rows[1][2].toByteArray(), QByteArray(1, '\x01'));
}

void TstSQLiteDB::emptySelectKeepsLastError()
{
    TestEnv env;
    SQLiteDB db;
    QVERIFY(db.open(env.path("test.db")));
    db.query(QStringLiteral("SELECT * FROM missing_table"));
    const QString error = db.lastError();
    QVERIFY(!error.isEmpty());
    db.query(QStringLiteral("CREATE TABLE t (a)"));
    QVERIFY(db.query(QStringLiteral("SELECT a FROM t WHERE a = ?"), {42}).isEmpty());
    // Two statements have succeeded since the failure and the text is still the same, so
    // lastError() cannot tell whether the latest call worked.
    QCOMPARE(db.lastError(), error);
}

void TstSQLiteDB::closeTwiceAndReopen()
{
    TestEnv env;
    SQLiteDB db;
    QVERIFY(db.open(env.path("one.db")));
    db.close();
    // A second close must do no harm and must not prevent the reopening below.
    db.close();
    QVERIFY(!db.isOpen());
    QVERIFY(db.open(env.path("two.db")));
    // SQLite may put off creating a new file until it is first used, so a table is written before
    // looking for two.db.
    db.query(QStringLiteral("CREATE TABLE t (a)"));
    QVERIFY(QFile::exists(env.path("two.db")));
}

void TstSQLiteDB::successToldApartFromNoRows()
{
    TestEnv env;
    SQLiteDB db;
    QVERIFY(db.open(env.path("test.db")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a TEXT NOT NULL)")));
    // An earlier failure stays in lastError(); the result alone tells.
    QVERIFY(!db.exec(QStringLiteral("SELECT * FROM missing_table")));
    QVERIFY(!db.lastError().isEmpty());
    // The table is empty, so this UPDATE and the DELETE after it match no rows, which still counts
    // as success.
    QVERIFY(db.exec(QStringLiteral("UPDATE t SET a = ? WHERE a = ?"), {QStringLiteral("x"), QStringLiteral("y")}));
    QVERIFY(db.exec(QStringLiteral("DELETE FROM t WHERE a = ?"), {QStringLiteral("nothing")}));
    // An empty QVariant is bound as NULL, which the NOT NULL column rejects.
    QVERIFY(!db.exec(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QVariant()}));

    // Starting from false, the flag must be set to true by the first query. The second, on a
    // column that does not exist, must then set it back to false.
    bool ok = false;
    QVERIFY(db.query(QStringLiteral("SELECT a FROM t WHERE a = ?"), {QStringLiteral("none")}, &ok).isEmpty());
    QVERIFY(ok);
    QVERIFY(db.query(QStringLiteral("SELECT b FROM t"), {}, &ok).isEmpty());
    QVERIFY(!ok);
}

void TstSQLiteDB::lastInsertIdFollowsSuccessfulInserts()
{
    TestEnv env;
    SQLiteDB db;
    QVERIFY(db.open(env.path("test.db")));
    QCOMPARE(db.lastInsertId(), qint64(-1));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT NOT NULL)")));
    // Creating a table is a success but no insert, so the id stays at -1.
    QCOMPARE(db.lastInsertId(), qint64(-1));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QStringLiteral("one")}));
    QCOMPARE(db.lastInsertId(), qint64(1));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QStringLiteral("two")}));
    QCOMPARE(db.lastInsertId(), qint64(2));
    // Neither a failed insert nor other statements move it.
    QVERIFY(!db.exec(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QVariant()}));
    QVERIFY(db.exec(QStringLiteral("UPDATE t SET a = ? WHERE id = ?"), {QStringLiteral("uno"), 1}));
    QVERIFY(db.exec(QStringLiteral("DELETE FROM t WHERE id = ?"), {2}));
    QCOMPARE(db.query(QStringLiteral("SELECT a FROM t")).size(), 1);
    // Row 2 is gone by now, yet its id is still reported: the value is remembered from the insert,
    // not looked up in the table.
    QCOMPARE(db.lastInsertId(), qint64(2));
    // A removed id is never given again.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QStringLiteral("three")}));
    // Only row 1 is left, so a plain INTEGER PRIMARY KEY would hand out 2 again. AUTOINCREMENT
    // remembers the highest id used and gives 3.
    QCOMPARE(db.lastInsertId(), qint64(3));

    db.close();
    QVERIFY(db.open(env.path("other.db")));
    // The id belongs to the open database, so one from test.db must not show up after other.db is
    // opened.
    QCOMPARE(db.lastInsertId(), qint64(-1));
}

void TstSQLiteDB::connectionRemovedOnDestruction()
{
    TestEnv env;
    {
        // The inner scope ends the wrapper without a close() call, so the destructor alone has to
        // remove the connection.
        SQLiteDB db;
        QVERIFY(db.open(env.path("test.db")));
        QVERIFY(QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
    }
    QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
    // A new wrapper gets a fresh connection, without Qt's duplicate warning.
    SQLiteDB again;
    QVERIFY(again.open(env.path("test.db")));
}

QTEST_GUILESS_MAIN(TstSQLiteDB)
#include "tst_sqlitedb.moc"
