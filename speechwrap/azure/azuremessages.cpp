/*
 * Builds and parses the service's websocket messages and the bodies sent in them. Outgoing text
 * and binary messages share one header block and differ only in how its end is marked. Both
 * parsers fill a Message and mark it valid only when it has a Path, so callers must check that
 * flag before using the rest. The telemetry part records arrivals during a turn and turns them
 * into JSON at its end.
 */
#include "azure/azuremessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QUuid>
#include <QtEndian>

namespace azure {
namespace {

// Every line ends in CRLF, but the closing blank line is left to textMessage(), as a binary
// message gives the block's length instead. Empty ids and content types are left out altogether.
QByteArray headerBlock(const QByteArray& path, const QByteArray& requestId, const QByteArray& contentType)
{
    QByteArray block = "Path: " + path + "\r\n";
    if (!requestId.isEmpty())
        block += "X-RequestId: " + requestId + "\r\n";
    block += "X-Timestamp: " + timestamp() + "\r\n";
    if (!contentType.isEmpty())
        block += "Content-Type: " + contentType + "\r\n";
    return block;
}

// Trimming removes the CR left by splitting at LF. Only the first colon separates, so a value such
// as 10:20:30 stays whole. Lines without a name are skipped, and a repeated name keeps its last
// value.
void parseHeaders(const QByteArray& block, Message& m)
{
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const int colon = trimmed.indexOf(':');
        if (colon <= 0)
            continue;
        m.headers.insert(trimmed.left(colon).trimmed(), trimmed.mid(colon + 1).trimmed());
    }
}

// RIFF numbers are little-endian whatever the host's byte order, unlike the length prefix in
// binaryMessage().
void putLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

// A scan rather than a map lookup, because the keys keep the sender's spelling and case must not
// matter. An absent header gives an empty array.
QByteArray Message::header(const QByteArray& name) const
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QByteArray newId()
{
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray timestamp(const QDateTime& when)
{
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toLatin1();
}

QByteArray textMessage(const QByteArray& path, const QByteArray& requestId, const QByteArray& contentType,
                       const QByteArray& body)
{
    return headerBlock(path, requestId, contentType) + "\r\n" + body;
}

// The prefix counts the header block only, not itself or the body: a block of 100 bytes starts
// with 00 64. The block must fit 16 bits, so at most 65535 bytes.
QByteArray binaryMessage(const QByteArray& path, const QByteArray& requestId, const QByteArray& contentType,
                         const QByteArray& body)
{
    const QByteArray block = headerBlock(path, requestId, contentType);
    QByteArray out(2, '\0');
    qToBigEndian(quint16(block.size()), out.data());
    return out + block + body;
}

Message parseTextMessage(const QByteArray& message)
{
    Message m;
    const int split = message.indexOf("\r\n\r\n");
    // Without a blank line the whole message is read as headers and the body stays empty.
    if (split < 0) {
        parseHeaders(message, m);
        m.valid = !m.path().isEmpty();
        return m;
    }
    parseHeaders(message.left(split), m);
    m.body = message.mid(split + 4);
    m.valid = !m.path().isEmpty();
    return m;
}

Message parseBinaryMessage(const QByteArray& message)
{
    Message m;
    if (message.size() < 2)
        return m;
    const int length = qFromBigEndian<quint16>(message.constData());
    // Checked before slicing, as mid() would quietly return less than asked. A prefix of 5 needs
    // at least 7 bytes in all; a shorter message is returned as invalid.
    if (2 + length > message.size())
        return m;
    parseHeaders(message.mid(2, length), m);
    m.body = message.mid(2 + length);
    m.valid = !m.path().isEmpty();
    return m;
}

// The result is 44 bytes long. The session sends it within the turn's first audio message and
// takes it off that message's limit, leaving 8192 - 44 = 8148 bytes for samples.
QByteArray streamingWaveHeader()
{
    QByteArray h;
    h += "RIFF";
    putLe32(h, 0); // open-ended stream
    h += "WAVEfmt ";
    // Size of the format fields that follow, up to the data tag: 2 + 2 + 4 + 4 + 2 + 2.
    putLe32(h, 16);
    putLe16(h, 1);     // PCM
    putLe16(h, 1);     // mono
    putLe32(h, 16000); // samples per second
    putLe32(h, kBytesPerSecond);
    // One channel of 16 bits makes 2 bytes per frame; with 16000 frames that gives the 32000 bytes
    // per second above. These values have to change together.
    putLe16(h, 2);  // block align
    putLe16(h, 16); // bits per sample
    h += "data";
    putLe32(h, 0);
    return h;
}

QByteArray speechConfigBody()
{
    const QJsonObject context {
        {QStringLiteral("system"), QJsonObject {{QStringLiteral("version"), QStringLiteral("1.0.0")}}},
        {QStringLiteral("os"), QJsonObject {{QStringLiteral("platform"), QStringLiteral("Linux")},
                                            {QStringLiteral("name"), QSysInfo::productType()},
                                            {QStringLiteral("version"), QSysInfo::productVersion()}}},
        {QStringLiteral("device"), QJsonObject {{QStringLiteral("manufacturer"), QStringLiteral("Zym")},
                                                {QStringLiteral("model"), QStringLiteral("Sorvanta")},
                                                {QStringLiteral("version"), QStringLiteral("1.0.0")}}},
    };
    return QJsonDocument(QJsonObject {{QStringLiteral("context"), context}}).toJson(QJsonDocument::Compact);
}

// A list searched in turn keeps the paths in order of first arrival, which a sorted map would
// lose. Turns have few distinct paths, so the scan is short.
void TurnTelemetry::heard(const QByteArray& path, const QByteArray& when)
{
    for (auto& [p, times] : received) {
        if (p == path) {
            times.append(when);
            return;
        }
    }
    received.append({path, {when}});
}

QByteArray telemetryBody(const TurnTelemetry& turn)
{
    QJsonArray messages;
    for (const auto& [path, times] : turn.received) {
        QJsonValue value;
        // One arrival is written as a plain string and several as an array, so two hypotheses give
        // one entry with two times.
        if (times.size() == 1) {
            value = QString::fromLatin1(times.first());
        } else {
            QJsonArray list;
            for (const QByteArray& t : times)
                list.append(QString::fromLatin1(t));
            value = list;
        }
        // Each path gets an object of its own, since QJsonObject sorts its keys and a single
        // object would lose the order of arrival.
        messages.append(QJsonObject {{QString::fromLatin1(path), value}});
    }
    QJsonObject body {{QStringLiteral("ReceivedMessages"), messages}};
    if (turn.withConnection) {
        body.insert(QStringLiteral("Metrics"),
                    QJsonArray {QJsonObject {{QStringLiteral("Name"), QStringLiteral("Connection")},
                                             {QStringLiteral("Id"), QString::fromLatin1(turn.connectionId)},
                                             {QStringLiteral("Start"), QString::fromLatin1(turn.connectionStart)},
                                             {QStringLiteral("End"), QString::fromLatin1(turn.connectionEnd)}}});
    }
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace azure
