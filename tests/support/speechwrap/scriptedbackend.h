#pragma once
// A speech backend for the library's tests: each recognizer plays a script of
// events from a thread of its own, as the service's threads would, and
// records what the library asked of it.
#include "speechbackend.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace scripted {

struct Step {
    enum Type { Recognizing, Recognized, Canceled, SessionStarted, SessionStopped } type = SessionStopped;
    sorvanta::RecognitionResult result;
    sorvanta::Cancellation cancellation;
    static Step recognizing(const std::string& text);
    static Step recognized(const std::string& text, int reason = sorvanta::RecognizedSpeech,
                           const std::string& speaker = "Guest-1");
    static Step canceled(int reason, int errorCode, const std::string& details);
    static Step started() { return {SessionStarted, {}, {}}; }
    static Step stopped() { return {SessionStopped, {}, {}}; }
};

struct Script {
    std::string startError;          // non-empty: start() throws this
    std::vector<Step> afterStart;    // fired once started
    std::vector<Step> afterClose;    // fired when the stream is closed
};

// What every recognizer of the backend did, shared with the test.
struct Record {
    std::mutex lock;
    int created = 0;
    int destroyed = 0;
    int stops = 0;
    std::vector<sorvanta::RecognizerConfig> configs;
    std::string written;
    // The handlers the library gave each recognizer, so a test can play an
    // event "late", from a thread of its own, after the library moved on.
    std::vector<sorvanta::RecognizerEvents> events;
    // Fires steps on the most recent recognizer's thread, from the test.
    std::function<void(const Step&)> fire;
};

class ScriptedBackend : public sorvanta::SpeechBackend {
public:
    ScriptedBackend(Script script, std::shared_ptr<Record> record);
    std::unique_ptr<sorvanta::Recognizer> createRecognizer(const sorvanta::RecognizerConfig& config) override;

private:
    Script m_script;
    std::shared_ptr<Record> m_record;
};

// Installs a scripted backend into the library; returns its record.
std::shared_ptr<Record> install(Script script);

} // namespace scripted
