/*
 * Decodes a stream frame by frame with libsbc and with the project's decoder into the same Decoded
 * form, so that samples, channel counts and frame starts can be compared directly. Both loops
 * advance by the bytes the last call used and stop at the first result of zero or less, keeping
 * what was decoded up to there. libsbcEncodeMsbc makes mSBC input for them.
 */
#include "sbcreference.h"

#include "core/decoder/sbcdecoder.h"

#include <sbc/sbc.h>

namespace audiotest {

Decoded libsbcDecode(const QByteArray& stream, bool msbc)
{
    Decoded d;
    sbc_t sbc;
    if ((msbc ? sbc_init_msbc(&sbc, 0) : sbc_init(&sbc, 0)) != 0) {
        d.error = QStringLiteral("sbc_init failed");
        return d;
    }
    sbc.endian = SBC_LE;
    int pos = 0;
    while (pos < stream.size()) {
        int16_t out[sbc::kMaxFrameSamples];
        size_t written = 0;
        const ssize_t used = sbc_decode(&sbc, stream.constData() + pos, size_t(stream.size() - pos),
                                        out, sizeof out, &written);
        if (used <= 0) {
            d.error = QStringLiteral("libsbc stopped at byte %1 (%2)").arg(pos).arg(used);
            break;
        }
        // mode is read after the call because decoding the frame header sets it.
        d.channels = sbc.mode == SBC_MODE_MONO ? 1 : 2;
        // Taken before the samples are appended, so the first frame starts at 0.
        d.frameStarts.append(d.pcm.size());
        // written counts bytes: 240 bytes are 120 samples.
        for (size_t i = 0; i < written / 2; ++i)
            d.pcm.append(out[i]);
        pos += used;
    }
    sbc_finish(&sbc);
    return d;
}

Decoded zymDecode(const QByteArray& stream)
{
    Decoded d;
    sbc::SbcDecoder decoder;
    int pos = 0;
    while (pos < stream.size()) {
        const int used = decoder.decode(reinterpret_cast<const uint8_t*>(stream.constData()) + pos,
                                        size_t(stream.size() - pos));
        if (used <= 0) {
            d.error = QStringLiteral("decoder stopped at byte %1 (%2)").arg(pos).arg(used);
            break;
        }
        d.channels = decoder.channels();
        d.frameStarts.append(d.pcm.size());
        for (int i = 0; i < decoder.sampleCount(); ++i)
            d.pcm.append(decoder.samples()[i]);
        pos += used;
    }
    return d;
}

QByteArray libsbcEncodeMsbc(const Pcm& pcm)
{
    sbc_t sbc;
    if (sbc_init_msbc(&sbc, 0) != 0)
        return {};
    sbc.endian = SBC_LE;
    QByteArray out;
    const size_t codesize = sbc_get_codesize(&sbc); // 240 bytes
    const int perFrame = int(codesize / 2);
    // With 120 samples a frame, 300 samples give two frames and the last 60 are left out.
    for (int at = 0; at + perFrame <= pcm.size(); at += perFrame) {
        uint8_t frame[64];
        ssize_t written = 0;
        const ssize_t used = sbc_encode(&sbc, pcm.constData() + at, codesize, frame, sizeof frame, &written);
        if (used <= 0 || written <= 0)
            break;
        out.append(reinterpret_cast<const char*>(frame), int(written));
    }
    sbc_finish(&sbc);
    return out;
}

} // namespace audiotest
