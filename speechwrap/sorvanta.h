#pragma once
// Sorvanta: live speech recognition on a push stream of 16 kHz, 16-bit, mono
// PCM, one run at a time: continuous recognition ("cognition") or
// conversation transcription with speakers ("transcription").
//
// Standard-library types cross this boundary, so the library and its caller
// are built with the same compiler and run-time library. Callbacks run on the
// library's own threads; the caller forwards them to its thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#if defined(SORVANTA_BUILD)
#define SORVANTA_EXPORT __attribute__((visibility("default")))
#else
#define SORVANTA_EXPORT
#endif

enum class StreamTextKind : int {
    Interim = 0, // the text so far of the current utterance (also sent just before its final text)
    Final = 1,   // the final text of an utterance
    Error = 10,  // an error: a run canceled by an error, or a failed call
};

// (text, kind): the text is UTF-8 and valid only during the call.
using SpeechTextCallback = std::function<void(std::string_view text, int kind)>;
using SpeechLogCallback = std::function<void(std::string line)>;

using PushStreamStartFunc = void (*)(std::string_view region, std::string_view key, std::string_view language,
                                     SpeechTextCallback onText, SpeechLogCallback onLog);
using PushStreamWriteFunc = void (*)(const uint8_t* data, uint32_t size);
using PushStreamEndFunc = void (*)();

extern "C" {
// Start returns once the run is going; End returns when everything for the
// pushed audio was delivered and the run stopped (or its time limit passed).
SORVANTA_EXPORT void msCognitionPushStreamStart(std::string_view region, std::string_view key,
                                                std::string_view language, SpeechTextCallback onText,
                                                SpeechLogCallback onLog);
SORVANTA_EXPORT void msCognitionPushStreamWrite(const uint8_t* data, uint32_t size);
SORVANTA_EXPORT void msCognitionPushStreamEnd();
SORVANTA_EXPORT void msTranscriptionPushStreamStart(std::string_view region, std::string_view key,
                                                    std::string_view language, SpeechTextCallback onText,
                                                    SpeechLogCallback onLog);
SORVANTA_EXPORT void msTranscriptionPushStreamEnd();
}
