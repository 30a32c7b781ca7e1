/*
 * Maps the recognition settings to an engine and, for Microsoft, to a way of running it. pick
 * reads no outside state, so the same arguments give the same choice, and the caller keeps the
 * result for the stop. The name functions serve as text for logs.
 */
#include "business/enginechoice.h"

bool EngineChoice::isTencentLanguage(const QString& language)
{
    return language == QLatin1String("16k_zh_dialect") || language == QLatin1String("16k_id");
}

EngineChoice EngineChoice::pick(const QString& language, const QString& voiceSrc, bool windows10OrLater,
                                const QString& modeText, bool meeting)
{
    EngineChoice choice;
    choice.language = language;
    choice.meeting = meeting;
    // The dialect and Indonesian codes come first: only Tencent serves them.
    if (isTencentLanguage(language)) {
        choice.engine = Engine::Tencent;
    } else if (voiceSrc == QLatin1String("microsoft")) {
        choice.engine = Engine::Microsoft;
        // A newer system streams whatever the mode says. On an older one "Multi" gives Segments
        // and "Single" WholeRecording; the match is exact, so "multi" gives Idle.
        if (windows10OrLater)
            choice.microsoftRun = MicrosoftRun::Stream;
        else if (modeText == QLatin1String("Multi"))
            choice.microsoftRun = MicrosoftRun::Segments;
        else if (modeText == QLatin1String("Single"))
            choice.microsoftRun = MicrosoftRun::WholeRecording;
        else
            choice.microsoftRun = MicrosoftRun::Idle;
    } else {
        // Any voice source other than exactly "microsoft" ends here, an empty one included.
        choice.engine = Engine::Dictation;
    }
    return choice;
}

QString EngineChoice::engineName(Engine engine)
{
    switch (engine) {
    case Engine::Tencent: return QStringLiteral("tencent");
    case Engine::Microsoft: return QStringLiteral("microsoft");
    case Engine::Dictation: return QStringLiteral("dictation");
    // Without a default label the compiler can warn when a new engine has no name.
    case Engine::None: break;
    }
    return QStringLiteral("none");
}

QString EngineChoice::runName(MicrosoftRun run)
{
    switch (run) {
    case MicrosoftRun::Stream: return QStringLiteral("stream");
    case MicrosoftRun::Segments: return QStringLiteral("segments");
    case MicrosoftRun::WholeRecording: return QStringLiteral("whole recording");
    case MicrosoftRun::Idle: break;
    }
    return QStringLiteral("idle");
}
