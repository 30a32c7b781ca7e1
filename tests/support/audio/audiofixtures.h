#pragma once
// Test signals made at test time: sox for tones, chirps, noise and silence,
// espeak-ng for speech, sbcenc for encoded streams.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace audiotest {

using Pcm = QVector<int16_t>;

// Runs a program to its end; false (with `error`) when it cannot start, does
// not finish within a minute or exits non-zero. Standard output goes to `out`.
bool runTool(const QString& program, const QStringList& args, QByteArray* out, QString* error);
bool haveTool(const QString& program);

// Writes `path` (.au, 16-bit signed big-endian) with sox:
// sox -n -r RATE -c CHANNELS -b 16 -e signed PATH synth SECONDS <synthArgs>.
bool synthAu(const QString& path, int rate, int channels, double seconds,
             const QStringList& synthArgs, QString* error);
// Speech by espeak-ng, resampled by sox to RATE and CHANNELS, then scaled to
// `gainDb` (negative: quieter).
bool speechAu(const QString& path, const QString& workDir, int rate, int channels,
              const QString& text, double gainDb, QString* error);

// The samples of an .au file (16-bit big-endian), channels interleaved.
Pcm readAu(const QString& path);
// Raw 16-bit little-endian bytes to samples.
Pcm fromLittleEndian(const QByteArray& bytes);

// Signal-to-noise ratio of `test` against `reference` in dB (+inf when equal).
double snrDb(const Pcm& reference, const Pcm& test);
int maxAbsDiff(const Pcm& a, const Pcm& b);

} // namespace audiotest
