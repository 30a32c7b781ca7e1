// WAV header bytes and pcm2wav, including the failures it must report.
#include "core/audio/wavfile.h"

#include <QtTest>

namespace {

// Reads four bytes, lowest first; at + 3 must lie inside b. The cast to uint8_t comes before
// widening because a plain char such as 0xEE may be negative and would set all the higher bits.
uint32_t le32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8)
        | (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}

// A file that cannot be opened and an empty file both give an empty array, so callers also check
// the size or the content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure, so a test does not go on with an incomplete input file.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

std::string s(const QString& path)
{
    return path.toStdString();
}

} // namespace

class TestWavFile : public QObject {
    Q_OBJECT
private slots:
    void segmentHeaderBytes()
    {
        const std::string h = makeWavHeader(192000, 1, 16000, 16);
        // The lengths are given explicitly because the pieces contain zero bytes, at which a plain
        // C string would end. Lowest byte first, 24 EE 02 00 is 192036, the 192000 data bytes plus
        // 36, and 00 7D 00 00 is 32000 bytes per second.
        const QByteArray expected = QByteArray("RIFF", 4) + QByteArray("\x24\xEE\x02\x00", 4)
            + QByteArray("WAVEfmt ", 8) + QByteArray("\x10\x00\x00\x00", 4) + QByteArray("\x01\x00\x01\x00", 4)
            + QByteArray("\x80\x3E\x00\x00", 4) + QByteArray("\x00\x7D\x00\x00", 4)
            + QByteArray("\x02\x00\x10\x00", 4) + QByteArray("data", 4) + QByteArray("\x00\xEE\x02\x00", 4);
        QCOMPARE(QByteArray(h.data(), int(h.size())), expected);
    }

    void headerFields_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<uint>("byteRate");
        QTest::addColumn<uint>("blockAlign");
        QTest::addColumn<uint>("dataLength");
        QTest::newRow("empty") << 0 << 1 << 16000 << 16 << 32000u << 2u << 0u;
        // Block align is 2 channels times 2 bytes, which is 4, and the byte rate is 44100 times 4,
        // which is 176400.
        QTest::newRow("stereo 44.1k") << 1000 << 2 << 44100 << 16 << 176400u << 4u << 1000u;
        // The odd length is stored as it is, not rounded up to an even number.
        QTest::newRow("8-bit mono") << 7 << 1 << 8000 << 8 << 8000u << 1u << 7u;
        QTest::newRow("negative length counts as 0") << -5 << 1 << 16000 << 16 << 32000u << 2u << 0u;
    }

    void headerFields()
    {
        QFETCH(int, length);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(uint, byteRate);
        QFETCH(uint, blockAlign);
        QFETCH(uint, dataLength);
        const std::string raw = makeWavHeader(length, channels, rate, bits);
        const QByteArray h(raw.data(), int(raw.size()));
        QCOMPARE(h.size(), kWavHeaderSize);
        // The RIFF size leaves out the first 8 bytes of the file, so it is the data length plus
        // the remaining 36 of the 44 header bytes.
        QCOMPARE(le32(h, 4), dataLength + 36);
        QCOMPARE(le32(h, 24), uint32_t(rate));
        QCOMPARE(le32(h, 28), byteRate);
        // Offset 32 holds two 16-bit fields that are read together here: block align in the lower
        // half, bits per sample in the upper half.
        QCOMPARE(le32(h, 32) & 0xFFFF, blockAlign);
        QCOMPARE(le32(h, 32) >> 16, uint32_t(bits));
        QCOMPARE(le32(h, 40), dataLength);
    }

    void emptyPcmGivesHeaderOnly()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("a.pcm"), {}));
        // No PCM is not an error: the result is a valid WAV of 44 bytes with a data length of 0.
        QVERIFY(pcm2wav(s(dir.filePath("a.pcm")), s(dir.filePath("a.wav")), 1, 16000, 16));
        const QByteArray wav = readAll(dir.filePath("a.wav"));
        QCOMPARE(wav.size(), 44);
        QCOMPARE(le32(wav, 4), 36u);
        QCOMPARE(le32(wav, 40), 0u);
    }

    void pcmIsCopiedBehindTheHeader()
    {
        QTemporaryDir dir;
        // Larger than the copy piece, with a pattern that shows misordering.
        QByteArray pcm(3 * 1024 * 1024 + 1234, Qt::Uninitialized);
        // i * 7 repeats every 256 bytes, so pieces of a power-of-two size would look alike. The i
        // / 4093 part shifts the pattern at places that do not line up with such pieces.
        for (int i = 0; i < pcm.size(); ++i)
            pcm[i] = char((i * 7 + i / 4093) & 0xFF);
        QVERIFY(writeAll(dir.filePath("a.pcm"), pcm));
        // The old file is longer than the new one, so leftover bytes behind the new data would
        // show in the size check below.
        QVERIFY(writeAll(dir.filePath("a.wav"), QByteArray(10 * 1024 * 1024, 'x'))); // truncated
        QVERIFY(pcm2wav(s(dir.filePath("a.pcm")), s(dir.filePath("a.wav")), 1, 16000, 16));
        const QByteArray wav = readAll(dir.filePath("a.wav"));
        QCOMPARE(wav.size(), 44 + pcm.size());
        QCOMPARE(le32(wav, 40), uint32_t(pcm.size()));
        QVERIFY(wav.mid(44) == pcm);
    }

    void soxiReadsTheFile()
    {
        // A missing tool fails the test rather than skipping it, so soxi is a requirement for
        // running this suite.
        if (QStandardPaths::findExecutable("soxi").isEmpty())
            QFAIL("soxi (sox) is not installed");
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("a.pcm"), QByteArray(32000, '\x01'))); // one second
        QVERIFY(pcm2wav(s(dir.filePath("a.pcm")), s(dir.filePath("a.wav")), 1, 16000, 16));
        // Gives an empty string when soxi exits with an error, so the comparison fails instead of
        // accepting partial output.
        auto soxi = [&](const char* option) {
            QProcess p;
            p.start("soxi", {QString::fromLatin1(option), dir.filePath("a.wav")});
            p.waitForFinished(30000);
            return p.exitCode() == 0 ? QString::fromLatin1(p.readAllStandardOutput()).trimmed() : QString();
        };
        QCOMPARE(soxi("-r"), QStringLiteral("16000"));
        QCOMPARE(soxi("-c"), QStringLiteral("1"));
        QCOMPARE(soxi("-b"), QStringLiteral("16"));
        // The sample count is 32000 bytes divided by 2 bytes per sample.
        QCOMPARE(soxi("-s"), QStringLiteral("16000"));
        QCOMPARE(soxi("-e"), QStringLiteral("Signed Integer PCM"));
    }

    void missingPcmLeavesEmptyOutput()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("a.wav"), "old"));
        // The call fails, yet the old content of the output is gone: the three bytes of a.wav
        // become 0. A caller cannot count on an earlier WAV surviving a failed conversion.
        QVERIFY(!pcm2wav(s(dir.filePath("missing.pcm")), s(dir.filePath("a.wav")), 1, 16000, 16));
        QVERIFY(QFile::exists(dir.filePath("a.wav")));
        QCOMPARE(QFileInfo(dir.filePath("a.wav")).size(), 0);
    }

    void unwritableOutputFails()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("a.pcm"), QByteArray(100, '\0')));
        // A folder cannot be opened for writing by any user, so this also fails when the tests run
        // as root, where removed permissions would not help.
        QVERIFY(QDir(dir.path()).mkdir("a.wav")); // a folder where the file should be
        QVERIFY(!pcm2wav(s(dir.filePath("a.pcm")), s(dir.filePath("a.wav")), 1, 16000, 16));
    }

    void failedWriteIsAFailure()
    {
        // /dev/full opens but refuses every byte.
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full here");
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("a.pcm"), QByteArray(100000, '\0')));
        // Opening succeeds here, so the error can only come from writing or flushing. A conversion
        // that checked nothing but the open calls would wrongly report success.
        QVERIFY(!pcm2wav(s(dir.filePath("a.pcm")), "/dev/full", 1, 16000, 16));
    }
};

QTEST_GUILESS_MAIN(TestWavFile)
#include "tst_wavfile.moc"
