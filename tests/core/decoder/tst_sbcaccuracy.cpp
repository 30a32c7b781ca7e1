// The decoder against Debian's libsbc over whole streams made by sbcenc from
// speech (espeak-ng) and signals (sox) at stated levels, each stream decoded
// with one state. The two decoders round differently, so the output is not
// bit-exact (libsbc's fixed point is the coarser one: it stays about 75 dB
// from an exact computation, this decoder above 100 dB): it must stay within
// 60 dB SNR of libsbc's with no difference above 8 units anywhere (a spike at
// a frame boundary would show there), and within 2 units on silence.
#include "audiofixtures.h"
#include "sbcreference.h"

#include <QtTest>

using namespace audiotest;

class TestSbcAccuracy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* tool : {"sox", "espeak-ng", "sbcenc"})
            QVERIFY2(haveTool(QString::fromLatin1(tool)), tool);
    }

    void matchesLibsbc_data()
    {
        QTest::addColumn<QString>("signal");  // speech, or sox synth arguments
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("encoder"); // sbcenc options

        const QStringList msbc{QStringLiteral("-m")};
        const QString speech = QStringLiteral("speech");
        const QString tone = QStringLiteral("sine 1000 gain -6");             // -6 dBFS
        const QString chirp = QStringLiteral("sine 100-7000 gain -12");       // -12 dBFS sweep
        const QString noise = QStringLiteral("whitenoise gain -20");          // -20 dBFS
        const QString silence = QStringLiteral("silence");
        QTest::newRow("mSBC speech") << speech << 16000 << 1 << msbc;
        QTest::newRow("mSBC tone") << tone << 16000 << 1 << msbc;
        QTest::newRow("mSBC chirp") << chirp << 16000 << 1 << msbc;
        QTest::newRow("mSBC noise") << noise << 16000 << 1 << msbc;
        QTest::newRow("mSBC silence") << silence << 16000 << 1 << msbc;
        QTest::newRow("16k mono 8sb 16blk bp32 loudness, speech")
            << speech << 16000 << 1 << QStringList{"-s", "8", "-B", "16", "-b", "32"};
        QTest::newRow("16k mono 4sb 8blk bp20 SNR, tone")
            << tone << 16000 << 1 << QStringList{"-s", "4", "-B", "8", "-b", "20", "-S"};
        QTest::newRow("32k mono 8sb 4blk bp40, noise")
            << noise << 32000 << 1 << QStringList{"-s", "8", "-B", "4", "-b", "40"};
        QTest::newRow("44.1k stereo 8sb 16blk bp53, chirp")
            << chirp << 44100 << 2 << QStringList{"-s", "8", "-B", "16", "-b", "53"};
        QTest::newRow("44.1k joint 8sb 16blk bp35, speech")
            << speech << 44100 << 2 << QStringList{"-j", "-s", "8", "-B", "16", "-b", "35"};
        QTest::newRow("48k dual 4sb 12blk bp30, noise")
            << noise << 48000 << 2 << QStringList{"-d", "-s", "4", "-B", "12", "-b", "30"};
        QTest::newRow("32k joint SNR 4sb 4blk bp24, tone")
            << tone << 32000 << 2 << QStringList{"-j", "-S", "-s", "4", "-B", "4", "-b", "24"};
        QTest::newRow("48k stereo 8sb 8blk bp2, silence")
            << silence << 48000 << 2 << QStringList{"-s", "8", "-B", "8", "-b", "2"};
    }

    void matchesLibsbc()
    {
        QFETCH(QString, signal);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QStringList, encoder);

        const QString au = m_dir.filePath(QStringLiteral("input.au"));
        QFile::remove(au);
        QString error;
        bool made = false;
        if (signal == QLatin1String("speech")) {
            made = speechAu(au, m_dir.path(), rate, channels,
                            QStringLiteral("Hold the voice button and speak; the mouse types what you say."),
                            -3, &error);
        } else if (signal == QLatin1String("silence")) {
            made = synthAu(au, rate, channels, 1.5, {QStringLiteral("sine"), QStringLiteral("0"),
                                                     QStringLiteral("vol"), QStringLiteral("0")}, &error);
        } else {
            QStringList args = signal.split(QLatin1Char(' '));
            if (channels == 2 && args[0] == QLatin1String("sine")) // a different tone on the right
                args = QStringList{args[0], args[1], args[0], QStringLiteral("440")} + args.mid(2);
            made = synthAu(au, rate, channels, 1.5, args, &error);
        }
        QVERIFY2(made, qPrintable(error));

        QByteArray stream;
        QVERIFY2(runTool(QStringLiteral("sbcenc"), encoder + QStringList{au}, &stream, &error), qPrintable(error));
        QVERIFY(stream.size() > 1000);

        const Decoded reference = libsbcDecode(stream, encoder.contains(QStringLiteral("-m")));
        const Decoded ours = zymDecode(stream);
        QVERIFY2(reference.error.isEmpty(), qPrintable(reference.error));
        QVERIFY2(ours.error.isEmpty(), qPrintable(ours.error));
        QCOMPARE(ours.channels, channels);
        QCOMPARE(ours.frameStarts, reference.frameStarts);
        QCOMPARE(ours.pcm.size(), reference.pcm.size());

        const int worst = maxAbsDiff(reference.pcm, ours.pcm);
        if (signal == QLatin1String("silence")) {
            QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
            return;
        }
        // The samples on either side of every frame boundary on their own.
        int worstAtBoundary = 0;
        for (int start : ours.frameStarts)
            for (int i = std::max(0, start - 2 * channels); i < std::min(int(ours.pcm.size()), start + 2 * channels); ++i)
                worstAtBoundary = std::max(worstAtBoundary, std::abs(int(ours.pcm[i]) - int(reference.pcm[i])));
        QVERIFY2(worstAtBoundary <= 8, qPrintable(QString::number(worstAtBoundary)));
        const double snr = snrDb(reference.pcm, ours.pcm);
        qInfo("SNR %.1f dB, largest difference %d", snr, worst);
        QVERIFY2(snr >= 60.0, qPrintable(QString::number(snr)));
        QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSbcAccuracy)
#include "tst_sbcaccuracy.moc"
