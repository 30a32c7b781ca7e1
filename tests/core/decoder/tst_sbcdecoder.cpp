// The frame decoder on its own: mSBC and the 10-block variant, the error codes
// and their order, the CRC byte, history across a bad frame, wide sums and
// 16-bit saturation.
#include "audiofixtures.h"
#include "sbcframebuilder.h"
#include "sbcreference.h"

#include "core/decoder/sbcdecoder.h"

#include <QtTest>

#include <cmath>

using namespace audiotest;

namespace {

Pcm tone(int samples, double frequency, double amplitude)
{
    Pcm pcm(samples);
    for (int i = 0; i < samples; ++i)
        pcm[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * frequency * i / 16000.0)));
    return pcm;
}

// mSBC frames of a 440 Hz tone at half scale.
QByteArray msbcStream(int frames)
{
    return libsbcEncodeMsbc(tone(frames * 120, 440, 16000));
}

int decode(sbc::SbcDecoder& d, const QByteArray& frame)
{
    return d.decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size()));
}

Pcm samplesOf(const sbc::SbcDecoder& d)
{
    return Pcm(d.samples(), d.samples() + d.sampleCount());
}

// A 0x9C header with the given fields and `length` bytes in all.
QByteArray sbcHeader(int blocksIndex, int mode, int subbands8, int bitpool, int length)
{
    QByteArray f(length, '\0');
    f[0] = char(0x9C);
    f[1] = char((blocksIndex << 4) | (mode << 2) | subbands8);
    f[2] = char(bitpool);
    return f;
}

} // namespace

class TestSbcDecoder : public QObject {
    Q_OBJECT
private slots:
    void msbcFrameYields240Bytes()
    {
        const QByteArray stream = msbcStream(2);
        QCOMPARE(stream.size(), 2 * 57);
        QCOMPARE(stream.left(3), QByteArray("\xAD\x00\x00", 3));
        sbc::SbcDecoder d;
        QCOMPARE(decode(d, stream.left(57)), 57);
        QCOMPARE(d.channels(), 1);
        QCOMPARE(d.samplesPerChannel(), 120);
        uint8_t out[240];
        QCOMPARE(d.copyPcm(out, sizeof out), 240);
        QCOMPARE(d.copyPcm(out, 239), 0);
        // Little-endian bytes of the samples.
        QCOMPARE(int16_t(out[20] | (out[21] << 8)), d.samples()[10]);
    }

    void tenBlockVariantIgnoresBlockBits()
    {
        // 0xAD with byte 1 0x31 (16 kHz, block bits 16, mono, loudness, 8
        // subbands) and bitpool 26: the same bit layout as mSBC for the
        // first ten blocks, so its samples are the mSBC frame's first 80.
        const QByteArray stream = msbcStream(40);
        sbc::SbcDecoder msbc;
        sbc::SbcDecoder variant;
        QByteArray frame = stream.left(57);
        frame[1] = char(0x31);
        frame[2] = char(0x1A);
        QCOMPARE(decode(msbc, stream.left(57)), 57);
        QCOMPARE(decode(variant, frame), 4 + 4 + 33);
        QCOMPARE(variant.header().blocks, 10);
        QCOMPARE(variant.samplesPerChannel(), 80);
        QCOMPARE(samplesOf(variant), samplesOf(msbc).mid(0, 80));
    }

    void tenBlockVariantStaysStable()
    {
        // A stream of variant frames keeps decoding with bounded output: its
        // level stays that of the tone, no blow-up from the history.
        const QByteArray stream = msbcStream(200);
        sbc::SbcDecoder d;
        double energy = 0;
        int samples = 0;
        for (int at = 0; at + 57 <= stream.size(); at += 57) {
            QByteArray frame = stream.mid(at, 57);
            frame[1] = char(0x31);
            frame[2] = char(0x1A);
            QCOMPARE(decode(d, frame), 41);
            QCOMPARE(d.sampleCount(), 80);
            for (int16_t s : samplesOf(d)) {
                energy += double(s) * s;
                ++samples;
            }
        }
        const double rms = std::sqrt(energy / samples);
        // The tone's RMS is 16000 / sqrt(2) = 11314; dropped blocks and the
        // jumps they leave change it little.
        QVERIFY2(rms > 8000 && rms < 14000, qPrintable(QString::number(rms)));
    }

    void errorCodes_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("expected");
        const QByteArray msbc = msbcStream(1);
        QByteArray wrongSync = msbc;
        wrongSync[0] = char(0x9D);
        QTest::newRow("sync 0x9D") << wrongSync << sbc::kErrorSync;
        QTest::newRow("sync 0x00") << QByteArray(57, '\0') << sbc::kErrorSync;
        QTest::newRow("sync checked before length") << QByteArray("\x9D", 1) << sbc::kErrorSync;
        QTest::newRow("empty") << QByteArray() << sbc::kErrorTooShort;
        QTest::newRow("header cut") << msbc.left(3) << sbc::kErrorTooShort;
        QTest::newRow("mSBC one byte short") << msbc.left(56) << sbc::kErrorTooShort;
        // Mono, 16 blocks, 8 subbands, bitpool 140: 4 + 4 + 280 bytes.
        QTest::newRow("bitpool 140 mono, input long enough")
            << sbcHeader(3, 0, 1, 140, 288) << sbc::kErrorBitpool;
        QTest::newRow("bitpool 140 mono, length checked first")
            << sbcHeader(3, 0, 1, 140, 287) << sbc::kErrorTooShort;
        QTest::newRow("bitpool 128 mono is the limit")
            << sbcHeader(3, 0, 1, 128, 4 + 4 + 256) << 4 + 4 + 256;
        QTest::newRow("bitpool 65 dual, 4 subbands")
            << sbcHeader(3, 1, 0, 65, 4 + 4 + 260) << sbc::kErrorBitpool;
        QTest::newRow("bitpool 129 joint, 4 subbands")
            << sbcHeader(3, 3, 0, 129, 4 + 4 + 259) << sbc::kErrorBitpool;
        QTest::newRow("bitpool 255 stereo, 8 subbands is allowed")
            << sbcHeader(3, 2, 1, 255, 4 + 8 + 510) << 4 + 8 + 510;
        QByteArray variantShort = msbc.left(40);
        variantShort[1] = char(0x31);
        variantShort[2] = char(0x1A);
        QTest::newRow("10-block variant one byte short") << variantShort << sbc::kErrorTooShort;
    }

    void errorCodes()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, expected);
        sbc::SbcDecoder d;
        QCOMPARE(decode(d, frame), expected);
        if (expected < 0)
            QCOMPARE(d.sampleCount(), 0);
    }

    void everyHeaderCombination()
    {
        // Every byte 1 under both syncs at a range of bitpools, over random
        // payload: the result is the frame length worked out here from the
        // fields, or the bitpool error; one byte less is always too short.
        QRandomGenerator rng(42);
        QByteArray payload(1100, Qt::Uninitialized);
        for (char& c : payload)
            c = char(rng.bounded(256));
        sbc::SbcDecoder d;
        for (int sync : {0x9C, 0xAD}) {
            for (int byte1 = 0; byte1 < 256; ++byte1) {
                for (int bitpool : {0, 1, 2, 16, 26, 32, 64, 65, 128, 129, 250, 255}) {
                    if (sync == 0xAD && byte1 == 0 && bitpool == 0)
                        continue; // mSBC, covered above
                    const int subbands = (byte1 & 1) ? 8 : 4;
                    const int mode = (byte1 >> 2) & 3;
                    const int channels = mode == 0 ? 1 : 2;
                    const int blocks = sync == 0xAD ? 10 : 4 * (((byte1 >> 4) & 3) + 1);
                    const bool together = mode >= 2;
                    const int bits = together ? blocks * bitpool + (mode == 3 ? subbands : 0)
                                              : blocks * channels * bitpool;
                    const int length = 4 + subbands * channels / 2 + (bits + 7) / 8;
                    const bool bitpoolOk = bitpool <= (together ? 32 : 16) * subbands;
                    QByteArray frame = payload;
                    frame[0] = char(sync);
                    frame[1] = char(byte1);
                    frame[2] = char(bitpool);
                    const QString where = QStringLiteral("sync %1 byte 1 %2 bitpool %3").arg(sync, 0, 16).arg(byte1).arg(bitpool);
                    QVERIFY2(decode(d, frame) == (bitpoolOk ? length : sbc::kErrorBitpool), qPrintable(where));
                    if (bitpoolOk)
                        QVERIFY2(d.sampleCount() == blocks * subbands * channels, qPrintable(where));
                    QVERIFY2(decode(d, frame.left(length - 1)) == sbc::kErrorTooShort, qPrintable(where));
                }
            }
        }
    }

    void wrongCrcChangesNothing()
    {
        const QByteArray stream = msbcStream(3);
        sbc::SbcDecoder a;
        sbc::SbcDecoder b;
        for (int at = 0; at < stream.size(); at += 57) {
            QByteArray bad = stream.mid(at, 57);
            bad[3] = char(~uint8_t(bad[3]));
            QCOMPARE(decode(a, stream.mid(at, 57)), 57);
            QCOMPARE(decode(b, bad), 57);
            QCOMPARE(samplesOf(b), samplesOf(a));
        }
    }

    void badFrameLeavesHistory()
    {
        const QByteArray stream = msbcStream(6);
        sbc::SbcDecoder clean;
        sbc::SbcDecoder interrupted;
        for (int i = 0; i < 6; ++i) {
            const QByteArray frame = stream.mid(i * 57, 57);
            if (i == 3) {
                QCOMPARE(decode(interrupted, frame.left(30)), sbc::kErrorTooShort);
                QByteArray wrong = frame;
                wrong[0] = 0;
                QCOMPARE(decode(interrupted, wrong), sbc::kErrorSync);
            }
            QCOMPARE(decode(clean, frame), 57);
            QCOMPARE(decode(interrupted, frame), 57);
            QCOMPARE(samplesOf(interrupted), samplesOf(clean));
        }
    }

    void loudSubbandsNeedNoMoreThan32Bits()
    {
        // At scale factor 15 with 16 bits, (2a + 1) << 15 passes 2^31 for any
        // positive sample. The same values one scale factor lower are exactly
        // half, so the output must be twice as large.
        auto frameAt = [](int sf) {
            return SbcFrameBuilder::fullResolutionMono(16, 8, sf, [](int blk, int s) {
                const int offsets[8] = {3000, -2500, 1800, 900, -700, 400, 300, -200};
                return 32767 + offsets[s] * ((blk % 2) ? 1 : -1);
            });
        };
        sbc::SbcDecoder low;
        sbc::SbcDecoder high;
        int loudest = 0;
        for (int k = 0; k < 3; ++k) {
            QVERIFY(decode(low, frameAt(14)) > 0);
            QVERIFY(decode(high, frameAt(15)) > 0);
            for (int i = 0; i < low.sampleCount(); ++i) {
                const int expected = 2 * low.samples()[i];
                QVERIFY2(std::abs(high.samples()[i] - expected) <= 3,
                         qPrintable(QStringLiteral("sample %1: %2 against %3").arg(i).arg(high.samples()[i]).arg(expected)));
                loudest = std::max(loudest, std::abs(expected));
            }
        }
        QVERIFY(loudest > 2000);
    }

    void outputSaturates_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("expected");
        // Subband 0 held at a level the filter bank turns into about
        // +-40000: clipped to the 16-bit range, never wrapped round.
        QTest::newRow("positive") << 20000 << 32767;
        QTest::newRow("negative") << -20000 << -32768;
    }

    void outputSaturates()
    {
        QFETCH(int, offset);
        QFETCH(int, expected);
        const QByteArray frame = SbcFrameBuilder::fullResolutionMono(16, 8, 15, [&](int, int s) {
            return s == 0 ? 32767 + offset : 32767;
        });
        sbc::SbcDecoder d;
        for (int k = 0; k < 4; ++k)
            QVERIFY(decode(d, frame) > 0);
        for (int16_t s : samplesOf(d))
            QCOMPARE(int(s), expected);
    }

    void historyIsResetOnDemand()
    {
        const QByteArray stream = msbcStream(3);
        sbc::SbcDecoder d;
        QVERIFY(decode(d, stream.left(57)) > 0);
        const Pcm first = samplesOf(d);
        QVERIFY(decode(d, stream.mid(57, 57)) > 0);
        d.reset();
        QVERIFY(decode(d, stream.left(57)) > 0);
        QCOMPARE(samplesOf(d), first);
    }
};

QTEST_GUILESS_MAIN(TestSbcDecoder)
#include "tst_sbcdecoder.moc"
