#pragma once
// SBC frame decoder: the Bluetooth sub-band codec, plain SBC and the mSBC
// wide-band speech variant, in integer arithmetic. One SbcDecoder is one
// stream: the synthesis history carries over from frame to frame, so frames of
// one stream go through the same object in order.
//
// No Qt here: the fuzz target and the benchmark build this file on its own.
#include <cstddef>
#include <cstdint>

namespace sbc {

// Results of SbcDecoder::decode below zero, in the order they are checked.
constexpr int kErrorSync = -126;     // byte 0 is neither 0x9C nor 0xAD
constexpr int kErrorTooShort = -123; // the input does not hold the whole frame
constexpr int kErrorBitpool = -125;  // bitpool above the mode's limit

constexpr uint8_t kSbcSync = 0x9C;
constexpr uint8_t kMsbcSync = 0xAD;

constexpr int kMaxChannels = 2;
constexpr int kMaxSubbands = 8;
constexpr int kMaxBlocks = 16;
// The most PCM one frame can yield: 16 blocks x 8 subbands x 2 channels.
constexpr int kMaxFrameSamples = kMaxBlocks * kMaxSubbands * kMaxChannels;
constexpr int kMaxFramePcmBytes = kMaxFrameSamples * 2;

enum class ChannelMode : uint8_t { Mono = 0, DualChannel = 1, Stereo = 2, JointStereo = 3 };
enum class Allocation : uint8_t { Loudness = 0, Snr = 1 };

struct FrameHeader {
    int sampleRate = 0;
    int blocks = 0;
    ChannelMode mode = ChannelMode::Mono;
    Allocation allocation = Allocation::Loudness;
    int subbands = 0;
    int bitpool = 0;
    int channels = 0;
    int frameLength = 0; // bytes, from the header fields
};

// Reads and checks the header of the frame at `in`: 0 when the frame is
// complete and valid, else one of the error codes above.
//   0x9C: every field from bytes 1 and 2;
//   0xAD with bytes 1 and 2 zero: mSBC (16 kHz, mono, loudness, 15 blocks,
//         8 subbands, bitpool 26);
//   0xAD otherwise: the fields of bytes 1 and 2, but always 10 blocks.
int parseHeader(const uint8_t* in, size_t length, FrameHeader& header);

class SbcDecoder {
public:
    SbcDecoder();

    // Decodes one frame. Returns the bytes the frame takes (>= 4) or an error
    // code. The CRC byte is not checked. On an error the previous frame's
    // samples are gone (sampleCount() is 0) and the history is untouched.
    int decode(const uint8_t* in, size_t length);

    const FrameHeader& header() const { return m_header; }
    int channels() const { return m_header.channels; }
    // Samples per channel of the last frame (blocks x subbands).
    int samplesPerChannel() const { return m_samplesPerChannel; }
    // All samples of the last frame, channels interleaved.
    int sampleCount() const { return m_samplesPerChannel * m_header.channels; }
    const int16_t* samples() const { return m_pcm; }
    // The last frame's samples as 16-bit little-endian bytes, channels
    // interleaved; returns the bytes written, 0 when `capacity` is too small.
    int copyPcm(uint8_t* out, size_t capacity) const;

    // Forgets the history: the next frame decodes as the first of a stream.
    void reset();

private:
    struct Channel {
        // Two copies of the 20 x subbands synthesis history back to back, so
        // the window always reads a contiguous run without wrapping.
        int32_t v[2 * 20 * kMaxSubbands];
        int offset;
    };

    void synthesize(int ch, const int32_t* subbandSamples, int16_t* out, int stride);

    FrameHeader m_header;
    int m_samplesPerChannel = 0;
    int m_historySubbands = 0; // subbands the history was built for
    Channel m_channel[kMaxChannels];
    int16_t m_pcm[kMaxFrameSamples];
};

} // namespace sbc
