#pragma once
// The fast-transcription REST request of the speech service (one WAV file
// per request, answered with the whole transcript) and the reading of its
// reply.
#include "curl/curlwrapper.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace FastTranscription {

// "https://" + the regional host + the transcribe path. The host comes from
// deploy.ini's "microsoftSpeechRestHost", where "{region}" stands for the
// region (default "{region}.api.cognitive.microsoft.com").
QString url(const QString& region);
// {"locales":["<locale>"]}, no spaces.
QByteArray definitionJson(const QString& locale);
std::vector<CurlWrapper::Part> parts(const QString& wavPath, const QString& locale);
std::vector<std::string> headers(const QString& key);

struct Reply {
    bool ok = false;  // a transcript (possibly empty); false for an error body or no JSON
    QString text;     // the combined phrases, trailing sentence marks removed
};
// Reads one reply and logs its fields (never the request's key).
Reply parseReply(const QByteArray& body);

// Removes trailing ".?!。！？".
QString stripTrailingMarks(QString text);

} // namespace FastTranscription
