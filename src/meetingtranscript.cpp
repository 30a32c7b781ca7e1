/*
 * Two functions without state: one picks the rule for an engine, the other folds a single result
 * into the transcript by that rule.
 */
#include "meetingtranscript.h"

namespace MeetingTranscript {

Rule ruleFor(EngineChoice::Engine engine)
{
    return engine == EngineChoice::Engine::Microsoft ? Rule::AppendFinals : Rule::ReplaceWithLatest;
}

QString apply(Rule rule, const QString& transcript, const QString& message,
              XFYunWebApiDomestic::TVASRResultType kind)
{
    if (message.isEmpty() || kind == XFYunWebApiDomestic::Error)
        return transcript;
    if (rule == Rule::ReplaceWithLatest)
        return message;
    // With transcript "ab" and message "c", Finish gives "abc"; another kind gives "ab" again.
    return kind == XFYunWebApiDomestic::Finish ? transcript + message : transcript;
}

} // namespace MeetingTranscript
