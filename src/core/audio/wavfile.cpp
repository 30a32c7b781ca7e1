/*
 * Builds WAV headers and wraps a raw PCM file into a WAV file. headerFor() assembles the header
 * bytes through put16() and put32(). makeWavHeader() exposes it for data held in memory, and
 * pcm2wav() uses it for a file whose size it takes first, because the header with its lengths
 * precedes the samples. The samples are never converted, so the format arguments must match them.
 */
#include "core/audio/wavfile.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cstdint>

namespace {

void put16(std::string& out, uint32_t value)
{
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}

// Low half first, so the bytes come out in ascending order on any host: 0x01020304 is stored as 04
// 03 02 01.
void put32(std::string& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// For 192000 data bytes of mono, 16000 Hz, 16-bit sound, the RIFF size is 192036, the byte rate 1
// * 16000 * 16 / 8 = 32000 and the block size 1 * 16 / 8 = 2.
std::string headerFor(uint32_t dataLength, int channels, int sampleRate, int bits)
{
    std::string h;
    h.reserve(kWavHeaderSize);
    h += "RIFF";
    // The RIFF size leaves out the first 8 bytes (the tag and this number), so it is the 44 header
    // bytes less 8, plus the data.
    put32(h, dataLength + 36);
    h += "WAVE";
    h += "fmt ";
    put32(h, 16);
    put16(h, 1); // PCM
    put16(h, uint32_t(channels));
    put32(h, uint32_t(sampleRate));
    put32(h, uint32_t(channels) * uint32_t(sampleRate) * uint32_t(bits) / 8);
    put16(h, uint32_t(channels) * uint32_t(bits) / 8);
    put16(h, uint32_t(bits));
    h += "data";
    put32(h, dataLength);
    return h;
}

// The largest data part whose chunk size (data + 36) still fits 32 bits.
constexpr qint64 kMaxWavData = qint64(UINT32_MAX) - 36;

} // namespace

std::string makeWavHeader(int dataLength, int channels, int sampleRate, int bits)
{
    return headerFor(uint32_t(dataLength < 0 ? 0 : dataLength), channels, sampleRate, bits);
}

bool pcm2wav(std::string pcmPath, std::string wavPath, int channels, int sampleRate, int bits)
{
    QFile input(QString::fromStdString(pcmPath));
    QFile output(QString::fromStdString(wavPath));
    const bool inputOpen = input.open(QIODevice::ReadOnly);
    const bool outputOpen = output.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!inputOpen || !outputOpen) {
        qWarning() << "pcm2wav: cannot open" << (inputOpen ? output.fileName() : input.fileName())
                   << (inputOpen ? output.errorString() : input.errorString());
        return false;
    }

    // The size is taken once and used for both the header and the copy loop, so bytes appended to
    // the input afterwards are left out and the header stays true.
    const qint64 dataLength = input.size();
    if (dataLength > kMaxWavData) {
        qWarning() << "pcm2wav: PCM too large for a WAV file" << input.fileName() << dataLength;
        return false;
    }
    const std::string header = headerFor(uint32_t(dataLength), channels, sampleRate, bits);
    if (output.write(header.data(), qint64(header.size())) != qint64(header.size())) {
        qWarning() << "pcm2wav: write failed" << output.fileName() << output.errorString();
        return false;
    }
    // Copied in pieces: a meeting recording can run to hundreds of megabytes.
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    qint64 copied = 0;
    while (copied < dataLength) {
        piece = input.read(std::min(kPiece, dataLength - copied));
        // An empty read before dataLength is reached means an error or an input that shrank.
        // Without this exit the loop would never end.
        if (piece.isEmpty()) {
            qWarning() << "pcm2wav: read failed" << input.fileName() << input.errorString();
            return false;
        }
        if (output.write(piece) != piece.size()) {
            qWarning() << "pcm2wav: write failed" << output.fileName() << output.errorString();
            return false;
        }
        copied += piece.size();
    }
    // QFile buffers writes, so a full disk may show up only when the buffer is flushed, after
    // every write() has reported success.
    if (!output.flush()) {
        qWarning() << "pcm2wav: write failed" << output.fileName() << output.errorString();
        return false;
    }
    output.close();
    return true;
}
