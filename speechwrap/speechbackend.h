#pragma once
// The recognition layer under the exports: what the library needs of a
// speech service client, with the service's result reasons, cancellation
// reasons and error codes as numbers. Implementations: the Azure websocket
// client (azure/) and, in tests, a scripted backend.
//
// Failures of a call are thrown as std::runtime_error with the error text;
// the exports catch them. Service errors during a run arrive as `canceled`.
#include "sorvanta.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sorvanta {

enum class RunKind { Cognition, Transcription };

enum ResultReason : int { NoMatch = 0, RecognizingSpeech = 2, RecognizedSpeech = 3 };
enum CancellationReason : int { CanceledByError = 1, EndOfStream = 2 };
enum CancellationErrorCode : int {
    NoError = 0,
    AuthenticationFailure = 1, // HTTP 401
    BadRequest = 2,            // HTTP 400
    TooManyRequests = 3,       // HTTP 429
    Forbidden = 4,             // HTTP 403
    ConnectionFailure = 5,
    ServiceTimeout = 6,
    ServiceError = 7,
    ServiceUnavailable = 8,
    RuntimeError = 9,
};

struct RecognitionResult {
    int reason = NoMatch;
    std::string text;
    uint64_t offset = 0;   // 100 ns units
    uint64_t duration = 0; // 100 ns units
    std::string speakerId;
};

struct Cancellation {
    int reason = CanceledByError;
    int errorCode = NoError;
    std::string details;
};

// The speech configuration's property ids (the service's numbers).
constexpr int kPropertyDetailedResults = 4000;     // n-best lists with display, lexical and ITN forms
constexpr int kPropertyWordLevelTimestamps = 4004; // word timings in the detailed reply
constexpr int kPropertyDiarizeInterim = 5025;      // speaker labels in interim results

struct RecognizerConfig {
    RunKind kind = RunKind::Cognition;
    std::string region;
    std::string key;
    std::string language;
    std::map<int, std::string> properties; // the service's property ids
};

struct RecognizerEvents {
    std::function<void(const RecognitionResult&)> recognizing; // interim
    std::function<void(const RecognitionResult&)> recognized;  // final or no match
    std::function<void(const Cancellation&)> canceled;
    std::function<void()> sessionStarted;
    std::function<void()> sessionStopped;
};

class Recognizer {
public:
    virtual ~Recognizer() = default; // stops every thread of its own
    // Must be called before start; events come on the recognizer's threads.
    virtual void setEvents(RecognizerEvents events) = 0;
    // Returns once recognition runs, within `timeoutMs`.
    virtual void start(int timeoutMs) = 0;
    // Pushes PCM; never blocks on the network.
    virtual void write(const uint8_t* data, uint32_t size) = 0;
    // No more audio: the service finishes what it has and stops the session.
    virtual void closeStream() = 0;
    // Stops recognition within `timeoutMs`; no event follows once it returns.
    virtual void stop(int timeoutMs) = 0;
};

class SpeechBackend {
public:
    virtual ~SpeechBackend() = default;
    virtual std::unique_ptr<Recognizer> createRecognizer(const RecognizerConfig& config) = 0;
};

using BackendFactory = std::function<std::unique_ptr<SpeechBackend>()>;

// Test hooks, only in the library's test build (SorvantaTesting); the
// shipped library always uses the Azure client and its own time limits.
// The backend the next Start uses (empty: the Azure client).
void setBackendFactory(BackendFactory factory);
// The time limits of Start and End (milliseconds).
void setTimeLimits(int startMs, int endMs);

} // namespace sorvanta
