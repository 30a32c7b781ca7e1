#pragma once
// The AI summary of a meeting from the vendor's content server: one
// multipart POST with the transcript as "meeting_content"; the reply body is
// the summary as HTML. Blocking: the meeting window runs it on the pool.
#include <QByteArray>
#include <QString>

namespace MeetingSummary {

struct Result {
    bool ok = false;  // a 2xx answer with a body
    QString html;     // the body, whatever the outcome
};

// Safe on any thread: it touches nothing but its arguments and the log.
Result fetch(const QByteArray& url, const QString& transcript);

} // namespace MeetingSummary
