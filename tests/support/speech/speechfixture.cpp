/*
 * Makes the audio and the log check for speech cases. The tone is written as a WAV file, read back
 * as bare PCM and cut into chunks for feeding; writer and reader share one fixed header layout, so
 * they must change together. prepareCase has to run before the case, since logProblems later reads
 * the log it sets up.
 */
#include "speechfixture.h"

#include "netkit.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace SpeechFixture {

static QByteArray le32(quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; }
static QByteArray le16(quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; }

bool writeWav(const QString& path, int ms)
{
    constexpr int rate = 16000;
    QByteArray pcm;
    const int samples = rate * ms / 1000;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // The two peaks add up to at most 10000, inside qint16, so no clipping is needed.
        const auto v = qint16(8000 * std::sin(2 * M_PI * 440 * t) + 2000 * std::sin(2 * M_PI * 1234 * t));
        pcm += le16(quint16(v));
    }
    // The RIFF size leaves out the first eight bytes: 100 ms gives 1600 samples, 3200 data bytes,
    // a RIFF size of 3236 and a file of 3244 bytes.
    QByteArray wav = "RIFF" + le32(36 + pcm.size()) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1)
        + le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size()) + pcm;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

QByteArray pcmOfWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wav = file.readAll();
    // The data chunk must start at byte 36, so a WAV with a longer fmt chunk or another chunk
    // before the data yields nothing.
    if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE" || wav.mid(36, 4) != "data")
        return {};
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + 40);
    return wav.mid(44, int(qMin<quint32>(size, quint32(wav.size() - 44))));
}

QList<QByteArray> chunks(const QByteArray& pcm, int size)
{
    QList<QByteArray> out;
    // size must be positive, or i would never reach the end.
    for (int i = 0; i < pcm.size(); i += size)
        out.append(pcm.mid(i, size));
    return out;
}

bool prepareCase(const QString& appDir)
{
    ZymLog::installFileHandler();
    return !NetKit::trustTestCa(appDir).isEmpty();
}

QStringList logProblems(const QStringList& secrets)
{
    QFile file(AppPaths::logFile());
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no Log.txt")};
    const QByteArray log = file.readAll();
    QStringList problems;
    for (const QString& s : secrets)
        if (log.contains(s.toUtf8()))
            problems.append(QStringLiteral("Log.txt holds ") + s);
    return problems;
}

} // namespace SpeechFixture
