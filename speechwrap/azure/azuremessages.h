#pragma once
// Framing of the speech service's websocket messages: text messages are
// "Name: value" header lines, a blank line and a body; binary messages are a
// 2-byte big-endian header length, the header block and the body.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace azure {

struct Message {
    QMap<QByteArray, QByteArray> headers; // names as sent; look up with header()
    QByteArray body;
    bool valid = false;
    QByteArray header(const QByteArray& name) const;
    QByteArray path() const { return header("Path"); }
};

// 32 lower-case hex digits, no dashes.
QByteArray newId();
// UTC, yyyy-MM-ddTHH:mm:ss.zzzZ
QByteArray timestamp(const QDateTime& when = QDateTime::currentDateTimeUtc());

QByteArray textMessage(const QByteArray& path, const QByteArray& requestId, const QByteArray& contentType,
                       const QByteArray& body);
QByteArray binaryMessage(const QByteArray& path, const QByteArray& requestId, const QByteArray& contentType,
                         const QByteArray& body);

Message parseTextMessage(const QByteArray& message);
Message parseBinaryMessage(const QByteArray& message);

// The RIFF/WAVE header that opens a turn's audio: 16 kHz, 16-bit, mono, with
// the sizes left open as a stream has no end yet.
QByteArray streamingWaveHeader();

// The speech.config body the client sends first on every connection.
QByteArray speechConfigBody();

// What the client heard in one turn, for the telemetry message that
// acknowledges it: every path with its arrival times, in order of first
// arrival, and on a connection's first turn the Connection metric.
struct TurnTelemetry {
    QList<QPair<QByteArray, QList<QByteArray>>> received;
    bool withConnection = false;
    QByteArray connectionId;
    QByteArray connectionStart; // when the connection was asked for
    QByteArray connectionEnd;   // when it was up
    void heard(const QByteArray& path, const QByteArray& when = timestamp());
};
// {"ReceivedMessages":[{"turn.start":"<time>"},{"speech.hypothesis":["<time>",...]},...],
//  "Metrics":[{"Name":"Connection","Id":..,"Start":..,"End":..}]}: a path heard
// once has its time, a path heard more often the list of times.
QByteArray telemetryBody(const TurnTelemetry& turn);

constexpr int kMaxAudioBody = 8192;
constexpr int kBytesPerSecond = 32000;

} // namespace azure
