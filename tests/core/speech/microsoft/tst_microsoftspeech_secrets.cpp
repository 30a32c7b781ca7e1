// Every session of the engine run with distinctive credentials while the file
// log is on: streaming through the real service client against the speech
// stand-in (accepted and refused, both modes) and fast transcription against
// the REST stand-in (answered and refused). Log.txt must hold none of them,
// and the audio must have reached the service byte for byte.
#include "audiosource.h"
#include "core/audio/wavfile.h"
#include "core/setting/deploysettings.h"
#include "fasttranscriptionstandin.h"
#include "netkit.h"
#include "resultlog.h"
#include "speechstandin.h"
#include "testenv.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"

#include <QSignalSpy>
#include <QTest>

#include <curl/curl.h>

namespace {
const QString kKey = QStringLiteral("zzMSKEY-58213-e0f1");
const QString kRegion = QStringLiteral("zzREGION-7731");
const QString kWrongKey = QStringLiteral("zzWRONG-99120-aa4c");
}

class TestMicrosoftSecrets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The engine loads the shipped library from the program's folder:
        // the real service client, with its own time limits.
        curl_global_init(CURL_GLOBAL_ALL);
    }
    void cleanupTestCase() { curl_global_cleanup(); }
    void logHoldsNoCredential();
};

void TestMicrosoftSecrets::logHoldsNoCredential()
{
    TestEnv env;
    QVERIFY(!NetKit::trustTestCa(env.appDir()).isEmpty());
    ZymLog::installFileHandler();
    qDebug() << "secret check starts";

    SpeechScript script;
    script.expectedKey = kKey.toUtf8();
    script.hypotheses = QStringList {QStringLiteral("selamat")};
    script.phrases = QStringList {QStringLiteral("Selamat pagi 5 juta rupiah.")};
    SpeechStandIn speech(script);
    QVERIFY(speech.begin());
    qputenv("SORVANTA_ENDPOINT", speech.origin().toUtf8());

    StubHttpsServer server;
    QVERIFY(server.start());
    FastTranscriptionStandIn rest(kKey.toUtf8());
    rest.registerOn(server);
    rest.setDefaultAnswer(FastAnswer::text({QStringLiteral("Selamat pagi.")}));
    DeploySettings::setValue(QStringLiteral("microsoftSpeechRestHost"),
                             QStringLiteral("127.0.0.1:%1").arg(server.port()));

    AudioSource source;
    QStringList results;
    {
        MicrosoftSpeech engine;
        engine.setAudioSource(&source);
        ResultLog log(engine);
        engine.setRegion(kRegion);
        const QByteArray pcm(9600, '\x11');
        for (const char* mode : {"", "Transcript"}) {
            for (const QString& key : {kKey, kWrongKey}) {
                engine.setSubscriptionKey(key);
                engine.setLocale(QStringLiteral("id-ID"));
                engine.recognitionStart(mode);
                for (int i = 0; i < 10; ++i)
                    emit source.onAudioData(pcm.mid(i * 960, 960));
                engine.recognitionEnd();
                QCoreApplication::processEvents();
            }
        }
        // Fast transcription, answered and refused.
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
        QSignalSpy spy(&engine, &MicrosoftSpeech::asrResult);
        engine.setSubscriptionKey(kKey);
        QVERIFY(engine.quickTranscription(QString()));
        QTRY_COMPARE(spy.count(), 2);
        engine.setSubscriptionKey(kWrongKey);
        QVERIFY(engine.quickTranscription(QString()));
        QTRY_COMPARE(spy.count(), 4);
        results = log.results;
    }
    qunsetenv("SORVANTA_ENDPOINT");

    // The sessions did run: recognised text, a refused key, transcripts.
    QVERIFY2(results.contains(QStringLiteral("3 Selamat pagi Rp5.000.000.")), qPrintable(results.join('\n')));
    QVERIFY(results.contains(QStringLiteral("3 Selamat pagi")));
    bool refused = false;
    for (const QString& r : results)
        refused = refused || r.startsWith(QStringLiteral("10 CANCELED: ErrorCode="));
    QVERIFY(refused);
    QCOMPARE(speech.violations(), QStringList());
    // The mouse's audio reached the service byte for byte, in both modes.
    const QList<SpeechConnection> connections = speech.connections();
    QCOMPARE(connections.size(), 2);
    for (const SpeechConnection& c : connections) {
        QCOMPARE(c.audio, QByteArray(9600, '\x11'));
        QVERIFY(c.ended);
    }

    ZymLog::restoreDefaultHandler();
    const QByteArray logText = TestEnv::readFile(AppPaths::logFile());
    QVERIFY(logText.contains("secret check starts"));
    QVERIFY(logText.contains("Session started."));
    for (const QString& secret : {kKey, kRegion, kWrongKey})
        QVERIFY2(!logText.contains(secret.toUtf8()), qPrintable(secret));
}

QTEST_GUILESS_MAIN(TestMicrosoftSecrets)
#include "tst_microsoftspeech_secrets.moc"
