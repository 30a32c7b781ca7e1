/*
 * Makes and measures 16-bit test audio. runTool starts the external programs for synthAu and
 * speechAu, whose .au files readAu turns into samples; fromLittleEndian does the same for raw
 * bytes. snrDb and maxAbsDiff then compare two sample lists over their common length only, so a
 * caller that cares about missing samples must compare the sizes itself.
 */
#include "audiofixtures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace audiotest {

bool haveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool runTool(const QString& program, const QStringList& args, QByteArray* out, QString* error)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        *error = program + QStringLiteral(" did not start");
        return false;
    }
    // A child that reads standard input sees end of file at once instead of waiting for data.
    p.closeWriteChannel();
    QByteArray collected;
    // waitForFinished also returns false once the process has already ended, so the state check is
    // what leaves the loop in that case; the read after the loop takes output that was still
    // buffered.
    while (!p.waitForFinished(100)) {
        collected += p.readAllStandardOutput();
        if (p.state() == QProcess::NotRunning)
            break;
    }
    collected += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(" failed: ")
            + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (out)
        *out = collected;
    return true;
}

bool synthAu(const QString& path, int rate, int channels, double seconds,
             const QStringList& synthArgs, QString* error)
{
    // -R: repeatable output (noise from a fixed seed).
    QStringList args{QStringLiteral("-R"), QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate),
                     QStringLiteral("-c"), QString::number(channels), QStringLiteral("-b"),
                     QStringLiteral("16"), QStringLiteral("-e"), QStringLiteral("signed"),
                     path, QStringLiteral("synth"), QString::number(seconds)};
    // The extra arguments follow the duration: {"sine", "1000"} with seconds = 2 reads as "synth 2
    // sine 1000".
    args += synthArgs;
    return runTool(QStringLiteral("sox"), args, nullptr, error);
}

bool speechAu(const QString& path, const QString& workDir, int rate, int channels,
              const QString& text, double gainDb, QString* error)
{
    // The name is fixed, so calls that share a workDir overwrite each other's file and must not
    // overlap.
    const QString wav = workDir + QStringLiteral("/espeak.wav");
    if (!runTool(QStringLiteral("espeak-ng"), {QStringLiteral("-w"), wav, text}, nullptr, error))
        return false;
    return runTool(QStringLiteral("sox"),
                   {wav, QStringLiteral("-r"), QString::number(rate), QStringLiteral("-c"),
                    QString::number(channels), QStringLiteral("-b"), QStringLiteral("16"),
                    QStringLiteral("-e"), QStringLiteral("signed"), path, QStringLiteral("gain"),
                    QString::number(gainDb)},
                   nullptr, error);
}

Pcm readAu(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    if (all.size() < 24 || !all.startsWith(".snd"))
        return {};
    // The cast to uint8_t comes first because char may be signed: 0xFF would otherwise widen to
    // 0xFFFFFFFF and spoil the higher bytes.
    auto be32 = [&](int at) {
        return (uint32_t(uint8_t(all[at])) << 24) | (uint32_t(uint8_t(all[at + 1])) << 16)
            | (uint32_t(uint8_t(all[at + 2])) << 8) | uint32_t(uint8_t(all[at + 3]));
    };
    const uint32_t offset = be32(4);
    Pcm pcm;
    for (int i = offset; i + 1 < all.size(); i += 2)
        pcm.append(int16_t(uint16_t((uint8_t(all[i]) << 8) | uint8_t(all[i + 1]))));
    return pcm;
}

Pcm fromLittleEndian(const QByteArray& bytes)
{
    Pcm pcm;
    pcm.reserve(bytes.size() / 2);
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        pcm.append(int16_t(uint16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8))));
    return pcm;
}

double snrDb(const Pcm& reference, const Pcm& test)
{
    double signal = 0;
    double noise = 0;
    const int n = std::min(reference.size(), test.size());
    for (int i = 0; i < n; ++i) {
        const double r = reference[i];
        const double d = r - test[i];
        signal += r * r;
        noise += d * d;
    }
    // Equal or empty input ends here, before the division by zero. A reference of 1000 against 990
    // gives 1000000 / 100, which is 40 dB.
    if (noise == 0)
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(signal / noise);
}

int maxAbsDiff(const Pcm& a, const Pcm& b)
{
    int worst = 0;
    const int n = std::min(a.size(), b.size());
    // Differences are taken as int, since 32767 and -32768 lie 65535 apart, beyond int16_t.
    for (int i = 0; i < n; ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

} // namespace audiotest
