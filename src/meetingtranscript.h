#pragma once
// How a meeting's transcript grows from the recognition results of the
// engine the meeting started. The Microsoft engine reports each utterance
// once as a final text, so its finals are appended; the other engines report
// the whole text recognised so far (their kind 6 comes last in each event),
// so each text replaces the transcript. The rule is the same while recording
// and after the stop, when the engine's last phrases still arrive.
#include "business/enginechoice.h"
#include "core/speech/xfyunwebapidomestic.h"

#include <QString>

namespace MeetingTranscript {

enum class Rule {
    AppendFinals,       // each Finish text is appended, nothing else counts
    ReplaceWithLatest,  // each text replaces the transcript
};

Rule ruleFor(EngineChoice::Engine engine);

// The transcript after one result. Empty texts and errors leave it as it is.
QString apply(Rule rule, const QString& transcript, const QString& message,
              XFYunWebApiDomestic::TVASRResultType kind);

} // namespace MeetingTranscript
