/*
 * Takes speech websocket messages apart and says in words what is wrong with them. parseText and
 * parseBinary find the header block in their own way and hand it to parseHeaderLines, which fills
 * the headers or sets problem. Callers check ok() first, then pass the message to
 * clientHeaderProblem, and the audio that opens a turn to waveHeaderProblem. The checks stop at
 * the first fault found, and an empty string means none.
 */
#include "speechwire.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

namespace SpeechWire {
namespace {

bool isTokenChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// `block` holds the header lines, each ended by CR LF. Fills m.headers or
// m.problem.
void parseHeaderLines(const QByteArray& block, Message& m)
{
    if (block.isEmpty()) {
        m.problem = QStringLiteral("no header lines");
        return;
    }
    if (!block.endsWith("\r\n")) {
        m.problem = QStringLiteral("header block does not end with CR LF");
        return;
    }
    // The final CR LF is cut first so that split yields no empty last line: "A: 1\r\nB: 2\r\n"
    // gives "A: 1\r" and "B: 2".
    const QList<QByteArray> lines = block.left(block.size() - 2).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Every line but the last was cut at its LF: it must end in CR.
        if (i + 1 < lines.size()) {
            if (!line.endsWith('\r')) {
                m.problem = QStringLiteral("header line ends in a bare LF");
                return;
            }
            line.chop(1);
        }
        // The CR of the line ending is already gone, so one found now is inside the line.
        if (line.contains('\r')) {
            m.problem = QStringLiteral("header line holds a bare CR");
            return;
        }
        for (char c : line) {
            // The cast matters where char is signed: byte 0xC3 must compare as 195, not as a
            // negative number. Tabs are refused too.
            if (uchar(c) < 0x20 || uchar(c) > 0x7e) {
                m.problem = QStringLiteral("header line is not printable US-ASCII");
                return;
            }
        }
        // Splits at the first colon, so a value may hold colons itself, as a timestamp does. A
        // line that starts with a colon has no name and fails.
        const int colon = line.indexOf(':');
        const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
            m.problem = QStringLiteral("header line is not \"Name: value\"");
            return;
        }
        // The comparison ignores case, so "Path" and "path" in one message count as a repeat.
        if (m.hasHeader(name)) {
            m.problem = QStringLiteral("header %1 appears twice").arg(QString::fromLatin1(name));
            return;
        }
        m.headers.append({name, line.mid(colon + 1).trimmed()});
    }
}

} // namespace

// Gives an empty array for a missing header and for one with an empty value; hasHeader tells the
// two apart.
QByteArray Message::header(const QByteArray& name) const
{
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool Message::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Message parseText(const QByteArray& message)
{
    Message m;
    const int blank = message.indexOf("\r\n\r\n");
    if (blank < 0) {
        m.problem = QStringLiteral("no blank line (CR LF CR LF) after the headers");
        return m;
    }
    // Keeps the CR LF of the last header line, which parseHeaderLines insists on. For "Path:
    // a\r\n\r\n{}" blank is 7, so the block is the first 9 bytes and the body starts at 11.
    parseHeaderLines(message.left(blank + 2), m);
    m.body = message.mid(blank + 4);
    return m;
}

Message parseBinary(const QByteArray& message)
{
    Message m;
    if (message.size() < 2) {
        m.problem = QStringLiteral("binary message shorter than its header length");
        return m;
    }
    // A length of 100 sent low byte first reads as 25600, which usually runs past the message and
    // is caught below.
    const int length = qFromBigEndian<quint16>(message.constData());
    if (2 + length > message.size()) {
        m.problem = QStringLiteral("header length beyond the message (not big-endian?)");
        return m;
    }
    parseHeaderLines(message.mid(2, length), m);
    // A swapped length that still fits would cut the block at the wrong place, so the hint is
    // added to header errors as well.
    if (!m.ok())
        m.problem += QStringLiteral(" (header length not big-endian?)");
    m.body = message.mid(2 + length);
    return m;
}

QString clientHeaderProblem(const Message& m)
{
    const QByteArray path = m.path();
    if (path.isEmpty())
        return QStringLiteral("message without Path");
    const QString what = QString::fromLatin1(path) + QLatin1Char(' ');
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
    // speech.config belongs to no turn, so it may lack the id.
    if (path != "speech.config" && !hex32.match(QString::fromLatin1(m.header("X-RequestId"))).hasMatch())
        return what + QStringLiteral("without an X-RequestId of 32 hex digits");
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}Z$"));
    const QString timestamp = QString::fromLatin1(m.header("X-Timestamp"));
    // The pattern fixes the shape, and the date parser then rejects impossible values such as
    // month 13.
    if (!stamp.match(timestamp).hasMatch()
        || !QDateTime::fromString(timestamp, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).isValid())
        return what + QStringLiteral("without an X-Timestamp of the form yyyy-MM-ddTHH:mm:ss.fffZ");
    const QByteArray type = m.header("Content-Type");
    // This type must match exactly, while the JSON type below is compared without case. Other
    // paths get no check of their type.
    if (path == "audio" && type != "audio/x-wav")
        return what + QStringLiteral("with Content-Type \"%1\", not audio/x-wav").arg(QString::fromLatin1(type));
    if ((path == "speech.config" || path == "telemetry")
        && type.compare("application/json; charset=utf-8", Qt::CaseInsensitive) != 0)
        return what + QStringLiteral("with Content-Type \"%1\", not application/json; charset=utf-8")
                          .arg(QString::fromLatin1(type));
    return {};
}

QString waveHeaderProblem(const QByteArray& audio)
{
    // Must come first: the reads below go up to byte 39 without a check of their own.
    if (audio.size() < kWaveHeaderBytes)
        return QStringLiteral("turn audio shorter than a RIFF header");
    const char* h = audio.constData();
    // Read as little-endian whatever the host's byte order, as RIFF stores its numbers that way.
    auto u16 = [h](int at) { return qFromLittleEndian<quint16>(h + at); };
    auto u32 = [h](int at) { return qFromLittleEndian<quint32>(h + at); };
    // A format chunk of 16 bytes, starting at 20, is what puts "data" at 36. The sizes at 4 and 40
    // are not checked.
    if (audio.mid(0, 4) != "RIFF" || audio.mid(8, 4) != "WAVE" || audio.mid(12, 4) != "fmt "
        || audio.mid(36, 4) != "data" || u32(16) != 16)
        return QStringLiteral("turn audio without a RIFF/WAVE header");
    // The derived fields must agree as well: 16000 samples of 2 bytes make 32000 bytes per second
    // and a block size of 2.
    if (u16(20) != 1 || u16(22) != 1 || u32(24) != 16000 || u16(34) != 16 || u32(28) != kBytesPerSecond
        || u16(32) != 2)
        return QStringLiteral("RIFF header is not 16 kHz, mono, 16-bit PCM (format %1, %2 channels, %3 Hz, %4 bits)")
            .arg(u16(20)).arg(u16(22)).arg(u32(24)).arg(u16(34));
    return {};
}

} // namespace SpeechWire
