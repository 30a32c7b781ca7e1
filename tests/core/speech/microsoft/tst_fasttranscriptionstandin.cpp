// The REST stand-in refuses what the service refuses, so the engine's tests
// against it mean something: the request built by the engine's helpers
// passes, and every fault in key, version, audio or definition is caught.
#include "core/audio/wavfile.h"
#include "core/speech/fasttranscription.h"
#include "curl/curlwrapper.h"
#include "fasttranscriptionstandin.h"
#include "netkit.h"
#include "testenv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <curl/curl.h>

namespace {
const QByteArray kKey = "standin-check-key";

// The header is made for the format asked for and the true PCM size, so a row can get one property
// wrong and leave the rest consistent.
QByteArray wav(int channels, int rate, int bits, const QByteArray& pcm)
{
    return QByteArray::fromStdString(makeWavHeader(int(pcm.size()), channels, rate, bits)) + pcm;
}
}

class TestFastTranscriptionStandIn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { curl_global_init(CURL_GLOBAL_ALL); }
    void cleanupTestCase() { curl_global_cleanup(); }
    void checks_data();
    void checks();
};

// Each row but the first changes one thing in the good request, so the expected code can be put
// down to that fault alone.
void TestFastTranscriptionStandIn::checks_data()
{
    // 6400 bytes are 3200 samples of 16 bits, 0.2 seconds of mono sound at 16 kHz.
    const QByteArray pcm(6400, '\x21');
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("code");  // "" for a transcript
    const QString good = QStringLiteral("?api-version=2024-11-15");
    const QString def = QString::fromUtf8(FastTranscription::definitionJson(QStringLiteral("en-US")));
    QTest::newRow("good") << wav(1, 16000, 16, pcm) << QString::fromLatin1(kKey) << good << def << QString();
    QTest::newRow("wrong key") << wav(1, 16000, 16, pcm) << "other" << good << def << "401";
    QTest::newRow("no version") << wav(1, 16000, 16, pcm) << QString::fromLatin1(kKey) << QString() << def << "InvalidRequest";
    QTest::newRow("8 kHz") << wav(1, 8000, 16, pcm) << QString::fromLatin1(kKey) << good << def << "InvalidAudioFormat";
    QTest::newRow("stereo") << wav(2, 16000, 16, pcm) << QString::fromLatin1(kKey) << good << def << "InvalidAudioFormat";
    // The header still announces 6400 bytes of sound while 6300 follow it.
    QTest::newRow("truncated") << wav(1, 16000, 16, pcm).chopped(100) << QString::fromLatin1(kKey) << good << def
                               << "InvalidAudioFormat";
    QTest::newRow("raw pcm") << pcm << QString::fromLatin1(kKey) << good << def << "InvalidAudioFormat";
    QTest::newRow("no locales") << wav(1, 16000, 16, pcm) << QString::fromLatin1(kKey) << good
                                << QStringLiteral(R"({"locales":[]})") << "InvalidRequest";
}

void TestFastTranscriptionStandIn::checks()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, query);
    QFETCH(QString, definition);
    QFETCH(QString, code);
    TestEnv env;
    NetKit::trustTestCa(env.appDir());
    StubHttpsServer server;
    QVERIFY(server.start());
    FastTranscriptionStandIn rest(kKey);
    rest.registerOn(server);
    rest.setDefaultAnswer(FastAnswer::text({QStringLiteral("Heard.")}));
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("a.wav")), file));
    // URL and form are put together by hand here, not by FastTranscription's own helpers, because
    // the rows need to leave out the version or send an empty locale list. The headers do come
    // from the helper.
    const std::string url = server.url(QLatin1String(FastTranscriptionStandIn::kPath) + query).toString().toStdString();
    const std::string reply = CurlWrapper::postMultiInterface(
        url, {{"audio", env.path(QStringLiteral("a.wav")).toStdString()}, {"definition", definition.toStdString()}},
        FastTranscription::headers(key));
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object();
    if (code.isEmpty()) {
        QCOMPARE(FastTranscription::parseReply(QByteArray::fromStdString(reply)).text, QStringLiteral("Heard"));
        QCOMPARE(rest.violations(), QStringList());
        QCOMPARE(rest.requests().first().pcm, file.mid(44));
    } else {
        // The code may sit under "error" or at the top level, so the nested object is taken when
        // there is one and the whole body otherwise. A reply that is not JSON gives an empty
        // object, and the comparison then fails.
        const QJsonObject error = body.contains(QStringLiteral("error")) ? body.value(QStringLiteral("error")).toObject() : body;
        QCOMPARE(error.value(QStringLiteral("code")).toString(), code);
        QVERIFY(!FastTranscription::parseReply(QByteArray::fromStdString(reply)).ok);
    }
}

QTEST_GUILESS_MAIN(TestFastTranscriptionStandIn)
#include "tst_fasttranscriptionstandin.moc"
