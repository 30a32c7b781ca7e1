// The engine's streaming through the real libSorvanta with its scripted
// backend: the library's kinds as result kinds, delivered on the GUI thread,
// the audio source, the Indonesian rewrite with a per-run locale, and a
// missing library or export.
#include "audiosource.h"
#include "logcapture.h"
#include "resultlog.h"
#include "scriptedbackend.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <clocale>
#include <locale>

using scripted::Step;

namespace {
// The library's test build, whose hooks the scripted backend goes through.
const QString kTestingLibrary = QStringLiteral(SORVANTA_TESTING_DIR);

// Every step plays once the stream is closed, so all of it is in when the
// end returns; the queued deliveries then come with the next event round.
scripted::Script closing(std::vector<Step> steps)
{
    scripted::Script s;
    // started() plays on start, ahead of the steps that wait for the close.
    s.afterStart = {Step::started()};
    s.afterClose = std::move(steps);
    // stopped() goes behind the caller's steps, so a run ends with it. An empty list, as in
    // audioFromTheSource(), still makes a run that starts and stops.
    s.afterClose.push_back(Step::stopped());
    return s;
}

using Steps = std::vector<Step>;
}
// Needed by addColumn<Steps>() and QFETCH, which carry values through the meta-type system. The
// macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class TestMicrosoftStream : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row.
    void init()
    {
        sorvanta::setTimeLimits(5000, 5000);
    }
    void cleanupTestCase() { sorvanta::setBackendFactory({}); }

    void kinds_data();
    void kinds();
    void audioFromTheSource();
    void startFailure();
    void abandonedRunDeliversNothingIntoTheNext();
    void indonesianPerRun_data();
    void indonesianPerRun();
    void missingLibrary();
    void missingExports();
};

// An expected entry is the result kind, a space and the text. One recognizing step gives a single
// kind 6 entry, one recognized step gives kinds 6, 2 and 3 with the same text.
void TestMicrosoftStream::kinds_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("interim") << QString() << Steps {Step::recognizing("hel"), Step::recognizing("hello")}
                             << QStringList {"6 hel", "6 hello"};
    QTest::newRow("final") << QString() << Steps {Step::recognized("Hello world.")}
                           << QStringList {"6 Hello world.", "2 Hello world.", "3 Hello world."};
    // A NoMatch with empty text yields no entry at all, not three empty ones.
    QTest::newRow("no match") << QString() << Steps {Step::recognized("", sorvanta::NoMatch)} << QStringList {};
    // The code and the details arrive as one kind 10 text, joined with no separator between them.
    QTest::newRow("error") << QString()
                           << Steps {Step::canceled(sorvanta::CanceledByError, sorvanta::AuthenticationFailure, "bad key")}
                           << QStringList {"10 CANCELED: ErrorCode=1CANCELED: ErrorDetails=bad key"};
    // A cancel that only marks the end of the stream is no error and gives no result, unlike the
    // row above.
    QTest::newRow("end of stream") << QString() << Steps {Step::canceled(sorvanta::EndOfStream, 0, "")} << QStringList {};
    // The "Transcribing: " prefix belongs to interim texts in this mode; the final text goes out
    // bare under kinds 6, 2 and 3.
    QTest::newRow("transcript") << QStringLiteral("Transcript")
                                << Steps {Step::recognizing("mee"), Step::recognized("Meeting notes.")}
                                << QStringList {"6 Transcribing: mee", "6 Meeting notes.", "2 Meeting notes.",
                                                "3 Meeting notes."};
    // The same cancel as in the "error" row, but in Transcript mode it reaches no result listener.
    QTest::newRow("transcript error only logs") << QStringLiteral("Transcript")
        << Steps {Step::canceled(sorvanta::CanceledByError, sorvanta::AuthenticationFailure, "bad key")} << QStringList {};
    // The text crosses the library as UTF-8 bytes, so a conversion through another encoding would
    // garble it here.
    QTest::newRow("utf-8") << QString() << Steps {Step::recognized("你好。")}
                           << QStringList {"6 你好。", "2 你好。", "3 你好。"};
}

void TestMicrosoftStream::kinds()
{
    QFETCH(QString, mode);
    QFETCH(Steps, steps);
    QFETCH(QStringList, expected);
    TestEnv env;
    auto record = scripted::install(closing(steps));
    MicrosoftSpeech engine;
    engine.setLibraryFolder(kTestingLibrary);
    AudioSource source;
    engine.setAudioSource(&source);
    engine.setRegion(QStringLiteral("westeurope"));
    engine.setSubscriptionKey(QStringLiteral("k-123"));
    engine.setLocale(QStringLiteral("en-US"));
    // Listening starts before the run, so no early result can be missed.
    ResultLog results(engine);
    engine.recognitionStart(mode.toStdString());
    QVERIFY(engine.isStreaming());
    engine.recognitionEnd();
    QVERIFY(!engine.isStreaming());
    // The results were queued from another thread for this one; without this round the list would
    // still be empty at the comparison.
    QCoreApplication::processEvents();
    QCOMPARE(results.results, expected);
    QVERIFY(!results.offGuiThread);
    // One start makes exactly one recognizer, and its configuration is what the setters above were
    // given.
    QCOMPARE(record->configs.size(), size_t(1));
    const sorvanta::RecognizerConfig& c = record->configs.front();
    // The mode text picks the kind of run: "Transcript" gives Transcription, the empty mode gives
    // Cognition.
    QCOMPARE(int(c.kind), int(mode == QLatin1String("Transcript") ? sorvanta::RunKind::Transcription
                                                                   : sorvanta::RunKind::Cognition));
    QCOMPARE(c.region, std::string("westeurope"));
    QCOMPARE(c.key, std::string("k-123"));
    QCOMPARE(c.language, std::string("en-US"));
}

// Audio reaches the backend between start and end and at no other time: "before" and "after" must
// be missing from what was written, and the empty chunk must leave no trace.
void TestMicrosoftStream::audioFromTheSource()
{
    TestEnv env;
    auto record = scripted::install(closing({}));
    MicrosoftSpeech engine;
    engine.setLibraryFolder(kTestingLibrary);
    AudioSource source;
    engine.setAudioSource(&source);
    emit source.onAudioData(QByteArray("before"));
    engine.recognitionStart("");
    emit source.onAudioData(QByteArray("chunk-1|"));
    emit source.onAudioData(QByteArray());
    emit source.onAudioData(QByteArray("chunk-2"));
    engine.recognitionStart("");  // a second start keeps one connection to the source
    // A doubled connection would write this chunk twice and the stream would end in "|3|3".
    emit source.onAudioData(QByteArray("|3"));
    engine.recognitionEnd();
    emit source.onAudioData(QByteArray("after"));
    QCOMPARE(QByteArray::fromStdString(record->written), QByteArray("chunk-1|chunk-2|3"));
}

// An error on start becomes one kind 10 result with the backend's text unchanged. The
// recognitionEnd() after the failed start must be harmless and add no second result.
void TestMicrosoftStream::startFailure()
{
    TestEnv env;
    scripted::Script script;
    script.startError = "speech service unreachable";
    scripted::install(script);
    MicrosoftSpeech engine;
    engine.setLibraryFolder(kTestingLibrary);
    AudioSource source;
    engine.setAudioSource(&source);
    ResultLog results(engine);
    engine.recognitionStart("");
    engine.recognitionEnd();
    QCoreApplication::processEvents();
    QCOMPARE(results.results, QStringList {"10 speech service unreachable"});
}

// The first run is given up by starting again without recognitionEnd(). Its three results are
// already queued by then, and they must not show up among those of the second run.
void TestMicrosoftStream::abandonedRunDeliversNothingIntoTheNext()
{
    TestEnv env;
    LogCapture log;
    scripted::Script first;
    // The text comes before started(), so once the log shows the session start, the text has
    // already passed through the engine's callback.
    first.afterStart = {Step::recognized("old run"), Step::started()};
    scripted::install(first);
    MicrosoftSpeech engine;
    engine.setLibraryFolder(kTestingLibrary);
    AudioSource source;
    engine.setAudioSource(&source);
    ResultLog results(engine);
    engine.recognitionStart("");
    // The old run's texts are handed over (its log line comes after them) but
    // still wait in the queue: no event is processed here.
    for (int i = 0; i < 10000 && !log.contains(QStringLiteral("Session started.")); ++i)
        QThread::msleep(1);
    // The loop above sleeps for 1 ms up to 10000 times. It uses msleep() because QTest::qWait()
    // would process events and deliver the old results too early.
    QVERIFY(log.contains(QStringLiteral("Session started.")));
    // The new script must be in place before the second start, which would otherwise play the old
    // one again.
    scripted::install(closing({Step::recognized("new run")}));
    engine.recognitionStart("");
    engine.recognitionEnd();
    QCoreApplication::processEvents();
    // A leak from the old run would put "6 old run" in front. The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    QCOMPARE(results.results, (QStringList {"6 new run", "2 new run", "3 new run"}));
}

// The same spoken text goes in for both rows: id-ID rewrites the amount and the unit, en-US leaves
// it as it was spoken.
void TestMicrosoftStream::indonesianPerRun_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("id-ID") << QStringLiteral("id-ID") << QStringLiteral("Rp5.000.000 untuk 12 km");
    QTest::newRow("en-US") << QStringLiteral("en-US") << QStringLiteral("5 juta rupiah untuk 12 Kilometer");
}

void TestMicrosoftStream::indonesianPerRun()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    TestEnv env;
    scripted::install(closing({Step::recognizing("5 juta rupiah"), Step::recognized("5 juta rupiah untuk 12 Kilometer")}));
    MicrosoftSpeech engine;
    engine.setLibraryFolder(kTestingLibrary);
    AudioSource source;
    engine.setAudioSource(&source);
    ResultLog results(engine);
    // With nullptr, setlocale() only asks for the current name. The name is copied into a string,
    // since a later setlocale() call may overwrite the buffer it returned.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    const std::string globalName = std::locale().name();
    engine.setLocale(locale);
    engine.recognitionStart("");
    // The locale of a run is fixed at its start.
    engine.setLocale(locale == QLatin1String("id-ID") ? QStringLiteral("en-US") : QStringLiteral("id-ID"));
    engine.recognitionEnd();
    QCoreApplication::processEvents();
    // Interim texts are rewritten as well, not just the final one: 5 juta is 5 x 1000000, grouped
    // with dots.
    const QString interim = locale == QLatin1String("id-ID") ? QStringLiteral("Rp5.000.000") : QStringLiteral("5 juta rupiah");
    QCOMPARE(results.results, (QStringList {"6 " + interim, "6 " + text, "2 " + text, "3 " + text}));
    // Nothing process-wide was touched.
    QCOMPARE(std::string(std::setlocale(LC_ALL, nullptr)), cLocale);
    QCOMPARE(std::locale().name(), globalName);
}

// The folder exists but holds no library. Start, audio and end must then pass without a result in
// the default mode, and start and end likewise in Transcript mode.
void TestMicrosoftStream::missingLibrary()
{
    TestEnv env;
    // The script is installed although it must not run: the record then proves with created == 0
    // that no backend was made.
    auto record = scripted::install(closing({Step::recognized("never")}));
    const QString folder = env.path(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(folder));
    LogCapture log;
    MicrosoftSpeech engine;
    engine.setLibraryFolder(folder);
    AudioSource source;
    engine.setAudioSource(&source);
    ResultLog results(engine);
    engine.recognitionStart("");
    emit source.onAudioData(QByteArray("pcm"));
    engine.recognitionEnd();
    engine.recognitionStart("Transcript");
    engine.recognitionEnd();
    QCoreApplication::processEvents();
    QVERIFY(log.contains(QStringLiteral("Failed LoadLibrary")));
    QVERIFY(results.results.isEmpty());
    QCOMPARE(record->created, 0);
}

void TestMicrosoftStream::missingExports()
{
    TestEnv env;
    const QString folder = env.path(QStringLiteral("fake"));
    QVERIFY(QDir().mkpath(folder));
    // The fake takes the file name the engine looks for, so loading succeeds and the lookup of the
    // exports is what fails.
    QVERIFY(QFile::copy(QStringLiteral(FAKE_SORVANTA), folder + QStringLiteral("/libSorvanta.so")));
    LogCapture log;
    MicrosoftSpeech engine;
    engine.setLibraryFolder(folder);
    AudioSource source;
    engine.setAudioSource(&source);
    engine.setLocale(QStringLiteral("id-ID"));
    ResultLog results(engine);
    engine.recognitionStart("");            // no cognition start: skipped
    emit source.onAudioData(QByteArray("pcm"));
    engine.recognitionEnd();
    QCoreApplication::processEvents();
    // With the cognition start missing, the whole run stays silent, including the audio and the
    // end.
    QVERIFY(results.results.isEmpty());
    engine.recognitionStart("Transcript");  // this one is there; Write and End are not
    emit source.onAudioData(QByteArray("pcm"));
    engine.recognitionEnd();
    QCoreApplication::processEvents();
    // The transcription start is called even though its two companions are missing, and what it
    // reports is delivered like a real result.
    QCOMPARE(results.results, QStringList {"6 from the fake"});
    QVERIFY(log.contains(QStringLiteral("fake transcription start id-ID")));
    // The export missing in the first run is named in the log, which is how a maintainer can tell
    // this case from a missing library.
    QVERIFY(log.contains(QStringLiteral("msCognitionPushStreamStart")));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMicrosoftStream)
#include "tst_microsoftspeech_stream.moc"
