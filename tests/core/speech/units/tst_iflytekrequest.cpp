/*
 * Checks the parts of an iFlytek request from the date to the JSON frames, without a network
 * connection. The date, the credentials and the audio are fixed inputs, so signatures and
 * addresses can be compared byte for byte. The program's own main switches the process to an
 * Indonesian locale before Qt starts, and the first test confirms that this worked, because the
 * date checks prove little under an English locale.
 */
#include "core/speech/iflytekrequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>
#include <QtTest>

#include <clocale>

class TestIFlytekRequest : public QObject {
    Q_OBJECT
private slots:
    // A precondition for the date tests: if the Indonesian locale did not take effect, this fails
    // instead of letting a locale-dependent formatter pass unnoticed.
    void systemLocaleIsNotEnglish()
    {
        // The run sets LC_ALL to Indonesian: a locale-following formatter
        // would write "Kam" for Thursday here.
        QVERIFY2(QLocale::system().name().startsWith(QLatin1String("id")), qPrintable(QLocale::system().name()));
        QVERIFY(QLocale::system().toString(QDate(2026, 12, 17), QStringLiteral("ddd")) != QLatin1String("Thu"));
    }

    void gmtDateIsEnglishRfc1123_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("expected");
        QTest::newRow("example") << QDateTime(QDate(2026, 12, 17), QTime(1, 28, 18), Qt::UTC)
                                 << "Thu, 17 Dec 2026 01:28:18 GMT";
        // Pins the leading zero: the first of March is written "01", not "1".
        QTest::newRow("single-digit day, Sunday") << QDateTime(QDate(2026, 3, 1), QTime(0, 0, 5), Qt::UTC)
                                                  << "Sun, 01 Mar 2026 00:00:05 GMT";
        QTest::newRow("Monday, May") << QDateTime(QDate(2027, 5, 31), QTime(23, 59, 59), Qt::UTC)
                                     << "Mon, 31 May 2027 23:59:59 GMT";
        // 07:00 at eight hours ahead of UTC is 23:00 on the day before, so weekday, day, month and
        // year all change along with the hour.
        QTest::newRow("local time is turned to UTC")
            << QDateTime(QDate(2026, 1, 1), QTime(7, 0, 0), Qt::OffsetFromUTC, 8 * 3600)
            << "Wed, 31 Dec 2025 23:00:00 GMT";
    }
    // The function takes the time as an argument, so the result does not depend on the clock.
    void gmtDateIsEnglishRfc1123()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, expected);
        QCOMPARE(IFlytek::gmtDate(when), expected);
    }

    void signsTheWholeBaseUrl()
    {
        // The base URL carries scheme, host and path, and this same string goes into the signature
        // and into the host parameter.
        const QString base = IFlytek::baseUrl(QStringLiteral("iat.example.test"));
        QCOMPARE(base, QStringLiteral("wss://iat.example.test/v2/iat"));
        // The date is part of the signed text and is also sent in the address, so both calls below
        // must get the same string.
        const QString date = QStringLiteral("Thu, 17 Dec 2026 01:28:18 GMT");
        QCOMPARE(IFlytek::signature(base, date, QStringLiteral("SecretXyz")),
                 QByteArray("kZ1o9JoJnHoNuI71QRM8OqR/2anAXt/FowNkTkIh5P0="));
        // The date is placed in the address unencoded. Encoding is left to the QUrl parsing
        // further down.
        const QString url = IFlytek::signedUrl(base, QStringLiteral("KeyAbc"), QStringLiteral("SecretXyz"), date);
        QCOMPARE(url, base + QStringLiteral("?authorization=YXBpX2tleT0iS2V5QWJjIiwgYWxnb3JpdGhtPSJobWFjLXNoYTI1NiIs"
                                            "IGhlYWRlcnM9Imhvc3QgZGF0ZSByZXF1ZXN0LWxpbmUiLCBzaWduYXR1cmU9ImtaMW85Sm9Kbkhv"
                                            "TnVJNzFRUk04T3FSLzJhbkFYdC9Gb3dOa1RrSWg1UDA9Ig==&date=")
                          + date + QStringLiteral("&host=") + base);
        // Tolerant parsing encodes the date's spaces and leaves the rest.
        const QByteArray wire = QUrl(url, QUrl::TolerantMode).toEncoded();
        // Spaces become %20 while the comma and the colons stay as they are, so the service
        // decodes the same date that was signed.
        QVERIFY(wire.contains("&date=Thu,%2017%20Dec%202026%2001:28:18%20GMT&"));
        QVERIFY(wire.endsWith("&host=wss://iat.example.test/v2/iat"));
    }

    // One language code is split into the language, the accent, the script of the result (rlang)
    // and whether dynamic correction is asked for. An empty rlang means that the code sets none.
    void businessFields_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("rlang");
        QTest::addColumn<bool>("dwa");
        QTest::newRow("mandarin") << "zh_cn" << "zh_cn" << "mandarin" << "zh-cn" << true;
        // Codes without a dialect part still get the accent "mandarin", so the accent alone does
        // not tell that the language is Chinese.
        QTest::newRow("english") << "en_us" << "en_us" << "mandarin" << "" << false;
        // The traditional suffix turns rlang to zh-hk, and cantonese switches dynamic correction
        // off. The Taiwan row has the same rlang but keeps the correction on.
        QTest::newRow("cantonese traditional") << "zh_cn_cantonese_traditional" << "zh_cn" << "cantonese" << "zh-hk" << false;
        QTest::newRow("taiwan traditional") << "zh_cn_taiwan_traditional" << "zh_cn" << "mandarin" << "zh-hk" << true;
        QTest::newRow("cn cantonese") << "zh_cn_cn_cantonese" << "zh_cn" << "cn_cantonese" << "zh-cn" << false;
        // The code ends in "cn_lmz" and therefore also in "lmz". Testing for the shorter ending
        // first would give the accent "lmz".
        QTest::newRow("cn lmz before lmz") << "zh_cn_cn_lmz" << "zh_cn" << "cn_lmz" << "zh-cn" << true;
        QTest::newRow("lmz") << "zh_cn_lmz" << "zh_cn" << "lmz" << "zh-cn" << true;
        QTest::newRow("henanese") << "zh_cn_henanese" << "zh_cn" << "henanese" << "zh-cn" << true;
        QTest::newRow("shanghainese") << "zh_cn_shanghainese" << "zh_cn" << "shanghainese" << "zh-cn" << true;
        QTest::newRow("hakkanese") << "zh_cn_hakkanese" << "zh_cn" << "hakkanese" << "zh-cn" << true;
        // The short code is passed on as the language unchanged and gets no rlang, unlike zh_cn,
        // but it does get dynamic correction.
        QTest::newRow("debug page cn") << "cn" << "cn" << "mandarin" << "" << true;
        QTest::newRow("minor language") << "ja_jp" << "ja_jp" << "mandarin" << "" << false;
    }
    void businessFields()
    {
        QFETCH(QString, code);
        const IFlytek::Business b = IFlytek::businessFor(code);
        // QTEST compares with the named column directly, which is why only the code is fetched.
        QTEST(b.language, "language");
        QTEST(b.accent, "accent");
        QTEST(b.rlang, "rlang");
        QTEST(b.dynamicCorrection, "dwa");
    }

    void firstFrameCarriesAppIdAndBusiness()
    {
        // 1000 is not a multiple of three, so the Base64 text ends in padding and the round trip
        // below covers that too.
        const QByteArray audio(1000, '\x7f');
        const QByteArray text = IFlytek::firstFrame(QStringLiteral("app1"), IFlytek::businessFor("en_us"), 0, audio);
        const QJsonObject frame = QJsonDocument::fromJson(text).object();
        QCOMPARE(frame.value("common").toObject().value("app_id").toString(), QStringLiteral("app1"));
        const QJsonObject b = frame.value("business").toObject();
        QCOMPARE(b.value("domain").toString(), QStringLiteral("iat"));
        QCOMPARE(b.value("vad_eos").toInt(), 10000);
        QCOMPARE(b.value("ptt").toInt(), 0);
        QCOMPARE(b.value("nunum").toInt(), 1);
        // For en_us the value is an empty string, but the key must still be there: a missing key
        // would not be a string. The dwa key, by contrast, is left out altogether when dynamic
        // correction is off.
        QVERIFY(b.value("rlang").isString());
        QVERIFY(!b.contains("dwa"));
        const QJsonObject data = frame.value("data").toObject();
        QCOMPARE(data.value("status").toInt(), 0);
        QCOMPARE(data.value("format").toString(), QStringLiteral("audio/L16;rate=16000"));
        QCOMPARE(data.value("encoding").toString(), QStringLiteral("raw"));
        // Decoding and comparing with the input shows that no audio byte is lost or changed on the
        // way into the JSON text.
        QCOMPARE(QByteArray::fromBase64(data.value("audio").toString().toLatin1()), audio);
        // Indented writer, keys in order.
        QVERIFY(text.indexOf("\"business\"") < text.indexOf("\"common\""));
        // The order is checked on the raw text, since a parsed object would no longer show how it
        // was written.
        QVERIFY(text.indexOf("\"common\"") < text.indexOf("\"data\""));
        QVERIFY(text.contains("\n    "));
    }

    // The app id and the business block belong to the first frame. Comparing the complete key list
    // makes a repeated block fail here.
    void laterFramesCarryOnlyData()
    {
        const QJsonObject middle = QJsonDocument::fromJson(IFlytek::audioFrame(1, "ab")).object();
        QCOMPARE(middle.keys(), QStringList{"data"});
        QCOMPARE(middle.value("data").toObject().value("status").toInt(), 1);
        // The closing frame has status 2 and may carry no audio at all.
        const QJsonObject last = QJsonDocument::fromJson(IFlytek::audioFrame(2, {})).object();
        QCOMPARE(last.value("data").toObject().value("status").toInt(), 2);
        QCOMPARE(last.value("data").toObject().value("audio").toString(), QString(""));
    }
};

// Written out because the locale has to be set before the application object exists, and the
// ready-made test macro leaves no room for that. The variable comes first, since setlocale with an
// empty name reads it from the environment.
int main(int argc, char** argv)
{
    // Before Qt reads the locale: the date must not follow it.
    qputenv("LC_ALL", "id_ID.UTF-8");
    std::setlocale(LC_ALL, "");
    QCoreApplication app(argc, argv);
    TestIFlytekRequest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_iflytekrequest.moc"
