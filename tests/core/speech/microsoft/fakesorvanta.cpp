// A library in place of libSorvanta.so that lacks most of its exports: only
// the transcription start is there, and it reports through the log callback.
#include "sorvanta.h"

extern "C" __attribute__((visibility("default"))) void msTranscriptionPushStreamStart(
    std::string_view region, std::string_view key, std::string_view language, SpeechTextCallback onText,
    SpeechLogCallback onLog)
{
    if (onLog)
        onLog("fake transcription start " + std::string(language));
    if (onText)
        onText("from the fake", 0);
}
