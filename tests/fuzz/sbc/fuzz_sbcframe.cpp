// libFuzzer target over the SBC frame decoder: the input is a stream of
// frames decoded with one state until the first error, so that frames which
// follow one another (and their history) are explored too.
#include "core/decoder/sbcdecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sbc::SbcDecoder decoder; // one state across inputs, as in a long recording
    size_t pos = 0;
    while (pos < size) {
        const int used = decoder.decode(data + pos, size - pos);
        if (used < 0) {
            if (used != sbc::kErrorSync && used != sbc::kErrorTooShort && used != sbc::kErrorBitpool)
                std::abort();
            if (decoder.sampleCount() != 0)
                std::abort();
            break;
        }
        const sbc::FrameHeader& h = decoder.header();
        if (used < 4 || size_t(used) > size - pos || used != h.frameLength)
            std::abort();
        if (decoder.sampleCount() != h.blocks * h.subbands * h.channels
            || decoder.sampleCount() > sbc::kMaxFrameSamples)
            std::abort();
        pos += size_t(used);
    }
    return 0;
}
