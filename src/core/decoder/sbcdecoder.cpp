#include "core/decoder/sbcdecoder.h"

#include "core/decoder/sbctables.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace sbc {

namespace {

// Fixed-point formats. Subband samples carry kSampleFraction fraction bits
// below one PCM unit; the synthesis history keeps that format; window
// coefficients are Q(kWindowFraction). A legal frame stays far inside 32 bits
// (|subband sample| < 2^17 PCM units, joint stereo included); products and
// sums are taken in 64 bits, and what a forged frame pushes past 32 bits is
// clamped rather than wrapped.
constexpr int kSampleFraction = 10;
constexpr int kCosFraction = 28;
constexpr int kWindowFraction = 26;

// The synthesis window is the prototype times -subbands: that gain gives back
// the encoder's PCM level from subband samples scaled as the codec defines
// them.

struct Window {
    int32_t w4[40];
    int32_t w8[80];
};

constexpr int32_t toFixed(double value, int subbands)
{
    const double scaled = -value * subbands * double(int64_t(1) << kWindowFraction);
    return int32_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

constexpr Window makeWindow()
{
    Window w{};
    for (int i = 0; i < 40; ++i)
        w.w4[i] = toFixed(tables::kProto4[i], 4);
    for (int i = 0; i < 80; ++i)
        w.w8[i] = toFixed(tables::kProto8[i], 8);
    return w;
}

constexpr Window kWindow = makeWindow();

constexpr int kSampleRates[4] = {16000, 32000, 44100, 48000};

int32_t clamp32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int16_t clamp16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                       std::numeric_limits<int16_t>::max()));
}

// Reads big-endian bit fields from a buffer with at least 4 bytes of slack
// behind the last byte a field may touch.
class BitReader {
public:
    explicit BitReader(const uint8_t* data, int bitPosition)
        : m_data(data), m_pos(bitPosition) {}
    uint32_t read(int bits)
    {
        const uint8_t* p = m_data + (m_pos >> 3);
        const uint32_t word = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16)
            | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        // A field of up to 16 bits never spans more than 3 bytes past its
        // first, so one 32-bit word holds it.
        const uint32_t value = (word << (m_pos & 7)) >> (32 - bits);
        m_pos += bits;
        return value;
    }
    int position() const { return m_pos; }

private:
    const uint8_t* m_data;
    int m_pos;
};

// The codec's bit allocation for one group of subbands: one channel (mono,
// dual channel) or both channels together (stereo, joint stereo). `bitneed`
// and `bits` hold `count` entries, channel-major, subbands of each channel
// side by side; the distribution passes walk subband by subband, channels
// alternating, as the codec prescribes.
void distributeBits(const int* bitneed, int* bits, int channels, int subbands, int bitpool)
{
    const int count = channels * subbands;
    int maxBitneed = 0;
    for (int i = 0; i < count; ++i)
        maxBitneed = std::max(maxBitneed, bitneed[i]);

    int bitcount = 0;
    int slicecount = 0;
    int bitslice = maxBitneed + 1;
    // The bitpool limit checked by the header bounds this loop (every subband
    // takes at most 16 bits); the floor guards it all the same.
    do {
        --bitslice;
        bitcount += slicecount;
        slicecount = 0;
        for (int i = 0; i < count; ++i) {
            if (bitneed[i] > bitslice + 1 && bitneed[i] < bitslice + 16)
                ++slicecount;
            else if (bitneed[i] == bitslice + 1)
                slicecount += 2;
        }
    } while (bitcount + slicecount < bitpool && bitslice > -64);

    if (bitcount + slicecount == bitpool) {
        bitcount += slicecount;
        --bitslice;
    }

    for (int i = 0; i < count; ++i)
        bits[i] = bitneed[i] < bitslice + 2 ? 0 : std::min(bitneed[i] - bitslice, 16);

    for (int sb = 0; sb < subbands && bitcount < bitpool; ++sb) {
        for (int ch = 0; ch < channels && bitcount < bitpool; ++ch) {
            const int i = ch * subbands + sb;
            if (bits[i] >= 2 && bits[i] < 16) {
                ++bits[i];
                ++bitcount;
            } else if (bitneed[i] == bitslice + 1 && bitpool > bitcount + 1) {
                bits[i] = 2;
                bitcount += 2;
            }
        }
    }
    for (int sb = 0; sb < subbands && bitcount < bitpool; ++sb) {
        for (int ch = 0; ch < channels && bitcount < bitpool; ++ch) {
            const int i = ch * subbands + sb;
            if (bits[i] < 16) {
                ++bits[i];
                ++bitcount;
            }
        }
    }
}

void computeBitneed(const FrameHeader& h, int sampleRateIndex, const int* scaleFactors,
                    int* bitneed, int count)
{
    const int* offsets = h.subbands == 4 ? tables::kLoudnessOffset4[sampleRateIndex]
                                         : tables::kLoudnessOffset8[sampleRateIndex];
    for (int i = 0; i < count; ++i) {
        const int sf = scaleFactors[i];
        if (h.allocation == Allocation::Snr) {
            bitneed[i] = sf;
        } else if (sf == 0) {
            bitneed[i] = -5;
        } else {
            const int loudness = sf - offsets[i % h.subbands];
            bitneed[i] = loudness > 0 ? loudness / 2 : loudness;
        }
    }
}

int sampleRateIndexOf(int rate)
{
    for (int i = 0; i < 4; ++i)
        if (kSampleRates[i] == rate)
            return i;
    return 0;
}

} // namespace

int parseHeader(const uint8_t* in, size_t length, FrameHeader& h)
{
    if (length < 1)
        return kErrorTooShort;
    if (in[0] != kSbcSync && in[0] != kMsbcSync)
        return kErrorSync;
    if (length < 4)
        return kErrorTooShort;

    if (in[0] == kMsbcSync && in[1] == 0 && in[2] == 0) {
        h.sampleRate = 16000;
        h.blocks = 15;
        h.mode = ChannelMode::Mono;
        h.allocation = Allocation::Loudness;
        h.subbands = 8;
        h.bitpool = 26;
    } else {
        h.sampleRate = kSampleRates[(in[1] >> 6) & 3];
        h.blocks = in[0] == kMsbcSync ? 10 : 4 * (((in[1] >> 4) & 3) + 1);
        h.mode = ChannelMode((in[1] >> 2) & 3);
        h.allocation = Allocation((in[1] >> 1) & 1);
        h.subbands = (in[1] & 1) ? 8 : 4;
        h.bitpool = in[2];
    }
    h.channels = h.mode == ChannelMode::Mono ? 1 : 2;

    const bool joint = h.mode == ChannelMode::JointStereo;
    const bool together = joint || h.mode == ChannelMode::Stereo;
    const int bits = together ? h.blocks * h.bitpool + (joint ? h.subbands : 0)
                              : h.blocks * h.channels * h.bitpool;
    h.frameLength = 4 + (4 * h.subbands * h.channels) / 8 + (bits + 7) / 8;
    if (length < size_t(h.frameLength))
        return kErrorTooShort;
    if (h.bitpool > (together ? 32 : 16) * h.subbands)
        return kErrorBitpool;
    return 0;
}

SbcDecoder::SbcDecoder()
{
    reset();
}

void SbcDecoder::reset()
{
    std::memset(m_channel, 0, sizeof m_channel);
    std::memset(m_pcm, 0, sizeof m_pcm);
    m_historySubbands = 0;
    m_samplesPerChannel = 0;
}

int SbcDecoder::decode(const uint8_t* in, size_t length)
{
    m_samplesPerChannel = 0;
    FrameHeader h;
    const int status = parseHeader(in, length, h);
    if (status != 0)
        return status;
    m_header = h;

    // A private copy with slack behind it lets the bit reader load whole
    // words without looking past the caller's buffer.
    constexpr int kMaxFrameLength = 4 + 8 + (kMaxBlocks * 32 * kMaxSubbands + kMaxSubbands + 7) / 8;
    uint8_t frame[kMaxFrameLength + 8] = {};
    std::memcpy(frame, in, size_t(h.frameLength));

    const int nsb = h.subbands;
    const int nch = h.channels;
    BitReader reader(frame, 32);

    uint32_t join = 0; // bit sb set: subband sb is coded as sum and difference
    if (h.mode == ChannelMode::JointStereo) {
        const uint32_t raw = reader.read(nsb);
        // The first bit read belongs to subband 0; the last subband's bit is
        // reserved and never joins.
        for (int sb = 0; sb < nsb - 1; ++sb)
            if (raw & (1u << (nsb - 1 - sb)))
                join |= 1u << sb;
    }

    int scaleFactor[kMaxChannels * kMaxSubbands];
    for (int i = 0; i < nch * nsb; ++i)
        scaleFactor[i] = int(reader.read(4));

    int bitneed[kMaxChannels * kMaxSubbands] = {};
    int bits[kMaxChannels * kMaxSubbands] = {};
    computeBitneed(h, sampleRateIndexOf(h.sampleRate), scaleFactor, bitneed, nch * nsb);
    if (h.mode == ChannelMode::Stereo || h.mode == ChannelMode::JointStereo) {
        distributeBits(bitneed, bits, 2, nsb, h.bitpool);
    } else {
        for (int ch = 0; ch < nch; ++ch)
            distributeBits(bitneed + ch * nsb, bits + ch * nsb, 1, nsb, h.bitpool);
    }

    // Dequantisation: sample = 2^(sf+1) * ((2a + 1) / levels - 1), computed
    // as (2a + 1 - levels) * (2^(sf+1) / levels) with the quotient in 32
    // fraction bits, all in 64 bits.
    int64_t step[kMaxChannels * kMaxSubbands];
    for (int i = 0; i < nch * nsb; ++i) {
        const int64_t levels = (int64_t(1) << bits[i]) - 1;
        step[i] = bits[i] ? (int64_t(1) << (scaleFactor[i] + 1 + 32)) / levels : 0;
    }

    if (m_historySubbands != nsb) {
        std::memset(m_channel, 0, sizeof m_channel);
        m_historySubbands = nsb;
    }

    int32_t subband[kMaxChannels][kMaxSubbands];
    for (int blk = 0; blk < h.blocks; ++blk) {
        for (int ch = 0; ch < nch; ++ch) {
            for (int sb = 0; sb < nsb; ++sb) {
                const int i = ch * nsb + sb;
                if (!bits[i]) {
                    subband[ch][sb] = 0;
                    continue;
                }
                const int64_t levels = (int64_t(1) << bits[i]) - 1;
                const int64_t a = reader.read(bits[i]);
                const int64_t value = (2 * a + 1 - levels) * step[i];
                constexpr int shift = 32 - kSampleFraction;
                subband[ch][sb] = int32_t((value + (int64_t(1) << (shift - 1))) >> shift);
            }
        }
        if (join) {
            for (int sb = 0; sb < nsb; ++sb) {
                if (!(join & (1u << sb)))
                    continue;
                const int64_t left = subband[0][sb];
                const int64_t right = subband[1][sb];
                subband[0][sb] = clamp32(left + right);
                subband[1][sb] = clamp32(left - right);
            }
        }
        for (int ch = 0; ch < nch; ++ch)
            synthesize(ch, subband[ch], m_pcm + (blk * nsb) * nch + ch, nch);
    }

    m_samplesPerChannel = h.blocks * nsb;
    return h.frameLength;
}

namespace {

// One block of the synthesis filter bank for M subbands: the matrix product
// of the new subband samples enters the history, then the windowed sum over
// ten history runs gives M output samples. Of the 2M matrix rows only M + 1
// are distinct up to sign (row M/2 is zero, rows around M/2 and 3M/2 mirror
// each other, row 3M/2 is minus the plain sum), so only those are computed.
// The loops run over contiguous lanes so that the compiler can vectorise
// them; with AVX2 present the clone below is used.
template <int M>
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void synthesizeBlock(const int32_t (*cosTable)[M], const int32_t* window, const int32_t* s,
                     int32_t* v, int span, int16_t* out, int stride)
{
    constexpr int64_t kCosRound = int64_t(1) << (kCosFraction - 1);
    // Rows 0 .. M/2-1 and M .. 3M/2-1 of the matrix.
    int64_t acc[M];
    for (int k = 0; k < M; ++k)
        acc[k] = kCosRound;
    for (int i = 0; i < M; ++i) {
        const int64_t si = s[i];
        for (int r = 0; r < M / 2; ++r) {
            acc[r] += int64_t(cosTable[r][i]) * si;
            acc[M / 2 + r] += int64_t(cosTable[M + r][i]) * si;
        }
    }
    int64_t sum = 0;
    for (int i = 0; i < M; ++i)
        sum += s[i];

    int32_t row[2 * M];
    for (int r = 0; r < M / 2; ++r) {
        row[r] = clamp32(acc[r] >> kCosFraction);
        row[M + r] = clamp32(acc[M / 2 + r] >> kCosFraction);
    }
    row[M / 2] = 0;
    for (int m = 1; m < M / 2; ++m) {
        row[M / 2 + m] = -row[M / 2 - m];
        row[3 * M / 2 + m] = row[3 * M / 2 - m];
    }
    // cos((i + 0.5) 2 pi) is -1 for every subband: exact, no rounding.
    row[3 * M / 2] = clamp32(-sum);
    for (int k = 0; k < 2 * M; ++k) {
        v[k] = row[k];
        v[k + span] = row[k];
    }

    constexpr int kShift = kWindowFraction + kSampleFraction;
    int64_t x[M];
    for (int j = 0; j < M; ++j)
        x[j] = int64_t(1) << (kShift - 1);
    for (int i = 0; i < 5; ++i) {
        const int32_t* wa = window + 2 * M * i;
        const int32_t* wb = wa + M;
        const int32_t* va = v + 4 * M * i;
        const int32_t* vb = va + 3 * M;
        for (int j = 0; j < M; ++j)
            x[j] += int64_t(wa[j]) * va[j] + int64_t(wb[j]) * vb[j];
    }
    for (int j = 0; j < M; ++j)
        out[j * stride] = clamp16(x[j] >> kShift);
}

} // namespace

void SbcDecoder::synthesize(int ch, const int32_t* s, int16_t* out, int stride)
{
    Channel& c = m_channel[ch];
    const int nsb = m_historySubbands;
    const int span = 20 * nsb; // one copy of the history

    // The newest 2 x subbands history values go in front of the older ones;
    // each is written to both copies, so the window reads
    // v[offset .. offset + span) without wrapping.
    c.offset -= 2 * nsb;
    if (c.offset < 0)
        c.offset += span;
    int32_t* v = c.v + c.offset;
    if (nsb == 8)
        synthesizeBlock<8>(tables::kCos8, kWindow.w8, s, v, span, out, stride);
    else
        synthesizeBlock<4>(tables::kCos4, kWindow.w4, s, v, span, out, stride);
}

int SbcDecoder::copyPcm(uint8_t* out, size_t capacity) const
{
    const int count = sampleCount();
    if (capacity < size_t(count) * 2)
        return 0;
    for (int i = 0; i < count; ++i) {
        const uint16_t s = uint16_t(m_pcm[i]);
        out[2 * i] = uint8_t(s & 0xFF);
        out[2 * i + 1] = uint8_t(s >> 8);
    }
    return count * 2;
}

} // namespace sbc
