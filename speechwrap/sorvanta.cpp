// The five exports and the one run they share.
#include "sorvanta.h"

#include "azure/azurebackend.h"
#include "speechbackend.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace sorvanta {
namespace {

// What the event handlers of one run share with End. Delivery happens under
// `deliveryLock` and only while `live`: once a run is retired (ended, timed
// out or abandoned for a new Start) none of its handlers reaches a callback.
struct Run {
    SpeechTextCallback onText;
    SpeechLogCallback onLog;
    std::mutex deliveryLock;
    bool live = true;
    // Carries the end of the session to endRun, which waits on `completed`. The future is taken
    // from the promise in its initializer, so `completion` must stay declared before `completed`.
    std::promise<int> completion;
    std::future<int> completed = completion.get_future();
    std::atomic<bool> fulfilled {false};

    // Several events may report the end of one run, such as an error cancellation followed by a
    // session stop. A second set_value would throw std::future_error, so the exchange lets just
    // the first caller through.
    void fulfil()
    {
        if (!fulfilled.exchange(true))
            completion.set_value(1);
    }
    // Taking the lock makes this wait for a delivery in progress, so once it returns no callback
    // of this run is executing or will start. The mutex is not recursive: never call it from
    // inside a delivery.
    void retire()
    {
        std::lock_guard<std::mutex> lock(deliveryLock);
        live = false;
    }
    // `f` runs with the lock held, so it calls text, log and fulfil directly; a nested deliver on
    // the same thread would block on its own lock.
    template <class F>
    void deliver(F&& f)
    {
        std::lock_guard<std::mutex> lock(deliveryLock);
        if (live)
            f();
    }
    // The caller's callbacks run on the library's threads: one that throws
    // must not unwind into the event loop (that ends the program), so each
    // call is guarded and the failure logged.
    void text(const std::string& t, int kind)
    {
        if (!onText)
            return;
        try {
            onText(t, kind);
        } catch (const std::exception& e) {
            log(std::string("The text callback failed: ") + e.what());
        } catch (...) {
            log("The text callback failed");
        }
    }
    void log(const std::string& line)
    {
        if (!onLog)
            return;
        try {
            onLog(line);
        } catch (...) {
            // Nowhere left to report it.
        }
    }
};

struct LibraryState {
    std::mutex factoryLock;
    BackendFactory factory;
    bool backendStale = true;
    // Members are destroyed in reverse order, so both recognizers go before the backend that made
    // them. Keep the backend declared above them.
    std::unique_ptr<SpeechBackend> backend;
    std::unique_ptr<Recognizer> cognizer;
    std::unique_ptr<Recognizer> transcriber;
    // Points into `cognizer` or `transcriber` without owning it. It is set and cleared together
    // with `run`, and must be null before the slot it points to is reset.
    Recognizer* current = nullptr;
    std::shared_ptr<Run> run; // the active run, or null
    std::atomic<int> startLimitMs {10000};
    std::atomic<int> endLimitMs {15000};
};

LibraryState& state()
{
    static LibraryState s;
    return s;
}

// Never returns an empty string: a null or empty `what` becomes the fixed text. startRun depends
// on this, because there an empty `failedStart` means success.
std::string errorText(const char* what)
{
    const std::string text = what ? what : "";
    return text.empty() ? std::string("Exception with error code: 9") : text;
}

void reportFailure(const SpeechTextCallback& onText, const SpeechLogCallback& onLog, const std::string& text)
{
    // A failing callback must not throw out of the export either.
    try {
        if (onText)
            onText(text, int(StreamTextKind::Error));
        if (onLog)
            onLog(text);
    } catch (...) {
    }
}

// A final result: its log line (`head` and the timing), then the text as
// interim and as final; a no-match only logs.
void deliverFinal(Run& run, const RecognitionResult& r, const std::string& head)
{
    // One delivery covers the log line and both texts, so a retire cannot fall between them. For
    // the text "hello" the caller gets the log line, then ("hello", 0), then ("hello", 1). Reasons
    // other than these two deliver nothing.
    run.deliver([&] {
        if (r.reason == RecognizedSpeech) {
            run.log(head + "  Offset=" + std::to_string(r.offset) + "  Duration=" + std::to_string(r.duration));
            run.text(r.text, 0);
            run.text(r.text, 1);
        } else if (r.reason == NoMatch) {
            run.log("NOMATCH: Speech could not be recognized.");
        }
    });
}

// Each handler holds its own shared_ptr to the run, so a late event still finds a valid Run after
// the library state has dropped it; deliver then sees that it is no longer live. The run holds no
// reference back to the recognizer, so no ownership cycle arises.
RecognizerEvents cognitionEvents(const std::shared_ptr<Run>& run)
{
    RecognizerEvents e;
    e.recognizing = [run](const RecognitionResult& r) { run->deliver([&] { run->text(r.text, 0); }); };
    e.recognized = [run](const RecognitionResult& r) { deliverFinal(*run, r, "RECOGNIZED: Text=" + r.text); };
    e.canceled = [run](const Cancellation& c) {
        run->deliver([&] {
            if (c.reason == CanceledByError) {
                const std::string t = "CANCELED: ErrorCode=" + std::to_string(c.errorCode)
                    + "CANCELED: ErrorDetails=" + c.details;
                run->text(t, int(StreamTextKind::Error));
                // Wakes endRun before the log line is written, yet the line still gets out: endRun
                // must retire the run before it returns, and that needs the lock held here.
                run->fulfil();
                run->log(t);
            } else if (c.reason == EndOfStream) {
                // Does not complete the run; at the end of the audio, sessionStopped does that.
                run->log("CANCELED: Reach the end of the file.");
            } else {
                run->log("unknown reason ?!");
            }
        });
    };
    e.sessionStarted = [run] { run->deliver([&] { run->log("Session started."); }); };
    e.sessionStopped = [run] {
        run->deliver([&] {
            run->log("Session stopped.");
            run->fulfil();
        });
    };
    return e;
}

// Differs from the cognition handlers in three ways: interim texts get a prefix, cancellations go
// to the log alone, and sessionStarted is left empty.
RecognizerEvents transcriptionEvents(const std::shared_ptr<Run>& run)
{
    RecognizerEvents e;
    e.recognizing = [run](const RecognitionResult& r) {
        run->deliver([&] { run->text("Transcribing: " + r.text, 0); });
    };
    e.recognized = [run](const RecognitionResult& r) {
        deliverFinal(*run, r, "TRANSCRIBED: Speaker=" + r.speakerId + " Text=" + r.text);
    };
    e.canceled = [run](const Cancellation& c) {
        run->deliver([&] {
            // The reason is logged as its number, so the end of the stream gives "CANCELED:
            // Reason=2" and a line break. An error, reason 1, adds its code and details and also
            // completes the run.
            std::string t = "CANCELED: Reason=" + std::to_string(c.reason) + "\n";
            if (c.reason == CanceledByError) {
                t += "CANCELED: ErrorCode=" + std::to_string(c.errorCode) + "\n" + "CANCELED: ErrorDetails="
                    + c.details + "\n" + "CANCELED: Did you update the subscription info?";
            }
            run->log(t);
            if (c.reason == CanceledByError)
                run->fulfil();
        });
    };
    e.sessionStopped = [run] {
        run->deliver([&] {
            run->log("Session stopped.");
            run->fulfil();
        });
    };
    return e;
}

// Ends the active run without waiting for the service: a new Start came.
void abandonActiveRun()
{
    LibraryState& s = state();
    if (!s.run)
        return;
    // Retired before the stop, so whatever the old recognizer still reports while stopping does
    // not reach the previous caller's callbacks.
    s.run->retire();
    s.run.reset();
    if (s.current) {
        // A failing stop is swallowed, since it must not keep the new Start from going ahead.
        try {
            s.current->stop(s.endLimitMs.load());
        } catch (...) {
        }
    }
    s.current = nullptr;
}

// Lets no exception of the setup out: a failure is kept as text, the state is cleared, and only
// then is the caller told, so its callback runs when no run is active any more.
void startRun(RunKind kind, std::string_view region, std::string_view key, std::string_view language,
              SpeechTextCallback onText, SpeechLogCallback onLog)
{
    LibraryState& s = state();
    std::string failedStart;
    try {
        abandonActiveRun();
        {
            // The lock covers the factory and the stale flag, which setBackendFactory changes. If
            // the factory throws, the flag stays set; if it returns null, the second condition
            // holds. Either way the next Start tries again.
            std::lock_guard<std::mutex> lock(s.factoryLock);
            if (s.backendStale || !s.backend) {
                // Recognizers made by the old backend go first.
                s.cognizer.reset();
                s.transcriber.reset();
                s.backend = s.factory ? s.factory() : makeAzureBackend();
                s.backendStale = false;
            }
        }
        if (!s.backend)
            throw std::runtime_error("no speech backend");

        RecognizerConfig config;
        config.kind = kind;
        // The views need to be valid only during the call, so the configuration takes its own
        // copies.
        config.region = std::string(region);
        config.key = std::string(key);
        config.language = std::string(language);
        config.properties[kPropertyDetailedResults] = "true";
        config.properties[kPropertyWordLevelTimestamps] = "true";
        if (kind == RunKind::Transcription)
            config.properties[kPropertyDiarizeInterim] = "true";

        std::unique_ptr<Recognizer>& slot = kind == RunKind::Cognition ? s.cognizer : s.transcriber;
        slot.reset(); // the previous recognizer of this kind is released first
        slot = s.backend->createRecognizer(config);
        if (!slot)
            throw std::runtime_error("the speech backend made no recognizer");

        auto run = std::make_shared<Run>();
        run->onText = onText;
        run->onLog = onLog;
        slot->setEvents(kind == RunKind::Cognition ? cognitionEvents(run) : transcriptionEvents(run));
        // Published before start, so that a throwing start finds the run here and the cleanup
        // below retires it. Events can arrive on the recognizer's threads before start returns,
        // which is why the handlers are set first.
        s.run = run;
        s.current = slot.get();
        slot->start(s.startLimitMs.load());
    } catch (const std::exception& e) {
        failedStart = errorText(e.what());
    } catch (...) {
        failedStart = errorText(nullptr);
    }
    if (failedStart.empty())
        return;
    // Nothing of the failed run stays active.
    if (s.run)
        s.run->retire();
    // The recognizer itself stays in its slot after a failed start; the next Start of the same
    // kind, or a change of backend, releases it.
    s.run.reset();
    s.current = nullptr;
    reportFailure(onText, onLog, failedStart);
}

void endRun(RunKind kind)
{
    LibraryState& s = state();
    // The local copy keeps the run alive for the wait and the reports below, after `s.run` is
    // reset too.
    std::shared_ptr<Run> run = s.run;
    if (!run)
        return;
    try {
        // Must come before the wait: it tells the service that no more audio follows, which is
        // what leads to the session stop that completes the run.
        s.current->closeStream();
        const auto limit = std::chrono::milliseconds(s.endLimitMs.load());
        // On a timeout End goes on and stops the recognizer itself. The run is still live here, so
        // results that arrive until the stop returns are delivered.
        if (run->completed.wait_for(limit) != std::future_status::ready)
            run->deliver([&] { run->log("End: the session did not stop in time; stopping it"); });
        // The kind of End need not match the active run. If a transcription is active and the
        // cognition End is called, an existing cognizer is stopped first and then the transcriber
        // through `current`. When the kinds match, both pointers are equal and the second stop is
        // skipped.
        Recognizer* ofThisKind = (kind == RunKind::Cognition ? s.cognizer : s.transcriber).get();
        if (ofThisKind)
            ofThisKind->stop(s.endLimitMs.load());
        if (ofThisKind != s.current)
            s.current->stop(s.endLimitMs.load());
    } catch (const std::exception& e) {
        const std::string text = errorText(e.what());
        run->deliver([&] { reportFailure(run->onText, run->onLog, text); });
    } catch (...) {
        run->deliver([&] { reportFailure(run->onText, run->onLog, errorText(nullptr)); });
    }
    run->retire();
    s.run.reset();
    s.current = nullptr;
}

// Audio goes to whichever recognizer is current, whatever its kind. Without an active run the data
// is dropped silently; a failed write is reported but leaves the run active.
void writeRun(const uint8_t* data, uint32_t size)
{
    LibraryState& s = state();
    std::shared_ptr<Run> run = s.run;
    if (!run || !s.current)
        return;
    try {
        s.current->write(data, size);
    } catch (const std::exception& e) {
        const std::string text = errorText(e.what());
        run->deliver([&] { reportFailure(run->onText, run->onLog, text); });
    } catch (...) {
        run->deliver([&] { reportFailure(run->onText, run->onLog, errorText(nullptr)); });
    }
}

} // namespace

#if defined(SORVANTA_TEST_HOOKS)
// Takes effect at the next Start: the present backend and its recognizers stay in use until
// startRun sees the flag.
void setBackendFactory(BackendFactory factory)
{
    LibraryState& s = state();
    std::lock_guard<std::mutex> lock(s.factoryLock);
    s.factory = std::move(factory);
    s.backendStale = true;
}

void setTimeLimits(int startMs, int endMs)
{
    state().startLimitMs = startMs;
    state().endLimitMs = endMs;
}
#endif

} // namespace sorvanta

extern "C" {

void msCognitionPushStreamStart(std::string_view region, std::string_view key, std::string_view language,
                                SpeechTextCallback onText, SpeechLogCallback onLog)
{
    sorvanta::startRun(sorvanta::RunKind::Cognition, region, key, language, std::move(onText), std::move(onLog));
}

void msTranscriptionPushStreamStart(std::string_view region, std::string_view key, std::string_view language,
                                    SpeechTextCallback onText, SpeechLogCallback onLog)
{
    sorvanta::startRun(sorvanta::RunKind::Transcription, region, key, language, std::move(onText),
                       std::move(onLog));
}

// Serves both kinds of run, which is why there is no separate Write for transcription.
void msCognitionPushStreamWrite(const uint8_t* data, uint32_t size)
{
    sorvanta::writeRun(data, size);
}

void msCognitionPushStreamEnd()
{
    sorvanta::endRun(sorvanta::RunKind::Cognition);
}

void msTranscriptionPushStreamEnd()
{
    sorvanta::endRun(sorvanta::RunKind::Transcription);
}

} // extern "C"
