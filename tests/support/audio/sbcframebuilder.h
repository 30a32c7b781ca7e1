#pragma once
// Hand-made SBC frames for the cases an encoder never writes. With SNR
// allocation, equal scale factors and bitpool 16 x subbands (one channel),
// every subband gets 16 bits, so the sample values can be chosen freely.
#include <QByteArray>
#include <QVector>

#include <cstdint>

namespace audiotest {

class SbcFrameBuilder {
public:
    // Writes `bits` bits of `value`, most significant bit first.
    void put(uint32_t value, int bits);
    QByteArray bytes() const;

    // A 0x9C mono frame, 16 kHz, SNR allocation, `blocks` blocks, `subbands`
    // subbands, bitpool 16 x subbands, every scale factor `scaleFactor`, and
    // every sample of block b, subband s the 16-bit value sample(b, s).
    template <typename F>
    static QByteArray fullResolutionMono(int blocks, int subbands, int scaleFactor, F sample)
    {
        SbcFrameBuilder b;
        b.put(0x9C, 8);
        const int blockIndex = blocks / 4 - 1;
        b.put(uint32_t((0 << 6) | (blockIndex << 4) | (0 << 2) | (1 << 1) | (subbands == 8 ? 1 : 0)), 8);
        b.put(uint32_t(16 * subbands), 8);
        b.put(0, 8); // CRC, not checked
        for (int s = 0; s < subbands; ++s)
            b.put(uint32_t(scaleFactor), 4);
        for (int blk = 0; blk < blocks; ++blk)
            for (int s = 0; s < subbands; ++s)
                b.put(uint32_t(sample(blk, s)), 16);
        return b.bytes();
    }

private:
    QVector<uint8_t> m_bytes;
    int m_bitCount = 0;
};

} // namespace audiotest
