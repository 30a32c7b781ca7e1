#pragma once
// The speech service's websocket messages as the service reads them, written
// from the protocol description alone (never from the library's code, so a
// mistake made the same way in writing and reading still shows):
// text messages are "Name: value" header lines ended by CR LF, a blank line
// and the body; binary messages are a 2-byte big-endian length of the header
// block, the header block (same lines, US-ASCII) and the body.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace SpeechWire {

constexpr int kMaxAudioBody = 8192;
constexpr int kBytesPerSecond = 32000; // 16 kHz, 16-bit, mono
constexpr int kWaveHeaderBytes = 44;

struct Message {
    QList<QPair<QByteArray, QByteArray>> headers; // in arrival order
    QByteArray body;
    QString problem; // why the message is malformed; empty: well formed
    bool ok() const { return problem.isEmpty(); }
    // Header names are compared without case, as in HTTP.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QByteArray path() const { return header("Path"); }
};

Message parseText(const QByteArray& message);
Message parseBinary(const QByteArray& message);

// What the service refuses in the headers of a client message: a missing
// Path, a request id that is not 32 hex digits (speech.config needs none),
// an X-Timestamp not of the form yyyy-MM-ddTHH:mm:ss.fffZ, a Content-Type
// other than the message's own. Empty: nothing.
QString clientHeaderProblem(const Message& message);

// What is wrong with the RIFF/WAVE header that opens a turn's audio, which
// must describe 16 kHz, mono, 16-bit PCM. Empty: nothing.
QString waveHeaderProblem(const QByteArray& audio);

} // namespace SpeechWire
