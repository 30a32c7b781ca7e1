// zym-sbc MODE IN OUT: decodes IN to raw 16-bit little-endian PCM in OUT
// through one decoder state (channels interleaved).
//   msbc   back-to-back 57-byte mSBC frames
//   units  61-byte audio units as the mouse sends them
//   sbc    a plain SBC stream (frames of any configuration, back to back)
#include "core/decoder/sbchelper.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

// In msbc mode this is both the most bytes offered to the decoder and the fixed step to the next
// frame.
constexpr int kMsbcFrame = 57;

// Returns 1 so that main can end with `return fail(...)`. A code of 0 means there is no decoder
// status to print.
int fail(const char* what, qint64 offset, int code = 0)
{
    if (code)
        std::fprintf(stderr, "zym-sbc: %s at byte %lld (error %d)\n", what, static_cast<long long>(offset), code);
    else
        std::fprintf(stderr, "zym-sbc: %s at byte %lld\n", what, static_cast<long long>(offset));
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: zym-sbc msbc|units|sbc IN OUT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return usage();
    const QByteArray mode = argv[1];
    if (mode != "msbc" && mode != "units" && mode != "sbc")
        return usage();

    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zym-sbc: cannot read %s: %s\n", argv[2], qPrintable(in.errorString()));
        return 1;
    }
    const QByteArray data = in.readAll();
    // Opened before decoding, so an unwritable path is reported first. PCM is written only after
    // the loop, so a decode error leaves OUT empty.
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "zym-sbc: cannot write %s: %s\n", argv[3], qPrintable(out.errorString()));
        return 1;
    }

    // One helper for the whole run: SBC synthesis carries filter history from frame to frame, so a
    // new one per frame would break the sound at each boundary.
    SbcHelper helper;
    QByteArray pcm;
    // Room to avoid regrowth: an mSBC frame turns 57 bytes into 120 samples, or 240 bytes, well
    // under 57 * 8 = 456.
    pcm.reserve(data.size() * 8);
    qint64 pos = 0;
    while (pos < data.size()) {
        const char* p = data.constData() + pos;
        const qint64 left = data.size() - pos;
        if (mode == "units") {
            if (left < SbcHelper::kUnitSize)
                return fail("truncated audio unit", pos);
            if (!SbcHelper::isUnitHeader(p, true))
                return fail("not an audio unit", pos);
            const int status = helper.decodeFrame(p + SbcHelper::kUnitFrameOffset, SbcHelper::kUnitFrameBytes);
            if (status < 0)
                return fail("decode error", pos, status);
            pos += SbcHelper::kUnitSize;
        } else {
            // The 1 << 20 cap keeps the length within int for large files.
            const int limit = mode == "msbc" ? int(std::min<qint64>(left, kMsbcFrame)) : int(std::min<qint64>(left, 1 << 20));
            const int status = helper.decodeFrame(p, limit);
            if (status < 0)
                return fail("decode error", pos, status);
            // A plain SBC frame varies in length, so the decoder's non-negative status serves as
            // the step.
            pos += mode == "msbc" ? kMsbcFrame : status;
        }
        const sbc::SbcDecoder& d = helper.decoder();
        const int before = pcm.size();
        pcm.resize(before + d.sampleCount() * 2);
        d.copyPcm(reinterpret_cast<uint8_t*>(pcm.data() + before), size_t(d.sampleCount() * 2));
    }
    // QFile buffers writes, so a full disk may only show up at the flush.
    if (out.write(pcm) != pcm.size() || !out.flush()) {
        std::fprintf(stderr, "zym-sbc: write failed: %s\n", qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
