// The signing pieces must match the published algorithms byte for byte, and
// the date must not follow the user's locale or time zone.
#include "utils/requestsigning.h"

#include <QLocale>
#include <QTest>
#include <QTimeZone>

// Each check is a pair of slots: Qt Test calls the _data slot first to build a table, then runs
// the slot without the suffix once per row. QFETCH looks columns up by name, so its variables must
// match the addColumn names and types.
class TstRequestSigning : public QObject {
    Q_OBJECT
private slots:
    void httpDate_data();
    void httpDate();
    void hmacKnownAnswers_data();
    void hmacKnownAnswers();
    void digestKnownAnswers_data();
    void digestKnownAnswers();
};

void TstRequestSigning::httpDate_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utc") << QDateTime(QDate(2026, 12, 17), QTime(1, 28, 18), Qt::UTC)
                         << "Thu, 17 Dec 2026 01:28:18 GMT";
    // Catches an unpadded day ("5 Mar") and a 12-hour clock: 15:04:09 must stay 15, not become 03.
    QTest::newRow("single-digit day, afternoon") << QDateTime(QDate(2027, 3, 5), QTime(15, 4, 9), Qt::UTC)
                                                 << "Fri, 05 Mar 2027 15:04:09 GMT";
    // The offset is 8 * 3600 = 28800 seconds, so 09:28:18 local time less eight hours is 01:28:18,
    // the same instant as the first row.
    QTest::newRow("east of utc is converted")
        << QDateTime(QDate(2026, 12, 17), QTime(9, 28, 18), QTimeZone(8 * 3600))
        << "Thu, 17 Dec 2026 01:28:18 GMT";
}

void TstRequestSigning::httpDate()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    // A default-constructed QLocale takes the current default, so it has to be made before
    // setDefault changes it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString date = RequestSigning::httpDate(when);
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // German as the default for later rows.
    QLocale::setDefault(previous);
    QCOMPARE(date, expected);
}

void TstRequestSigning::hmacKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("hex");
    // RFC 4231 test cases 2 and 6 (a key longer than the block size).
    QTest::newRow("rfc4231-2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                               << QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes exceed SHA-256's 64-byte block, so HMAC must hash the key first instead of padding
    // it with zeros.
    QTest::newRow("rfc4231-6") << QByteArray(131, '\xaa')
                               << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
                               << QByteArray("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

void TstRequestSigning::hmacKnownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, hex);
    // The vectors are written in hex while the function returns Base64, so the 32 decoded bytes
    // are encoded again before comparing.
    QCOMPARE(RequestSigning::hmacSha256Base64(key, message), QByteArray::fromHex(hex).toBase64());
}

void TstRequestSigning::digestKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("SHA-256=ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    // An empty body still has a digest, the hash of zero bytes, and not an empty value.
    QTest::newRow("empty") << QByteArray() << QByteArray("SHA-256=47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
}

void TstRequestSigning::digestKnownAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QCOMPARE(RequestSigning::sha256Digest(body), expected);
}

QTEST_GUILESS_MAIN(TstRequestSigning)
#include "tst_requestsigning.moc"
