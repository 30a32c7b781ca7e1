// The correction edit of dynamic typing: the structured edit against the short
// text form plus the decoding its caller does (the peer), on texts of 100,
// 1,000 and 10,000 characters corrected near their end. Prints the cost per
// character of each, the ratio to the peer, and how flat the cost per
// character stays from 100 to 10,000 characters (flat: at most 1.5).
// Debug messages are formatted but not printed (the default category's debug
// level is off), so terminal output does not swamp the measurement.
#include "business/qvtypinghelper.h"

#include <QLoggingCategory>
#include <QMap>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
const int kSizes[] = {100, 1000, 10000};

// Mixed dictation text: words, CJK, now and then an emoji.
QString sampleText(int size)
{
    const QStringList words = {QStringLiteral("hello "), QString::fromUtf8("你好"),
                               QStringLiteral("world, "), QString::fromUtf8("\xF0\x9F\x98\x80"),
                               QStringLiteral("typing "), QString::fromUtf8("世界 ")};
    QString text;
    for (int i = 0; text.size() < size; ++i)
        text += words.at(i % words.size());
    text.truncate(size);
    if (text.at(size - 1).isHighSurrogate())
        text[size - 1] = QLatin1Char('x');
    return text;
}

struct Pair {
    QString oldText;
    QString newText;
};

// The recognition revises the last few characters.
Pair correctedPair(int size)
{
    const QString base = sampleText(size);
    return {base, base.left(size - 8) + QStringLiteral("revised!")};
}

// What the caller of the short text form does with it.
TypingEdit decodeStringForm(const QString& d)
{
    if (d.contains(QLatin1String("&&"))) {
        const QStringList parts = d.split(QStringLiteral("&&"));
        return {static_cast<int>(parts.first().size()), parts.last()};
    }
    if (d.startsWith(QLatin1String("del::")))
        return {static_cast<int>(d.size() - 5), QString()};
    if (d.startsWith(QLatin1String("add::")))
        return {0, d.mid(5)};
    return {};
}

void setCounters(benchmark::State& state, int size)
{
    state.SetItemsProcessed(state.iterations() * size);
    state.counters["ns_per_char"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * size,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StructuredEdit(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const Pair pair = correctedPair(size);
    qvTypingHelper* helper = qvTypingHelper::instance();
    for (auto _ : state) {
        TypingEdit edit = helper->typingEdit(pair.oldText, pair.newText);
        benchmark::DoNotOptimize(edit);
    }
    setCounters(state, size);
}

void BM_StringFormAndDecoding(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const Pair pair = correctedPair(size);
    qvTypingHelper* helper = qvTypingHelper::instance();
    for (auto _ : state) {
        TypingEdit edit = decodeStringForm(helper->compareTextWithString1(pair.oldText, pair.newText));
        benchmark::DoNotOptimize(edit);
    }
    setCounters(state, size);
}

BENCHMARK(BM_StructuredEdit)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StringFormAndDecoding)->Arg(100)->Arg(1000)->Arg(10000);

// Keeps the real time per iteration of every run, by name and size.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const int size = std::stoi(run.run_name.args);
            // GetAdjustedRealTime is in the run's time unit (ns by default).
            const double ns = run.GetAdjustedRealTime()
                              * (1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
            perChar[QString::fromStdString(name)][size] = ns / size;
        }
    }
    QMap<QString, QMap<int, double>> perChar;
};
}

int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& ours = reporter.perChar.value(QStringLiteral("BM_StructuredEdit"));
    const auto& peer = reporter.perChar.value(QStringLiteral("BM_StringFormAndDecoding"));
    if (ours.isEmpty() || peer.isEmpty())
        return 0; // a filter left one side out
    std::printf("\n%8s %22s %22s %14s\n", "chars", "structured ns/char", "peer ns/char",
                "peer/struct");
    for (int size : kSizes) {
        if (!ours.contains(size) || !peer.contains(size))
            continue;
        std::printf("%8d %22.3f %22.3f %14.1f\n", size, ours.value(size), peer.value(size),
                    peer.value(size) / ours.value(size));
    }
    if (ours.contains(100) && ours.contains(10000) && peer.contains(100) && peer.contains(10000)) {
        const double flatOurs = ours.value(10000) / ours.value(100);
        const double flatPeer = peer.value(10000) / peer.value(100);
        std::printf("cost per char, 10000 vs 100 chars: structured %.2f (%s), peer %.2f (%s)\n",
                    flatOurs, flatOurs <= 1.5 ? "flat" : "not flat", flatPeer,
                    flatPeer <= 1.5 ? "flat" : "not flat");
    }
    return 0;
}
