#pragma once
// Puts the transcripts of a recording's segment files together. Replies come
// back in any order; the text is always the segments' texts in recording
// order, and the recording is finished when its last segment (announced as
// -1) has been sent and every segment sent has come back. A segment that
// failed counts as back, with no text. Replies of an earlier recording are
// ignored.
#include <QMap>
#include <QString>

#include <optional>

class TranscriptionSegments {
public:
    struct Ticket {
        int recording = 0;
        int position = 0;
    };
    struct Update {
        bool current = false;  // false: a reply of an earlier recording, ignored
        bool showText = false; // the text changed (or the recording finished)
        bool finished = false; // every segment is in; happens once per recording
        QString text;
    };

    // A new recording: whatever is still outstanding is ignored from now on.
    void beginRecording();
    // A segment file was sent. num is its index, -1 for the last one. A
    // segment sent after the last one, or a repeated index, opens a new
    // recording (its first segment was sent without a new-recording call).
    Ticket sent(int num);
    // The reply for `ticket`: ok with the text, or a failure.
    Update received(const Ticket& ticket, bool ok, const QString& text);

    QString text() const;
    bool finished() const { return m_finished; }
    int recording() const { return m_recording; }

private:
    int m_recording = 0;
    QMap<int, std::optional<QString>> m_segments; // position -> text once in
    bool m_lastSent = false;
    bool m_finished = false;
};
