#pragma once
// Which speech engine a recognition runs on, and how. Picked once, when the
// recognition starts, from the recognition language, the mouse's voice
// source, the system's version class, the device-profile transcription mode
// and whether it is a meeting; the stop then ends what the start picked,
// whatever those values say by then.
#include <QString>

struct EngineChoice {
    enum class Engine {
        None,       // nothing started (or nothing since the last stop)
        Tencent,    // Tencent real-time recognition
        Microsoft,  // the Microsoft engine, in the way `microsoftRun` says
        Dictation,  // iFlytek dictation
    };
    // How the Microsoft engine hears the recording.
    enum class MicrosoftRun {
        Stream,          // live through the speech library (conversation transcription for a meeting)
        Segments,        // mode "Multi" on an old system: each WAV segment transcribed when announced
        WholeRecording,  // mode "Single" on an old system: the whole recording transcribed at the stop
        Idle,            // any other mode on an old system: nothing at all
    };

    Engine engine = Engine::None;
    MicrosoftRun microsoftRun = MicrosoftRun::Idle;
    bool meeting = false;
    QString language;  // the recognition language code the engine was given

    // The languages only the Tencent engine serves, whatever the voice source.
    static bool isTencentLanguage(const QString& language);

    // `windows10OrLater`: the system's version class (the platform layer's
    // OsInfo; always true on Linux). `modeText`: the mouse's short-press
    // transcription mode for the voice functions, its long one for a meeting.
    static EngineChoice pick(const QString& language, const QString& voiceSrc, bool windows10OrLater,
                             const QString& modeText, bool meeting);

    static QString engineName(Engine engine);
    static QString runName(MicrosoftRun run);
};
