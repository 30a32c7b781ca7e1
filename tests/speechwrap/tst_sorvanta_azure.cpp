// The library's real service client against the speech stand-in: the
// websocket protocol end to end, a refused key in both modes, a held-back
// turn end, a dropped connection and a turn the service ends mid-run.
#include "azure/azuresession.h"
#include "callbacklog.h"
#include "netkit.h"
#include "speechbackend.h"
#include "speechstandin.h"
#include "testenv.h"

#include <QUrlQuery>

#include <stdexcept>

namespace {
const QByteArray kKey = "sv-key-7f3a9c0d1e2b";

// Repeatable audio in which a lost, repeated or shifted stretch shows up in a byte comparison.
// Each 256-byte block is the one before it plus one: byte 0 is 0, byte 256 is (1792 + 1) & 0xff =
// 1. The pattern repeats only after 65536 bytes, so keep test audio shorter than that; the longest
// here is 40000.
QByteArray speechPcm(int bytes)
{
    QByteArray pcm(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        pcm[i] = char((i * 7 + i / 256) & 0xff);
    return pcm;
}

// Writes the audio in order, in pieces of `chunk` bytes with a shorter last one: 16000 bytes go
// out as 16 writes of 960 and one of 640. An empty array writes nothing. A session must have been
// started first.
void push(const QByteArray& pcm, int chunk = 960)
{
    for (int at = 0; at < pcm.size(); at += chunk) {
        const QByteArray part = pcm.mid(at, chunk);
        msCognitionPushStreamWrite(reinterpret_cast<const uint8_t*>(part.constData()), uint32_t(part.size()));
    }
}

// One whole cognition run: Start, `bytes` of audio, End.
void runCognition(CallbackLog& log, int bytes = 9600, SpeechTextCallback onText = {}, SpeechLogCallback onLog = {})
{
    // An empty callback counts as false, so a test replaces just the callback it cares about and
    // the log records the other.
    msCognitionPushStreamStart("r", kKey.toStdString(), "en-US", onText ? onText : log.textCallback(),
                               onLog ? onLog : log.logCallback());
    push(speechPcm(bytes));
    msCognitionPushStreamEnd();
}

struct Fixture {
    explicit Fixture(SpeechScript script)
        : standIn(std::move(script))
    {
        NetKit::trustTestCa(env.appDir());
        ok = standIn.begin();
        qputenv("SORVANTA_ENDPOINT", standIn.origin().toUtf8());
    }
    // The variable belongs to the whole process. Clearing it here also covers a test that a failed
    // check leaves early.
    ~Fixture() { qunsetenv("SORVANTA_ENDPOINT"); }
    TestEnv env;
    SpeechStandIn standIn;
    bool ok = false;
};

// The ordinary run: two hypotheses, then one phrase. Tests take this copy and change only the
// field for the behaviour they provoke.
SpeechScript script()
{
    SpeechScript s;
    s.expectedKey = kKey;
    s.hypotheses = QStringList {QStringLiteral("hel"), QStringLiteral("hello")};
    s.phrases = QStringList {QStringLiteral("Hello there.")};
    return s;
}
}

class TestSorvantaAzure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { sorvanta::setBackendFactory({}); }
    // QtTest calls this before each test function and each data row, so the short end limit of
    // heldBackTurnEndMeetsTheEndLimit does not carry over to the tests after it.
    void init() { sorvanta::setTimeLimits(10000, 10000); }

    void cognitionEndToEnd()
    {
        Fixture f(script());
        QVERIFY(f.ok);
        CallbackLog log;
        msCognitionPushStreamStart("westeurope", kKey.toStdString(), "en-US", log.textCallback(), log.logCallback());
        const QByteArray pcm = speechPcm(40000);
        push(pcm);
        msCognitionPushStreamEnd();

        QCOMPARE(f.standIn.violations(), QStringList());
        const QList<SpeechConnection> connections = f.standIn.connections();
        QCOMPARE(connections.size(), 1);
        const SpeechConnection& c = connections.first();
        // The configuration message has to be the first one on the connection, ahead of the audio.
        QCOMPARE(c.paths.first(), QByteArray("speech.config"));
        QVERIFY(c.query.contains("language=en-US"));
        QVERIFY(c.ended);
        QCOMPARE(c.turns, 1);
        // The sizes are compared first so that a failure shows how many bytes are missing or
        // extra; the content check after it only says yes or no.
        QCOMPARE(c.audio.size(), pcm.size());
        QVERIFY(c.audio == pcm);

        const QStringList entries = log.snapshot();
        QCOMPARE(entries.first(), QStringLiteral("log Session started."));
        QVERIFY(entries.contains(QStringLiteral("text 0 hel")));
        const int recognized = entries.indexOf(QRegularExpression(QStringLiteral("^log RECOGNIZED: Text=Hello there\\.  Offset=0  Duration=\\d+$")));
        // Rejects -1 for no match, and also 0, which is the place of the "Session started." line.
        QVERIFY(recognized > 0);
        // A final phrase is reported in a fixed order: the log line, the text as kind 0, then the
        // same text as kind 1. Callers that show kind 0 as the running text therefore see the
        // final wording there too.
        QCOMPARE(entries.at(recognized + 1), QStringLiteral("text 0 Hello there."));
        QCOMPARE(entries.at(recognized + 2), QStringLiteral("text 1 Hello there."));
        QCOMPARE(entries.last(), QStringLiteral("log Session stopped."));
        QVERIFY(!entries.join(QLatin1Char('\n')).contains(QString::fromLatin1(kKey)));
    }

    void transcriptionCarriesTheSpeaker()
    {
        SpeechScript s = script();
        s.speakerId = QStringLiteral("Guest-1");
        Fixture f(s);
        QVERIFY(f.ok);
        CallbackLog log;
        msTranscriptionPushStreamStart("eastus", kKey.toStdString(), "zh-CN", log.textCallback(), log.logCallback());
        push(speechPcm(9600));
        msTranscriptionPushStreamEnd();
        QVERIFY(log.has(QStringLiteral("text 0 Transcribing: hel")));
        // Searched as a part of the entry, because only its beginning is fixed here. The speaker
        // appears in this log line, while the kind 1 text below stays free of it.
        QVERIFY(!log.snapshot().filter(QStringLiteral("log TRANSCRIBED: Speaker=Guest-1 Text=Hello there.")).isEmpty());
        QCOMPARE(log.texts(1), QStringList {QStringLiteral("Hello there.")});
        QCOMPARE(f.standIn.violations(), QStringList());
    }

    void wrongKey_data()
    {
        QTest::addColumn<bool>("transcription");
        QTest::newRow("cognition") << false;
        QTest::newRow("transcription") << true;
    }
    // The two modes report a refused key differently: transcription writes a log entry and sends
    // no kind 10 text, cognition sends exactly one kind 10 text.
    void wrongKey()
    {
        QFETCH(bool, transcription);
        Fixture f(script());
        QVERIFY(f.ok);
        CallbackLog log;
        const std::string wrong = "wrong-key-5b6c";
        if (transcription)
            msTranscriptionPushStreamStart("r", wrong, "en-US", log.textCallback(), log.logCallback());
        else
            msCognitionPushStreamStart("r", wrong, "en-US", log.textCallback(), log.logCallback());
        // The audio is pushed although the key is refused: writes and End after a failed start
        // must still return.
        push(speechPcm(3200));
        if (transcription)
            msTranscriptionPushStreamEnd();
        else
            msCognitionPushStreamEnd();
        // Exactly one refusal over the whole run, so a second attempt with the same key would fail
        // the test.
        QCOMPARE(f.standIn.refusedUpgrades(), 1);
        if (transcription) {
            QVERIFY(log.texts(10).isEmpty());
            QVERIFY(log.has(QStringLiteral(
                "log CANCELED: Reason=1\nCANCELED: ErrorCode=1\nCANCELED: ErrorDetails=WebSocket upgrade failed with "
                "HTTP status 401\nCANCELED: Did you update the subscription info?")));
        } else {
            const QStringList errors = log.texts(10);
            QCOMPARE(errors.size(), 1);
            // The cognition text has no separator between the error code and the next "CANCELED:",
            // unlike the transcription entry with its line breaks. The comparison keeps it that
            // way.
            QVERIFY(errors.first().startsWith(QStringLiteral("CANCELED: ErrorCode=1CANCELED: ErrorDetails=")));
        }
        QVERIFY(!log.snapshot().join(QLatin1Char('\n')).contains(QString::fromStdString(wrong)));
    }

    void heldBackTurnEndMeetsTheEndLimit()
    {
        SpeechScript s = script();
        s.holdTurnEnd = true;
        Fixture f(s);
        QVERIFY(f.ok);
        // Long enough for the phrases under a loaded machine; turn.end never comes.
        sorvanta::setTimeLimits(10000, 2000);
        CallbackLog log;
        msCognitionPushStreamStart("r", kKey.toStdString(), "en-US", log.textCallback(), log.logCallback());
        push(speechPcm(6400));
        msCognitionPushStreamEnd();
        // End gives up once the 2000 ms limit has passed and says so in the log. The phrase that
        // came before is still delivered, and "Session stopped." is absent because the session did
        // not stop by itself.
        QVERIFY(log.has(QStringLiteral("log End: the session did not stop in time; stopping it")));
        QCOMPARE(log.texts(1), QStringList {QStringLiteral("Hello there.")});
        QVERIFY(!log.has(QStringLiteral("log Session stopped.")));
    }

    // A connection lost mid-turn (dropped, or closed at the service's
    // connection limit): the next connection, from a fresh speech.config,
    // hears everything after what the service had settled, neither losing
    // nor repeating audio.
    void droppedConnectionLosesNoAudio_data()
    {
        QTest::addColumn<int>("settled"); // bytes a phrase settled before the loss; -1 none
        QTest::addColumn<int>("lostAt");
        QTest::addColumn<bool>("cleanly");
        QTest::newRow("dropped, nothing settled") << -1 << 8000 << false;
        QTest::newRow("dropped after a phrase") << 8000 << 16000 << false;
        QTest::newRow("connection limit after a phrase") << 8000 << 16000 << true;
    }
    // The audio goes out in three parts, 12000, 8000 and 12000 bytes, so that the loss falls at a
    // known point. With settled = 8000 and lostAt = 16000, the first part brings the phrase, the
    // second crosses the loss, and the second connection must receive 32000 - 8000 = 24000 bytes.
    void droppedConnectionLosesNoAudio()
    {
        QFETCH(int, settled);
        QFETCH(int, lostAt);
        QFETCH(bool, cleanly);
        SpeechScript s = script();
        s.answerFirstConnectionAtBytes = settled;
        s.dropFirstConnectionAfterBytes = lostAt;
        s.dropCleanly = cleanly;
        Fixture f(s);
        QVERIFY(f.ok);
        CallbackLog log;
        msCognitionPushStreamStart("r", kKey.toStdString(), "en-US", log.textCallback(), log.logCallback());
        const QByteArray pcm = speechPcm(32000);
        QStringList finals;
        if (settled >= 0)
            finals << QStringLiteral("Part one.");
        push(pcm.left(12000));
        // Waits for the settled phrase before more audio can trigger the loss. When nothing is
        // settled the expected list is empty and this passes at once.
        QTRY_COMPARE(log.texts(1), finals);
        push(pcm.mid(12000, 8000));
        // The last part is held back until the client has reconnected, so the loss is certain to
        // happen in the middle of the run.
        QTRY_VERIFY(f.standIn.connections().size() >= 2);
        push(pcm.mid(20000));
        msCognitionPushStreamEnd();
        const QList<SpeechConnection> connections = f.standIn.connections();
        QCOMPARE(connections.size(), 2);
        // Only the beginning is compared, since the first connection may have received more than
        // `lostAt` bytes before it went down.
        QVERIFY(connections.at(0).audio.startsWith(pcm.left(lostAt)));
        QCOMPARE(connections.at(1).paths.first(), QByteArray("speech.config"));
        QVERIFY(connections.at(1).connectionId != connections.at(0).connectionId);
        // With settled = -1 this starts at 0, so the second connection must hear all 32000 bytes
        // again.
        const QByteArray unsettled = pcm.mid(qMax(settled, 0));
        QCOMPARE(connections.at(1).audio.size(), unsettled.size());
        QVERIFY(connections.at(1).audio == unsettled);
        QVERIFY(connections.at(1).ended);
        QCOMPARE(f.standIn.violations(), QStringList());
        // `<<` appends to `finals` itself, so the expected list is "Part one.", if there was one,
        // followed by "Hello there.".
        QCOMPARE(log.texts(1), finals << QStringLiteral("Hello there."));
        QVERIFY(log.texts(10).isEmpty());
        QCOMPARE(log.snapshot().last(), QStringLiteral("log Session stopped."));
    }

    // A turn ended by the service is no lost connection: the client opens the next turn on the
    // same connection, and the audio of both turns joined together is the input, without gap or
    // overlap.
    void serviceEndedTurnStartsANewOne()
    {
        SpeechScript s = script();
        s.endTurnOfFirstConnectionAfterBytes = 10000;
        Fixture f(s);
        QVERIFY(f.ok);
        CallbackLog log;
        msCognitionPushStreamStart("r", kKey.toStdString(), "en-US", log.textCallback(), log.logCallback());
        const QByteArray pcm = speechPcm(30000);
        push(pcm.left(16000));
        // The first 16000 bytes pass the 10000 at which the service ends the turn. Waiting for its
        // phrase puts the remaining 14000 bytes after that end.
        QTRY_COMPARE(log.texts(1).size(), 1);
        push(pcm.mid(16000));
        msCognitionPushStreamEnd();
        const QList<SpeechConnection> connections = f.standIn.connections();
        QCOMPARE(connections.size(), 1);
        QCOMPARE(connections.first().turns, 2);
        QVERIFY(connections.first().audio == pcm);
        QCOMPARE(f.standIn.violations(), QStringList());
        QCOMPARE(log.texts(1).size(), 2);
    }

    // The service asks for one telemetry message per turn, soon after its
    // turn.end: the client's next message after every turn.end is that
    // turn's telemetry, with the Connection metric on a connection's first.
    void everyTurnIsAcknowledged_data()
    {
        QTest::addColumn<int>("serviceEndsTurnAt"); // bytes; -1 never
        QTest::addColumn<int>("dropAt");            // bytes; -1 never
        QTest::addColumn<QList<int>>("telemetry");  // messages per connection
        QTest::newRow("one turn") << -1 << -1 << QList<int>{1};
        QTest::newRow("a turn the service ends mid-run") << 10000 << -1 << QList<int>{2};
        // The lost turn never received a turn.end, so its connection owes no telemetry; only the
        // turn on the second connection does.
        QTest::newRow("a connection lost mid-turn") << -1 << 8000 << QList<int>{0, 1};
    }
    void everyTurnIsAcknowledged()
    {
        QFETCH(int, serviceEndsTurnAt);
        QFETCH(int, dropAt);
        QFETCH(QList<int>, telemetry);
        SpeechScript s = script();
        s.endTurnOfFirstConnectionAfterBytes = serviceEndsTurnAt;
        s.dropFirstConnectionAfterBytes = dropAt;
        Fixture f(s);
        QVERIFY(f.ok);
        CallbackLog log;
        msCognitionPushStreamStart("r", kKey.toStdString(), "en-US", log.textCallback(), log.logCallback());
        const QByteArray pcm = speechPcm(30000);
        // Reads the connections afresh on each call, which lets the QTRY macros poll it until the
        // counts match.
        const auto perConnection = [&f] {
            QList<int> counts;
            for (const SpeechConnection& c : f.standIn.connections())
                counts << c.telemetry.size();
            return counts;
        };
        push(pcm.left(16000));
        // The rest follows once the service's own end or loss is dealt with.
        if (serviceEndsTurnAt >= 0)
            QTRY_COMPARE(perConnection(), QList<int>{1});
        if (dropAt >= 0)
            QTRY_COMPARE(f.standIn.connections().size(), 2);
        push(pcm.mid(16000));
        msCognitionPushStreamEnd();
        QTRY_COMPARE(perConnection(), telemetry);
        QCOMPARE(f.standIn.violations(), QStringList());
        for (const SpeechConnection& c : f.standIn.connections()) {
            int turnEnds = 0;
            // In the exchange, "< " marks what the service sent and "> " what the client sent.
            // From each turn.end the scan skips further service messages to the client's next one,
            // which must be the telemetry.
            for (int i = 0; i < c.exchange.size(); ++i) {
                if (c.exchange[i] != QLatin1String("< turn.end"))
                    continue;
                ++turnEnds;
                int next = i + 1;
                while (next < c.exchange.size() && !c.exchange[next].startsWith(QLatin1String("> ")))
                    ++next;
                QVERIFY2(next < c.exchange.size() && c.exchange[next] == QLatin1String("> telemetry"),
                         qPrintable(c.exchange.join(", ")));
            }
            // Equal counts rule out telemetry that no turn.end asked for, which the scan above
            // would not notice.
            QCOMPARE(turnEnds, int(c.telemetry.size()));
            for (int t = 0; t < c.telemetry.size(); ++t) {
                QCOMPARE(c.telemetry[t].connectionMetric, t == 0);
                QCOMPARE(c.telemetry[t].received.first(), QStringLiteral("turn.start"));
                QCOMPARE(c.telemetry[t].received.last(), QStringLiteral("turn.end"));
                QVERIFY(c.telemetry[t].received.contains(QStringLiteral("speech.phrase")));
            }
        }
        QCOMPARE(log.snapshot().last(), QStringLiteral("log Session stopped."));
    }

    // Property 4000 asks for the detailed format; the text is then the
    // display form of the reply's best entry.
    void detailedFormatWhenAsked()
    {
        // The test sets no property itself, so the format and the word timestamps in the query
        // come from what Start asks for.
        Fixture f(script());
        QVERIFY(f.ok);
        CallbackLog log;
        runCognition(log);
        // value(0) yields an empty connection when there is none, so a failed connect ends in a
        // failed comparison and not in a crash.
        const QUrlQuery query(QString::fromLatin1(f.standIn.connections().value(0).query));
        QCOMPARE(query.queryItemValue(QStringLiteral("format")), QStringLiteral("detailed"));
        QCOMPARE(query.queryItemValue(QStringLiteral("wordLevelTimestamps")), QStringLiteral("true"));
        QCOMPARE(log.texts(1), QStringList{QStringLiteral("Hello there.")});
        QCOMPARE(f.standIn.violations(), QStringList());
    }

    void endpointFollowsTheProperties_data()
    {
        QTest::addColumn<QList<int>>("properties");
        QTest::addColumn<QString>("query");
        QTest::newRow("none") << QList<int>{} << "language=de-DE";
        QTest::newRow("detailed results") << QList<int>{4000} << "language=de-DE&format=detailed";
        // 4004 alone also brings format=detailed. The queries are compared as whole strings, so
        // the order of the parameters counts as well.
        QTest::newRow("word timestamps") << QList<int>{4004} << "language=de-DE&format=detailed&wordLevelTimestamps=true";
        // 5025 leaves the query as it is: the expected text equals that of the row above.
        QTest::newRow("all three") << QList<int>{4000, 4004, 5025}
                                   << "language=de-DE&format=detailed&wordLevelTimestamps=true";
    }
    void endpointFollowsTheProperties()
    {
        QFETCH(QList<int>, properties);
        sorvanta::RecognizerConfig config;
        config.region = "westeurope";
        config.language = "de-DE";
        for (int id : properties)
            config.properties[id] = "true";
        config.properties[4001] = "false"; // not one of ours: no effect
        const QUrl url = sorvanta::AzureSession::endpointFor(config);
        QCOMPARE(url.host(), QStringLiteral("westeurope.stt.speech.microsoft.com"));
        QTEST(url.query(), "query");
    }

    // A caller's callback that throws on the library's thread is logged
    // through the log callback; the run goes on.
    void throwingCallbacksAreContained_data()
    {
        QTest::addColumn<bool>("logThrows");
        QTest::newRow("text callback throws") << false;
        QTest::newRow("both callbacks throw") << true;
    }
    void throwingCallbacksAreContained()
    {
        QFETCH(bool, logThrows);
        Fixture f(script());
        QVERIFY(f.ok);
        CallbackLog log;
        const SpeechTextCallback record = log.textCallback();
        // Throws before recording, so hypotheses leave no kind 0 entry in the log. Kind 1 still
        // gets through, which shows that the run survived.
        SpeechTextCallback onText = [record](std::string_view text, int kind) {
            if (kind == 0)
                throw std::runtime_error("caller fault in " + std::string(text));
            record(text, kind);
        };
        const SpeechLogCallback recordLine = log.logCallback();
        // Records first and throws afterwards, so the line can still be checked. The thrown value
        // is an int, which a handler for std::exception alone would not catch.
        SpeechLogCallback onLog = [recordLine, logThrows](std::string line) {
            recordLine(line);
            if (logThrows)
                throw 42;
        };
        runCognition(log, 9600, onText, onLog);
        QVERIFY2(log.has(QStringLiteral("log The text callback failed: caller fault in hel")),
                 qPrintable(log.snapshot().join('\n')));
        QCOMPARE(log.texts(1), QStringList{QStringLiteral("Hello there.")});
        QCOMPARE(log.snapshot().last(), QStringLiteral("log Session stopped."));
    }

    // Offsets and durations are 64-bit counts: whatever number the service
    // writes, the count is the nearest one there is.
    void hostileOffsets_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("logged");
        QTest::newRow("ordinary") << 15000000.0 << "15000000";
        QTest::newRow("1e300") << 1e300 << "18446744073709551615";
        // 2^64 is the first value past the 64-bit range. The largest count, 2^64 - 1, has no exact
        // double and rounds up to 2^64, so a limit check made in doubles must treat equality as
        // too large.
        QTest::newRow("2^64") << 18446744073709551616.0 << "18446744073709551615";
        QTest::newRow("negative") << -5.0 << "0";
    }
    void hostileOffsets()
    {
        QFETCH(double, offset);
        QFETCH(QString, logged);
        SpeechScript s = script();
        s.phraseOffset = offset;
        Fixture f(s);
        QVERIFY(f.ok);
        CallbackLog log;
        runCognition(log);
        const QStringList recognized = log.snapshot().filter(QStringLiteral("log RECOGNIZED: "));
        QCOMPARE(recognized.size(), 1);
        // The two spaces on each side make the number match as a whole; without them "0" would
        // also be found at the start of a longer offset.
        QVERIFY2(recognized.first().contains(QStringLiteral("  Offset=") + logged + QStringLiteral("  ")),
                 qPrintable(recognized.first()));
        QCOMPARE(log.texts(1), QStringList{QStringLiteral("Hello there.")});
        QCOMPARE(log.snapshot().last(), QStringLiteral("log Session stopped."));
    }

    void unreachableServiceFailsTheStart()
    {
        TestEnv env;
        qputenv("SORVANTA_ENDPOINT", "wss://127.0.0.1:1");
        CallbackLog log;
        msCognitionPushStreamStart("r", kKey.toStdString(), "en-US", log.textCallback(), log.logCallback());
        // End has to return after a start that failed, too.
        msCognitionPushStreamEnd();
        // Cleared before the checks, because a failing check returns from the function and would
        // leave the address set for later tests.
        qunsetenv("SORVANTA_ENDPOINT");
        const QStringList errors = log.texts(10);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().startsWith(QStringLiteral("CANCELED: ErrorCode=5")));
    }
};

QTEST_GUILESS_MAIN(TestSorvantaAzure)
#include "tst_sorvanta_azure.moc"
