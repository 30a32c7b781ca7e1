// The library's rules, through a scripted backend that plays the service's
// events from its own thread.
#include "callbacklog.h"
#include "scriptedbackend.h"

#include <atomic>
#include <chrono>
#include <thread>

using scripted::Step;

namespace {
const std::string kKey = "scripted-key";

// Both callbacks write to the same CallbackLog, so a snapshot shows texts and log lines in the
// order they arrived, as "text <number> <text>" and "log <line>".
void startCognition(CallbackLog& log)
{
    msCognitionPushStreamStart("westeurope", kKey, "en-US", log.textCallback(), log.logCallback());
}

// The steps are split in two: those in afterStart play once the run has started, those in
// afterClose wait until its input is closed. A test using this script therefore gets its final
// result by calling End.
scripted::Script normalScript()
{
    scripted::Script s;
    s.afterStart = {Step::started(), Step::recognizing("hel"), Step::recognizing("hello")};
    s.afterClose = {Step::recognized("Hello world."), Step::stopped()};
    return s;
}
}

// Each test installs a script, drives the library through its entry points and then compares the
// caller's log with the backend's record. The library's state, its backend factory and its time
// limits are shared by the whole process, so a script has to be installed before the Start that is
// to use it, and what one test leaves behind is still there for the next.
class TestSorvantaRules : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. endHasATimeLimit lowers the second limit to 200,
    // and without this reset a failure halfway through it would leave the short limit to the tests
    // that follow.
    void init() { sorvanta::setTimeLimits(5000, 5000); }
    void cleanupTestCase() { sorvanta::setBackendFactory({}); }

    void endWithoutStartAndTwice()
    {
        auto record = scripted::install(normalScript());
        // This is the first test in declaration order, so neither End has had a Start before it in
        // this process. Both have to return without a run to close.
        msCognitionPushStreamEnd();
        msTranscriptionPushStreamEnd();
        CallbackLog log;
        startCognition(log);
        msCognitionPushStreamEnd();
        const int entries = log.snapshot().size();
        msCognitionPushStreamEnd(); // a second End returns at once
        QCOMPARE(log.snapshot().size(), entries);
        // Four Ends were called in all, yet the backend saw one stop: the two before Start and the
        // repeated one never reached it.
        QCOMPARE(record->stops, 1);
    }

    void writeOutsideARunHasNoEffect()
    {
        auto record = scripted::install(normalScript());
        const uint8_t pcm[4] = {1, 2, 3, 4};
        msCognitionPushStreamWrite(pcm, 4); // before any Start
        CallbackLog log;
        startCognition(log);
        msCognitionPushStreamWrite(pcm, 4);
        msCognitionPushStreamEnd();
        msCognitionPushStreamWrite(pcm, 4); // after End
        // Three writes of 4 bytes were made, but only the one between Start and End arrives: 4
        // bytes, not 12.
        QCOMPARE(record->written.size(), size_t(4));
        // Cancellations and start failures reach the text callback with the number 10, so an empty
        // list means the ignored writes were not reported as errors.
        QVERIFY(log.texts(10).isEmpty());
    }

    void normalRunAndFinalResultOrder()
    {
        auto record = scripted::install(normalScript());
        CallbackLog log;
        startCognition(log);
        msCognitionPushStreamEnd();
        // An interim result gives one text with 0. A final one gives three entries in a fixed
        // order: its log line, the text with 0, then the same text with 1.
        const QStringList expected {
            QStringLiteral("log Session started."),
            QStringLiteral("text 0 hel"),
            QStringLiteral("text 0 hello"),
            QStringLiteral("log RECOGNIZED: Text=Hello world.  Offset=5000000  Duration=12000000"),
            QStringLiteral("text 0 Hello world."),
            QStringLiteral("text 1 Hello world."),
            QStringLiteral("log Session stopped."),
        };
        QCOMPARE(log.snapshot(), expected);
        // One Start makes one configuration. Properties 4000 and 4004 have to be set for a
        // cognition run and 5025 has to be absent; transcriptionTexts checks the opposite for
        // 5025.
        QCOMPARE(record->configs.size(), size_t(1));
        const sorvanta::RecognizerConfig& c = record->configs.front();
        QCOMPARE(c.key, kKey);
        QCOMPARE(c.language, std::string("en-US"));
        QCOMPARE(c.properties.count(4000), size_t(1));
        QCOMPARE(c.properties.count(4004), size_t(1));
        QCOMPARE(c.properties.count(5025), size_t(0));
    }

    void transcriptionTexts()
    {
        scripted::Script s;
        s.afterStart = {Step::started(), Step::recognizing("ab")};
        s.afterClose = {Step::recognized("Ab cd", sorvanta::RecognizedSpeech, "Guest-2"),
                        Step::recognized("", sorvanta::NoMatch), Step::stopped()};
        auto record = scripted::install(s);
        CallbackLog log;
        msTranscriptionPushStreamStart("eastus", kKey, "zh-CN", log.textCallback(), log.logCallback());
        msTranscriptionPushStreamEnd();
        // Interim texts carry the "Transcribing: " prefix and final ones do not; the speaker
        // appears in the log line alone. The text with 1 comes before the NOMATCH line, so it is
        // sent with the result itself and does not wait for the session to stop. A result without
        // a match gives a log line and no text.
        const QStringList expected {
            // A transcription has no session-started line.
            QStringLiteral("text 0 Transcribing: ab"),
            QStringLiteral("log TRANSCRIBED: Speaker=Guest-2 Text=Ab cd  Offset=5000000  Duration=12000000"),
            QStringLiteral("text 0 Ab cd"),
            QStringLiteral("text 1 Ab cd"),
            QStringLiteral("log NOMATCH: Speech could not be recognized."),
            QStringLiteral("log Session stopped."),
        };
        QCOMPARE(log.snapshot(), expected);
        QCOMPARE(record->configs.front().properties.count(5025), size_t(1));
    }

    void cancellations_data()
    {
        QTest::addColumn<bool>("transcription");
        QTest::addColumn<int>("reason");
        // Holds what the cancellation alone produces; the "Session stopped." line is left out
        // because the test removes it before comparing.
        QTest::addColumn<QStringList>("expected");
        // A cognition error reaches both callbacks with the same string, the text callback first.
        // The transcription error further down gives a log line and no text. Separators and line
        // breaks are compared exactly, so a change in the wording breaks these rows.
        QTest::newRow("cognition error") << false << int(sorvanta::CanceledByError) << QStringList {
            QStringLiteral("text 10 CANCELED: ErrorCode=1CANCELED: ErrorDetails=bad key"),
            QStringLiteral("log CANCELED: ErrorCode=1CANCELED: ErrorDetails=bad key")};
        QTest::newRow("cognition end of stream") << false << int(sorvanta::EndOfStream)
                                                 << QStringList {QStringLiteral("log CANCELED: Reach the end of the file.")};
        // 7 goes in as a bare number to reach the branch for reasons the library does not know.
        QTest::newRow("cognition other") << false << 7 << QStringList {QStringLiteral("log unknown reason ?!")};
        QTest::newRow("transcription error") << true << int(sorvanta::CanceledByError) << QStringList {
            QStringLiteral("log CANCELED: Reason=1\nCANCELED: ErrorCode=1\nCANCELED: ErrorDetails=bad key\n"
                           "CANCELED: Did you update the subscription info?")};
        QTest::newRow("transcription end of stream") << true << int(sorvanta::EndOfStream)
                                                     << QStringList {QStringLiteral("log CANCELED: Reason=2\n")};
    }
    void cancellations()
    {
        QFETCH(bool, transcription);
        QFETCH(int, reason);
        QFETCH(QStringList, expected);
        scripted::Script s;
        // A cancellation by error ends the run; the stop that follows must
        // not fulfil the completion a second time.
        s.afterStart = {Step::canceled(reason, sorvanta::AuthenticationFailure, "bad key")};
        // Only an error ends the run by itself, so its stop is played straight after it. For the
        // other reasons the stop is held back until the End call below closes the input.
        if (reason == sorvanta::CanceledByError)
            s.afterStart.push_back(Step::stopped());
        else
            s.afterClose = {Step::stopped()};
        scripted::install(s);
        CallbackLog log;
        if (transcription)
            msTranscriptionPushStreamStart("r", kKey, "en-US", log.textCallback(), log.logCallback());
        else
            startCognition(log);
        // Events come from the backend's thread, so the test waits for them before it calls End.
        // The comparison is >= because a "Session stopped." line may already have been added.
        QTRY_VERIFY(log.snapshot().size() >= expected.size());
        if (transcription)
            msTranscriptionPushStreamEnd();
        else
            msCognitionPushStreamEnd();
        QStringList got = log.snapshot();
        // Whether and when this line appears depends on the reason and on timing, so it is taken
        // out and the comparison covers the cancellation's own entries.
        got.removeAll(QStringLiteral("log Session stopped."));
        QCOMPARE(got, expected);
    }

    void startFailureReportsAndLeavesIdle()
    {
        scripted::Script s;
        s.startError = "Exception with error code: 5";
        auto record = scripted::install(s);
        CallbackLog log;
        startCognition(log);
        // There is no waiting here: the failure has to be reported in full, text first and then
        // log, before Start returns.
        QCOMPARE(log.snapshot(), (QStringList {QStringLiteral("text 10 Exception with error code: 5"),
                                               QStringLiteral("log Exception with error code: 5")}));
        const uint8_t pcm[2] = {0, 0};
        msCognitionPushStreamWrite(pcm, 2);
        msCognitionPushStreamEnd();
        // After a failed Start the library holds no run, so the write is dropped and End adds
        // nothing to the two entries already logged.
        QCOMPARE(record->written.size(), size_t(0));
        QCOMPARE(log.snapshot().size(), 2);
    }

    void twoRunsAreIndependent()
    {
        // One script and one record serve both runs, so the counts and the written bytes below add
        // up over the two.
        auto record = scripted::install(normalScript());
        CallbackLog first;
        startCognition(first);
        const uint8_t a[2] = {1, 1};
        msCognitionPushStreamWrite(a, 2);
        msCognitionPushStreamEnd();
        CallbackLog second;
        startCognition(second);
        const uint8_t b[4] = {2, 2, 2, 2};
        msCognitionPushStreamWrite(b, 4);
        msCognitionPushStreamEnd();
        QCOMPARE(first.texts(1), QStringList {QStringLiteral("Hello world.")});
        QCOMPARE(second.texts(1), QStringList {QStringLiteral("Hello world.")});
        QCOMPARE(record->created, 2);
        // End does not destroy the recogniser; the next Start does. After two complete runs, two
        // were created and one is still alive.
        QCOMPARE(record->destroyed, 1); // the first went when the second came
        // The 2 bytes of the first run are followed by the 4 of the second. None of them is zero,
        // which lets a plain string literal hold the expected value without being cut short.
        QCOMPARE(record->written, std::string("\1\1\2\2\2\2"));
    }

    void startDuringARunAbandonsIt()
    {
        scripted::Script s;
        s.afterStart = {Step::started()};
        s.afterClose = {Step::recognized("new run"), Step::stopped()};
        auto record = scripted::install(s);
        CallbackLog oldRun;
        startCognition(oldRun);
        CallbackLog newRun;
        startCognition(newRun);
        // Checked directly after the second Start, so the abandoned recogniser has to be gone by
        // the time that call returns.
        QCOMPARE(record->destroyed, 1);
        // A late event of the abandoned run, from a service thread.
        const sorvanta::RecognizerEvents oldEvents = record->events.front();
        std::thread late([&] { oldEvents.recognized(Step::recognized("stale").result); });
        // Joined before End, so the stale event is handled while the new run is still open, which
        // is when it could be taken for one of its own.
        late.join();
        msCognitionPushStreamEnd();
        QVERIFY(!newRun.snapshot().join(QLatin1Char('|')).contains(QStringLiteral("stale")));
        QVERIFY(!oldRun.snapshot().join(QLatin1Char('|')).contains(QStringLiteral("stale")));
        QCOMPARE(newRun.texts(1), QStringList {QStringLiteral("new run")});
    }

    void endHasATimeLimit()
    {
        scripted::Script s;
        s.afterStart = {Step::started()}; // the session never stops
        auto record = scripted::install(s);
        // The second limit is the one End waits for; at 200 the test need not sit through the
        // usual 5000.
        sorvanta::setTimeLimits(5000, 200);
        CallbackLog log;
        startCognition(log);
        msCognitionPushStreamEnd(); // returns after the limit
        QVERIFY(log.has(QStringLiteral("log End: the session did not stop in time; stopping it")));
        // Running out of time still leads to exactly one stop of the backend.
        QCOMPARE(record->stops, 1);
        // Events after End are dropped.
        const int entries = log.snapshot().size();
        const sorvanta::RecognizerEvents events = record->events.back();
        std::thread late([&] { events.recognized(Step::recognized("too late").result); });
        late.join();
        QCOMPARE(log.snapshot().size(), entries);
        // The library takes a new run afterwards.
        scripted::install(normalScript());
        // Back to the long limit, so that the normal run below is not cut off at 200.
        sorvanta::setTimeLimits(5000, 5000);
        CallbackLog next;
        startCognition(next);
        msCognitionPushStreamEnd();
        QCOMPARE(next.texts(1), QStringList {QStringLiteral("Hello world.")});
    }

    // A service thread keeps delivering while End runs: once End has
    // returned, not one callback is running or starts.
    void noCallbackOnceEndReturns()
    {
        scripted::Script s;
        s.afterStart = {Step::started()};
        s.afterClose = {Step::stopped()};
        auto record = scripted::install(s);
        // Written by the test thread and read by the callback on the flood thread, hence atomic,
        // like the others here. `delivered` counts callbacks that finished, while `fired` counts
        // events handed to the library whether or not a callback came of them.
        std::atomic<bool> ended {false};
        std::atomic<bool> late {false};
        std::atomic<bool> quit {false};
        std::atomic<int> delivered {0};
        std::atomic<int> fired {0};
        SpeechTextCallback onText = [&](std::string_view, int) {
            // A callback of some length, so one still running as End returns
            // would be seen at its end.
            for (int i = 0; i < 200; ++i)
                std::this_thread::yield();
            if (ended)
                late = true;
            ++delivered;
        };
        // The log callback is left empty, so the run also has to work without one.
        msCognitionPushStreamStart("r", kKey, "en-US", onText, {});
        const sorvanta::RecognizerEvents events = record->events.back();
        std::thread flood([&] {
            const sorvanta::RecognitionResult r = Step::recognizing("x").result;
            while (!quit) {
                events.recognizing(r);
                ++fired;
                // Room for End between two deliveries (a mutex is not fair).
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        });
        // Makes sure deliveries are in full flow when End is called; otherwise it might never meet
        // a running callback.
        QTRY_VERIFY(delivered > 100);
        msCognitionPushStreamEnd();
        ended = true;
        const int firedAtEnd = fired;
        // The flood has to go on after End for the check to mean anything. With 150 events fired
        // at that point, it waits for at least 251.
        QTRY_VERIFY(fired > firedAtEnd + 100);
        quit = true;
        // `late` is read after the join, when no callback can be left to set it.
        flood.join();
        QVERIFY(!late);
    }

    // A failing start reports to both callbacks, so each gets to throw. The log callback throws an
    // int, which a handler for std::exception alone would let through. Nothing is compared: the
    // test passes if both calls return normally.
    void throwingCallbacksDoNotCrossTheBoundary()
    {
        scripted::Script s;
        s.startError = "boom";
        scripted::install(s);
        msCognitionPushStreamStart("r", kKey, "en-US",
            [](std::string_view, int) { throw std::runtime_error("caller fault"); },
            [](std::string) { throw 42; });
        msCognitionPushStreamEnd();
    }
};

QTEST_GUILESS_MAIN(TestSorvantaRules)
#include "tst_sorvanta_rules.moc"
