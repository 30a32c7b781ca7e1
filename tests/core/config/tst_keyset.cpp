// The key-set text (hex, checksum, scrambling) and the key-set JSON as
// AppConfig loads it.
#include "core/config/appconfig.h"
#include "core/config/keysetcodec.h"
#include "core/setting/deploysettings.h"
#include "testenv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QTest>

class TstKeySet : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void scrambleByteSetting_data();
    void scrambleByteSetting();
    void load_data();
    void load();
    void notJsonKeepsFields();
    void secondLoadClearsMissingKeys();
    void propertiesMatchJsonKeys();
};

namespace {
QByteArray hexWithChecksum(const QByteArray& scrambled)
{
    // The sum is taken over the scrambled bytes, modulo 256, and appended as the last byte. For
    // "{" and 0x5a the scrambled byte is 0x21, the sum is 0x21 too, and the text is 2121.
    quint8 sum = 0;
    for (char c : scrambled)
        sum = quint8(sum + quint8(c));
    return (scrambled + char(sum)).toHex();
}

QByteArray xorBytes(QByteArray bytes, quint8 key)
{
    // XOR with the same byte undoes itself, so this serves for scrambling and unscrambling alike.
    for (char& c : bytes)
        c = char(quint8(c) ^ key);
    return bytes;
}
}

void TstKeySet::decode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    const quint8 key = 0x5a;
    const QByteArray json(R"({"iat_appid":"a1"})");
    // Built with the helpers above rather than KeySetCodec::encode, so a mistake made the same way
    // in encode and decode would not go unnoticed.
    const QByteArray good = hexWithChecksum(xorBytes(json, key));
    QTest::newRow("valid") << good << json;
    QTest::newRow("valid, upper-case hex") << good.toUpper() << json;
    QTest::newRow("two bytes: one payload byte") << hexWithChecksum(xorBytes("{", key)) << QByteArray("{");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // A single byte could only be the checksum, leaving no payload, so it is rejected. One payload
    // byte, as in the row for two bytes, is the shortest valid text.
    QTest::newRow("one byte only") << QByteArray("7b") << QByteArray();
    QTest::newRow("odd length") << good.chopped(1) << QByteArray();
    // QByteArray::fromHex skips characters that are not hex digits, so this row and the next fail
    // if decode relies on it alone.
    QTest::newRow("non-hex character") << QByteArray(good).replace(4, 1, "g") << QByteArray();
    QTest::newRow("white space inside") << QByteArray(good).insert(4, ' ').append(' ') << QByteArray();
    QByteArray wrongSum = good;
    // Raises the checksum byte by one, wrapping from ff to 00. The padding to two digits keeps the
    // length even, so that the text is refused for its checksum and not its length.
    wrongSum.replace(wrongSum.size() - 2, 2, QByteArray::number((quint8(QByteArray::fromHex(good.right(2))[0]) + 1) & 0xff, 16).rightJustified(2, '0'));
    QTest::newRow("checksum off by one") << wrongSum << QByteArray();
    QByteArray flipped = QByteArray::fromHex(good);
    // Flipping one bit changes the sum by 1 while the stored checksum stays the same.
    flipped[0] = char(flipped[0] ^ 0x01);
    QTest::newRow("payload changed") << flipped.toHex() << QByteArray();
}

void TstKeySet::decode()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(KeySetCodec::decode(text, 0x5a), expected);
}

void TstKeySet::roundTrip_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("scramble");
    QTest::newRow("default byte") << QByteArray(R"({"microsoft_key":"k","x":"\u00e9"})") << int(KeySetCodec::kDefaultScrambleByte);
    // With 0 the XOR changes nothing, so the text is plain hex plus the checksum and must still
    // decode.
    QTest::newRow("zero byte") << QByteArray("{}") << 0;
    QTest::newRow("0xff, all byte values") << [] { QByteArray b; for (int i = 0; i < 256; ++i) b.append(char(i)); return b; }() << 0xff;
}

void TstKeySet::roundTrip()
{
    QFETCH(QByteArray, json);
    QFETCH(int, scramble);
    const QByteArray text = KeySetCodec::encode(json, quint8(scramble));
    // One checksum byte is added and each byte becomes two hex digits: the 2 bytes of {} give 6
    // characters.
    QCOMPARE(text.size(), (json.size() + 1) * 2);
    QCOMPARE(KeySetCodec::decode(text, quint8(scramble)), json);
}

void TstKeySet::scrambleByteSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    // The null string stands for a setting that was never written; the test checks isNull() and
    // then skips setValue.
    QTest::newRow("missing") << QString() << int(KeySetCodec::kDefaultScrambleByte);
    QTest::newRow("decimal") << QStringLiteral("17") << 17;
    QTest::newRow("hex") << QStringLiteral("0xA5") << 0xa5;
    // One above the largest byte. It must fall back to the default, whereas a plain cast to quint8
    // would turn it into 0.
    QTest::newRow("too large") << QStringLiteral("256") << int(KeySetCodec::kDefaultScrambleByte);
    QTest::newRow("not a number") << QStringLiteral("abc") << int(KeySetCodec::kDefaultScrambleByte);
}

void TstKeySet::scrambleByteSetting()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    TestEnv env;
    if (!value.isNull())
        DeploySettings::setValue(QStringLiteral("keySetScrambleByte"), value);
    QCOMPARE(int(KeySetCodec::scrambleByte()), expected);
}

void TstKeySet::load_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("iatAppKey");
    QTest::addColumn<QString>("tencentAsrAppid");
    QTest::addColumn<QString>("tencentAsrSecretkey");
    QTest::newRow("full") << QByteArray(R"({"iat_appkey":"k1","tencent_asr_appid":"125","tencent_asr_secretkey":"sk"})")
                          << true << "k1" << "125" << "sk";
    QTest::newRow("no tencent_asr_appid") << QByteArray(R"({"iat_appkey":"k1"})") << true << "k1" << "" << "";
    QTest::newRow("no iat_appkey") << QByteArray(R"({"tencent_asr_appid":"9"})") << true << "" << "9" << "";
    // Numbers and null do not make loading fail; such fields just become empty.
    QTest::newRow("non-string value") << QByteArray(R"({"iat_appkey":12,"tencent_asr_appid":null})") << true << "" << "" << "";
    // Valid JSON that is not an object also counts as loaded and clears the fields. Only text that
    // cannot be parsed leaves the old values in place.
    QTest::newRow("array is an empty object") << QByteArray(R"(["iat_appkey","x"])") << true << "" << "" << "";
    QTest::newRow("not JSON") << QByteArray("<html>") << false << "old" << "old" << "old";
    QTest::newRow("empty") << QByteArray() << false << "old" << "old" << "old";
}

void TstKeySet::load()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, loaded);
    AppConfig config;
    // Filling the fields first makes the two outcomes distinguishable: a cleared field is empty,
    // an untouched one still says old.
    QVERIFY(config.loadFromJson(R"({"iat_appkey":"old","tencent_asr_appid":"old","tencent_asr_secretkey":"old"})"));
    QCOMPARE(config.loadFromJson(json), loaded);
    QTEST(config.iatAppKey(), "iatAppKey");
    QTEST(config.tencentAsrAppid(), "tencentAsrAppid");
    QTEST(config.tencentAsrSecretkey(), "tencentAsrSecretkey");
}

void TstKeySet::notJsonKeepsFields()
{
    AppConfig config;
    QJsonObject all;
    // Each value is built from its own key, so a field filled from the wrong key would show.
    for (const QString& k : AppConfig::jsonKeys())
        all.insert(k, k + QStringLiteral("-v"));
    QVERIFY(config.loadFromJson(QJsonDocument(all).toJson()));
    QVERIFY(!config.loadFromJson("{broken"));
    QCOMPARE(config.azureOcrKey(), QStringLiteral("azure_ocr_key-v"));
    QCOMPARE(config.tencentAsrSecretid(), QStringLiteral("tencent_asr_secretid-v"));
}

void TstKeySet::secondLoadClearsMissingKeys()
{
    AppConfig config;
    QVERIFY(config.loadFromJson(R"({"ocr_appid":"1","ocr_appkey":"2","int_urlstr":"u"})"));
    // A load replaces the whole set instead of merging: the keys missing from the second text come
    // back empty rather than keeping 2 and u.
    QVERIFY(config.loadFromJson(R"({"ocr_appid":"3"})"));
    QCOMPARE(config.ocrAppId(), QStringLiteral("3"));
    QCOMPARE(config.ocrAppKey(), QString());
    QCOMPARE(config.intUrlStr(), QString());
}

void TstKeySet::propertiesMatchJsonKeys()
{
    // Every key reaches its own field: load distinct values and read them
    // back through the properties (25 of them) and the two plain accessors.
    const QStringList keys = AppConfig::jsonKeys();
    QCOMPARE(keys.size(), 27);
    QJsonObject all;
    for (const QString& k : keys)
        all.insert(k, k + QStringLiteral("-v"));
    AppConfig config;
    QVERIFY(config.loadFromJson(QJsonDocument(all).toJson()));
    const QMetaObject* meta = config.metaObject();
    // Starting at propertyOffset() leaves out the properties inherited from QObject, such as
    // objectName.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 25);
    for (int i = 0; i < 25; ++i) {
        const QMetaProperty p = meta->property(meta->propertyOffset() + i);
        QVERIFY(p.isConstant());
        // This ties the order of the property declarations to jsonKeys(): property i must belong
        // to key i. A new property needs its key at the same position, and the counts 25 and 27
        // here must follow.
        QCOMPARE(p.read(&config).toString(), keys[i] + QStringLiteral("-v"));
    }
    QCOMPARE(config.tencentAsrAppid(), QStringLiteral("tencent_asr_appid-v"));
    QCOMPARE(config.tencentAsrSecretkey(), QStringLiteral("tencent_asr_secretkey-v"));
}

QTEST_GUILESS_MAIN(TstKeySet)
#include "tst_keyset.moc"
