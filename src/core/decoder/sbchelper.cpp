/*
 * Turns audio packets into 16-bit PCM. A packet is cut into units of fixed size; each unit's
 * header is checked, the SBC frame inside goes through m_decoder, and the samples are copied to
 * the caller's buffer. The decoder keeps its history between calls, so units of one stream must
 * pass through the same object in order. The QByteArray functions wrap the raw-buffer ones and
 * supply the output buffer.
 */
#include "core/decoder/sbchelper.h"

#include "utils/apppaths.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

// Built on the first call; all callers of this function share one decoder and therefore one stream
// history.
std::shared_ptr<SbcHelper> SbcHelper::getInstance()
{
    static const std::shared_ptr<SbcHelper> instance = std::make_shared<SbcHelper>();
    return instance;
}

// Reads bytes 1 and 2, so the caller must have checked the length. Only the low half of byte 2
// counts: 0x18 passes, 0x19 does not. Kind 0x02 is accepted for Bluetooth alone.
bool SbcHelper::isUnitHeader(const char* unit, bool bluetooth)
{
    const auto kind = uint8_t(unit[1]);
    const bool kindOk = kind == 0x01 || (bluetooth && kind == 0x02);
    return kindOk && (uint8_t(unit[2]) & 0x0F) == 0x08;
}

int SbcHelper::decodeFrame(const char* frame, int length)
{
    // A negative length would become a huge size_t in the call below.
    if (!frame || length < 0)
        return sbc::kErrorTooShort;
    return m_decoder.decode(reinterpret_cast<const uint8_t*>(frame), size_t(length));
}

int SbcHelper::decodeUnit(const char* unit, char* out, int outCapacity)
{
    const int status = decodeFrame(unit + kUnitFrameOffset, kUnitFrameBytes);
    if (status < 0 || m_decoder.sampleCount() == 0) {
        qWarning() << "decoder fail !!" << status;
        return -1;
    }
    // A negative capacity is raised to 0 for the same reason. copyPcm writes all samples or none,
    // and the count is known to be nonzero here, so 0 bytes can only mean too little room.
    const int bytes = m_decoder.copyPcm(reinterpret_cast<uint8_t*>(out), size_t(std::max(outCapacity, 0)));
    if (bytes == 0) {
        qWarning() << "decoder fail !!" << "output too small" << outCapacity;
        return -1;
    }
    return bytes;
}

unsigned short SbcHelper::decodeHiddata(const char* packet, int length, char* out, int outCapacity)
{
    qDebug() << "decodeHiddata：c: " << length;
    if (!packet || !out || length < kUnitSize) {
        qWarning() << "audio unit too short" << length;
        return 0;
    }
    if (!isUnitHeader(packet, false))
        return 0;
    const int bytes = decodeUnit(packet, out, outCapacity);
    // The -1 of a failed unit must not reach the cast, where it would become 65535.
    return bytes < 0 ? 0 : static_cast<unsigned short>(bytes);
}

unsigned short SbcHelper::decodeBleData(const char* packet, int length, char* out, int outCapacity)
{
    if (!packet || !out || length < kUnitSize) {
        qWarning() << "audio packet too short" << length;
        return 0;
    }
    int total = 0;
    for (int unit = 0; unit < kMaxUnitsPerPacket; ++unit) {
        const int offset = unit * kUnitSize;
        // An incomplete unit at the end is ignored, and what was decoded before it is kept.
        if (offset + kUnitSize > length)
            break;
        const char* p = packet + offset;
        if (!isUnitHeader(p, true))
            break;
        // Each unit's PCM goes right behind the previous one, with the capacity reduced by what is
        // already used.
        const int bytes = decodeUnit(p, out + total, outCapacity - total);
        // Unlike an unknown header, which just ends the loop, a failed decode discards the whole
        // packet's result.
        if (bytes < 0)
            return 0;
        total += bytes;
    }
    return static_cast<unsigned short>(total);
}

QByteArray SbcHelper::decodeHidPacket(const QByteArray& packet)
{
    // The buffer is left unfilled because truncate keeps only the bytes actually written; a
    // rejected packet gives an empty array.
    QByteArray out(kMaxUnitPcmBytes, Qt::Uninitialized);
    out.truncate(decodeHiddata(packet.constData(), packet.size(), out.data(), out.size()));
    return out;
}

QByteArray SbcHelper::decodeBlePacket(const QByteArray& packet)
{
    QByteArray out(kMaxPacketPcmBytes, Qt::Uninitialized);
    out.truncate(decodeBleData(packet.constData(), packet.size(), out.data(), out.size()));
    return out;
}

// Converts the recorded file record by record. It stops with false at the first decoding or file
// error, and output written up to then stays on disk.
bool SbcHelper::decodesbc()
{
    const QString outPath = AppPaths::filePath(QStringLiteral("soundbin.wav"));
    QFile::remove(outPath);
    QFile output(outPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "decodesbc: cannot create" << outPath << output.errorString();
        return false;
    }
    QFile input(AppPaths::soundBin());
    if (!input.open(QIODevice::ReadOnly)) {
        qWarning() << "decodesbc: cannot open" << input.fileName() << input.errorString();
        return false;
    }

    SbcHelper own; // the shared stream's history stays untouched
    char record[kSoundBinRecord];
    char pcm[kMaxUnitPcmBytes];
    for (;;) {
        const qint64 got = input.read(record, kSoundBinRecord);
        // A short read is the end of the file, and a partial last record is dropped; only a
        // negative count is a read error.
        if (got < kSoundBinRecord) {
            if (got < 0) {
                qWarning() << "decodesbc: read failed" << input.errorString();
                return false;
            }
            break;
        }
        // A record with another header is skipped and the conversion goes on.
        if (!isUnitHeader(record, false))
            continue;
        const int bytes = own.decodeUnit(record, pcm, sizeof pcm);
        if (bytes < 0)
            return false;
        if (output.write(pcm, bytes) != bytes) {
            qWarning() << "decodesbc: write failed" << output.errorString();
            return false;
        }
    }
    // QFile buffers writes, so a full disk may show up only here.
    if (!output.flush()) {
        qWarning() << "decodesbc: write failed" << output.errorString();
        return false;
    }
    output.close();
    return true;
}
