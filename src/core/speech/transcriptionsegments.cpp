/*
 * Tracks one recording's segments in a map from position to text, where nullopt means sent but not
 * back. sent hands out a ticket and received fills its slot; a ticket of another recording, or for
 * a slot already filled, is ignored.
 */
#include "core/speech/transcriptionsegments.h"

#include <QDebug>

void TranscriptionSegments::beginRecording()
{
    ++m_recording;
    m_segments.clear();
    m_lastSent = false;
    m_finished = false;
}

TranscriptionSegments::Ticket TranscriptionSegments::sent(int num)
{
    // The last segment goes after the highest position: after 0, 1 and 2 it gets 3, alone it gets
    // 0.
    const int position = num >= 0 ? num : (m_segments.isEmpty() ? 0 : m_segments.lastKey() + 1);
    if (m_lastSent || (num >= 0 && m_segments.contains(position))) {
        qDebug() << "segment" << num << "starts a new recording";
        beginRecording();
        // beginRecording cleared both conditions, so this recursion goes one level deep.
        return sent(num);
    }
    m_segments.insert(position, std::nullopt);
    if (num < 0)
        m_lastSent = true;
    return {m_recording, position};
}

TranscriptionSegments::Update TranscriptionSegments::received(const Ticket& ticket, bool ok, const QString& text)
{
    Update update;
    if (ticket.recording != m_recording || !m_segments.contains(ticket.position)
        || m_segments.value(ticket.position).has_value()) {
        qDebug() << "reply of an earlier recording ignored, segment" << ticket.position;
        return update;
    }
    m_segments.insert(ticket.position, ok ? text : QString());
    update.current = true;
    update.text = this->text();
    // Stays false until the last segment was sent, however many replies are in.
    bool allIn = m_lastSent;
    for (const auto& segment : std::as_const(m_segments))
        allIn = allIn && segment.has_value();
    if (allIn && !m_finished) {
        m_finished = true;
        update.finished = true;
    }
    update.showText = ok || update.finished;
    return update;
}

QString TranscriptionSegments::text() const
{
    QString out;
    for (const auto& segment : m_segments)
        if (segment)
            out += *segment;
    return out;
}
