// Decodes one mSBC stream (speech-like: two voiced tones with noise, made by
// libsbc's encoder) with the project's decoder and with libsbc, and prints
// the frames per second of each and their ratio.
#include "core/decoder/sbcdecoder.h"

#include <benchmark/benchmark.h>
#include <sbc/sbc.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// At 120 samples a frame and 16000 samples a second, 2000 frames are 15 seconds of audio.
constexpr int kFrames = 2000;
// Bytes in one encoded frame. Both benchmarks advance by it and treat any other return value from
// a decode call as a failure.
constexpr int kMsbcFrame = 57;

// The stream is encoded once, on the first call, and then shared, so both decoders read identical
// bytes. Each benchmark calls this before its timed loop, which keeps the encoding out of the
// measurement.
const std::vector<uint8_t>& stream()
{
    static const std::vector<uint8_t> data = [] {
        sbc_t sbc;
        sbc_init_msbc(&sbc, 0);
        // Set after the init call, which fills in the whole struct and would overwrite it.
        sbc.endian = SBC_LE;
        // The fixed seed repeats the same noise sequence from run to run.
        std::mt19937 rng(7);
        std::normal_distribution<double> noise(0.0, 600.0);
        std::vector<uint8_t> out;
        int16_t pcm[120];
        for (int f = 0, n = 0; f < kFrames; ++f) {
            // n keeps counting across frames, so the tones continue without a phase jump at frame
            // borders.
            for (int i = 0; i < 120; ++i, ++n) {
                const double t = n / 16000.0;
                // Swings between 0.2 and 1.0 three times a second. The tones peak at 10000
                // together, leaving ample room for the noise within int16_t.
                const double envelope = 0.6 + 0.4 * std::sin(2 * M_PI * 3 * t);
                pcm[i] = int16_t(envelope * (7000 * std::sin(2 * M_PI * 180 * t)
                                             + 3000 * std::sin(2 * M_PI * 1250 * t))
                                 + noise(rng));
            }
            uint8_t frame[64];
            ssize_t written = 0;
            sbc_encode(&sbc, pcm, sizeof pcm, frame, sizeof frame, &written);
            out.insert(out.end(), frame, frame + written);
        }
        sbc_finish(&sbc);
        return out;
    }();
    return data;
}

void BM_ZymDecoder(benchmark::State& state)
{
    const std::vector<uint8_t>& data = stream();
    sbc::SbcDecoder decoder;
    for (auto _ : state) {
        // The bound admits whole frames only: with 114000 bytes the last one starts at 113943.
        for (size_t at = 0; at + kMsbcFrame <= data.size(); at += kMsbcFrame) {
            const int used = decoder.decode(data.data() + at, kMsbcFrame);
            if (used != kMsbcFrame) {
                // Leaving at once also skips the counter below, so a failed run has no rate to
                // report.
                state.SkipWithError("decode failed");
                return;
            }
            // Makes a decoded sample count as used, so the work cannot be optimised away.
            benchmark::DoNotOptimize(decoder.samples()[0]);
        }
        benchmark::ClobberMemory();
    }
    // kIsRate divides the total by the measured time: 10 passes over 2000 frames in 0.5 s give
    // 40000 frames/s.
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * double(data.size() / kMsbcFrame),
                                                    benchmark::Counter::kIsRate);
}

void BM_Libsbc(benchmark::State& state)
{
    const std::vector<uint8_t>& data = stream();
    sbc_t sbc;
    sbc_init_msbc(&sbc, 0);
    sbc.endian = SBC_LE;
    int16_t out[240];
    for (auto _ : state) {
        for (size_t at = 0; at + kMsbcFrame <= data.size(); at += kMsbcFrame) {
            size_t written = 0;
            if (sbc_decode(&sbc, data.data() + at, kMsbcFrame, out, sizeof out, &written) != kMsbcFrame) {
                state.SkipWithError("libsbc decode failed");
                // The early exit must release the libsbc state too, as the normal path does after
                // the loop.
                sbc_finish(&sbc);
                return;
            }
            benchmark::DoNotOptimize(out[0]);
        }
        benchmark::ClobberMemory();
    }
    sbc_finish(&sbc);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * double(data.size() / kMsbcFrame),
                                                    benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ZymDecoder)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_Libsbc)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Keeps each run's frames per second for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Counters are final here, so the value is already a rate. The key is the bare
            // function name, without the minimum-time suffix that the console shows.
            auto it = run.counters.find("frames/s");
            if (it != run.counters.end() && !run.error_occurred)
                framesPerSecond[run.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> framesPerSecond;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.framesPerSecond.find("BM_ZymDecoder");
    const auto peer = reporter.framesPerSecond.find("BM_Libsbc");
    // A filtered-out or failed benchmark has no entry. The check on peer also prevents a division
    // by zero.
    if (ours == reporter.framesPerSecond.end() || peer == reporter.framesPerSecond.end() || peer->second <= 0) {
        std::printf("ratio: not available (run both benchmarks)\n");
        return 0;
    }
    std::printf("mSBC decoding: %.0f frames/s, libsbc %.0f frames/s, ratio %.2f (target >= 1.5)\n",
                ours->second, peer->second, ours->second / peer->second);
    return 0;
}
