/*
 * Checks the signing of Tencent requests from the bare HMAC-SHA1 up to the encoded signature and
 * the query text it covers. The digest is compared both with Qt's own implementation and with a
 * fixed value, so the two checks do not rest on the same source.
 */
#include "core/speech/tencentsignature.h"

#include <QMessageAuthenticationCode>
#include <QtTest>

class TestTencentSignature : public QObject {
    Q_OBJECT
private slots:
    void hmacSha1MatchesTheStandardDigest_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("short key") << QByteArray("key") << QByteArray("The quick brown fox jumps over the lazy dog");
        // SHA-1 works on blocks of 64 bytes, and HMAC first hashes a key that is longer. 100 bytes
        // take that path, the other rows do not.
        QTest::newRow("key longer than a block") << QByteArray(100, 'k') << QByteArray("data");
        QTest::newRow("empty data") << QByteArray("k") << QByteArray();
    }
    void hmacSha1MatchesTheStandardDigest()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, data);
        // Larger than the 20 bytes that a SHA-1 digest fills.
        unsigned char out[64];
        const int n = hmac_sha1(reinterpret_cast<const unsigned char*>(key.constData()), unsigned(key.size()),
                                reinterpret_cast<const unsigned char*>(data.constData()), unsigned(data.size()), out);
        // The return value is the digest length, and the comparison below uses it to cut the
        // buffer.
        QCOMPARE(n, 20);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), n),
                 QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha1));
    }

    void knownVector()
    {
        unsigned char out[64];
        const QByteArray key("key"), data("The quick brown fox jumps over the lazy dog");
        QCOMPARE(hmac_sha1(reinterpret_cast<const unsigned char*>(key.constData()), 3,
                           reinterpret_cast<const unsigned char*>(data.constData()), unsigned(data.size()), out),
                 20);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 20).toHex(),
                 QByteArray("de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9"));
    }

    void plusSlashAndEqualsArePercentEncoded()
    {
        // Base64 of this digest is "sBAHiqoAL/m29kui4+R/rr/t1Cc=".
        const QByteArray encoded = TencentSignature::encodedSignature(
            "TencentKeyForTest", "asr.example.test/asr/v2/1250000000?engine_model_type=16k_zh_dialect&n=0");
        // The slash becomes %2F, the plus %2B and the equals sign %3D. A bare plus in a query may
        // be read as a space, which would spoil the signature.
        QCOMPARE(encoded, QByteArray("sBAHiqoAL%2Fm29kui4%2BR%2Frr%2Ft1Cc%3D"));
    }

    void queryIsSortedAndNotEncoded()
    {
        TencentSignature::Query q;
        // Filled out of order, so the sorted result cannot come from the order of insertion.
        q["voice_id"] = "v";
        q["engine_model_type"] = "16k_id";
        q["nonce"] = "42";
        q["expired"] = "2";
        // The space has to come out unchanged, since joining leaves the values unencoded.
        q["secretid"] = "a b";
        QCOMPARE(TencentSignature::joinQuery(q), std::string("engine_model_type=16k_id&expired=2&nonce=42&secretid=a b&voice_id=v"));
    }
};

QTEST_GUILESS_MAIN(TestTencentSignature)
#include "tst_tencentsignature.moc"
