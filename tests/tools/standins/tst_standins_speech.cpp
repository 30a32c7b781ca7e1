// zym-standins serves the speech service too: the Microsoft engine, given
// the tool's deploy.ini and its websocket origin, streams through libSorvanta
// and transcribes a recording against it.
#include "core/speech/microsoft/audiosource.h"
#include "core/speech/microsoftspeech.h"
#include "curl/tlstrust.h"
#include "testenv.h"
#include "utils/apppaths.h"
#include "vendorstandin.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <curl/curl.h>

namespace {
// Starts the tool writing into env's application folder, trusts its CA and
// points the speech library at its websocket origin; its output so far, or
// nothing when it did not get that far.
QByteArray startTool(QProcess& tool, const TestEnv& env)
{
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(TestEnv::binDir() + QStringLiteral("/zym-standins"), {QStringLiteral("-o"), env.appDir()});
    if (!tool.waitForStarted())
        return {};
    QByteArray output;
    while (!output.contains("deploy.ini for Zym:") && tool.state() == QProcess::Running) {
        tool.waitForReadyRead(1000);
        output += tool.readAll();
    }
    const QRegularExpressionMatch origin
        = QRegularExpression(QStringLiteral("websockets on (wss://127\\.0\\.0\\.1:\\d+)")).match(QString::fromUtf8(output));
    if (!origin.hasMatch() || !TlsTrust::installDeployCa())
        return {};
    qputenv("SORVANTA_ENDPOINT", origin.captured(1).toUtf8());
    return output;
}
// The Microsoft engine on an audio source, with its results as "kind text".
struct SpokenSession {
    explicit SpokenSession(QObject* context)
    {
        engine.setAudioSource(&source);
        QObject::connect(&engine, &MicrosoftSpeech::asrResult, context,
                         [this](bool, const QString& text, XFYunWebApiDomestic::TVASRResultType kind) {
                             results << QStringLiteral("%1 %2").arg(int(kind)).arg(text);
                         });
        engine.setLocale(QStringLiteral("en-US"));
    }
    // One session of 20 chunks of audio.
    void speak()
    {
        engine.recognitionStart("");
        for (int i = 0; i < 20; ++i)
            emit source.onAudioData(QByteArray(960, char(i)));
        engine.recognitionEnd();
    }
    QStringList results; // first: outlives the engine
    MicrosoftSpeech engine;
    AudioSource source;
};
} // namespace

class TstStandinsSpeech : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { curl_global_init(CURL_GLOBAL_ALL); }
    void cleanupTestCase() { curl_global_cleanup(); }
    void speechAgainstTheTool();
    void deployIniAloneHoldsNoMicrosoftKey();
};

void TstStandinsSpeech::speechAgainstTheTool()
{
    TestEnv env;
    QProcess tool;
    QByteArray output = startTool(tool, env);
    QVERIFY2(!output.isEmpty(), "no websocket origin");

    {
        SpokenSession session(this);
        MicrosoftSpeech& engine = session.engine;
        const QStringList& results = session.results;
        engine.setSubscriptionKey(VendorStandIn::fakeKeySet().value(QStringLiteral("microsoft_key")).toString());
        session.speak();
        QTRY_VERIFY(results.contains(QStringLiteral("3 Hello from the stand-in.")));

        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), QByteArray(32000, '\x07')));
        QSignalSpy spy(&engine, &MicrosoftSpeech::asrResult);
        QVERIFY(engine.quickTranscription(QString()));
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(results.mid(results.size() - 2),
                 (QStringList {"6 Hello from the stand-in", "3 Hello from the stand-in"}));
    }
    qunsetenv("SORVANTA_ENDPOINT");
    tool.terminate();
    QVERIFY(tool.waitForFinished(5000));
    output += tool.readAll();
    QVERIFY2(output.contains("POST /speechtotext/transcriptions:transcribe"), output.constData());
}

// deploy.ini carries no Microsoft key: only the key set's opens a session.
void TstStandinsSpeech::deployIniAloneHoldsNoMicrosoftKey()
{
    TestEnv env;
    QProcess tool;
    QVERIFY(!startTool(tool, env).isEmpty());
    QStringList results;
    {
        SpokenSession session(this);
        session.speak();
        QTRY_VERIFY(!session.results.isEmpty());
        results = session.results;
    }
    qunsetenv("SORVANTA_ENDPOINT");
    tool.terminate();
    QVERIFY(tool.waitForFinished(5000));
    QVERIFY2(results.first().startsWith(QStringLiteral("10 CANCELED: ErrorCode=")), qPrintable(results.join('\n')));
    QVERIFY(!results.contains(QStringLiteral("3 Hello from the stand-in.")));
}

QTEST_GUILESS_MAIN(TstStandinsSpeech)
#include "tst_standins_speech.moc"
