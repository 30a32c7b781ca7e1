// zym-sbc against sbcdec: streams made by sbcenc, decoded by both tools.
#include "audiofixtures.h"
#include "testenv.h"

#include <QtTest>

using namespace audiotest;

// Checks the zym-sbc tool from outside, as a process that reads one file and writes raw PCM to
// another. One spoken sentence, made once in initTestCase(), is encoded by sbcenc; zym-sbc's
// output is then compared with that of sbcdec, or with its own output for the same frames wrapped
// as units. The remaining tests expect a failing exit code and a telling message. All files live
// in one temporary folder, and each data row overwrites those of the row before.
class TestZymSbc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A missing helper fails the whole run here, before any test depends on it.
        for (const char* tool : {"sox", "espeak-ng", "sbcenc", "sbcdec"})
            QVERIFY2(haveTool(QString::fromLatin1(tool)), tool);
        m_tool = TestEnv::binDir() + QStringLiteral("/zym-sbc");
        QVERIFY2(QFileInfo(m_tool).isExecutable(), qPrintable(m_tool));
        QString error;
        // Speech at 16000 Hz on one channel, which is the input of every encoding below.
        QVERIFY2(speechAu(path("speech16.au"), m_dir.path(), 16000, 1,
                          QStringLiteral("The quick brown fox jumps over the lazy dog."), -3, &error),
                 qPrintable(error));
    }

    void decodesLikeSbcdec_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("encoder");
        QTest::addColumn<QStringList>("decoder");
        // Both helper tools must be told about mSBC with -m. The plain SBC rows give sbcdec no
        // option, because an SBC frame header carries its own parameters.
        QTest::newRow("msbc") << QStringLiteral("msbc") << QStringList{"-m"} << QStringList{"-m"};
        QTest::newRow("sbc 16k mono") << QStringLiteral("sbc") << QStringList{"-s", "8", "-b", "35"} << QStringList{};
        QTest::newRow("sbc 4 subbands SNR") << QStringLiteral("sbc") << QStringList{"-s", "4", "-S", "-B", "8"} << QStringList{};
    }

    void decodesLikeSbcdec()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, encoder);
        QFETCH(QStringList, decoder);
        QByteArray stream;
        QString error;
        QVERIFY2(runTool(QStringLiteral("sbcenc"), encoder + QStringList{path("speech16.au")}, &stream, &error),
                 qPrintable(error));
        QVERIFY(writeFile("stream.sbc", stream));
        QVERIFY2(runTool(QStringLiteral("sbcdec"), decoder + QStringList{"-f", path("reference.au"), path("stream.sbc")},
                         nullptr, &error),
                 qPrintable(error));
        QVERIFY2(runTool(m_tool, {mode, path("stream.sbc"), path("ours.pcm")}, nullptr, &error), qPrintable(error));

        const Pcm reference = readAu(path("reference.au"));
        // zym-sbc writes bare little-endian samples while the reference is an .au file, so each
        // side has its own reader before they are compared.
        const Pcm ours = fromLittleEndian(TestEnv::readFile(path("ours.pcm")));
        // More than one second of sound at 16000 Hz, so two empty or very short outputs cannot
        // pass as equal.
        QVERIFY(reference.size() > 16000);
        QCOMPARE(ours.size(), reference.size());
        const double snr = snrDb(reference, ours);
        qInfo("SNR %.1f dB", snr);
        // Two decoders may round differently, so the samples need not be identical. At 60 dB the
        // difference has about a thousandth of the signal's amplitude.
        QVERIFY2(snr >= 60.0, qPrintable(QString::number(snr)));
    }

    void unitsDecodeLikeFrames()
    {
        QByteArray stream;
        QString error;
        QVERIFY2(runTool(QStringLiteral("sbcenc"), {"-m", path("speech16.au")}, &stream, &error), qPrintable(error));
        QByteArray units;
        // The third byte of a unit runs through these four values in turn, so unit 4 has 0x08
        // again.
        const char second[4] = {0x08, 0x38, char(0xC8), char(0xF8)};
        // Each 57-byte frame becomes a unit of 61 bytes: two fixed ones, the changing one, the
        // frame and a closing zero. The zero is added as a char because an empty string literal
        // would add nothing.
        for (int at = 0, n = 0; at + 57 <= stream.size(); at += 57, ++n)
            units += QByteArray("\x9D\x01", 2) + second[n % 4] + stream.mid(at, 57) + '\0';
        QVERIFY(writeFile("stream.msbc", stream));
        QVERIFY(writeFile("stream.units", units));
        QVERIFY2(runTool(m_tool, {"msbc", path("stream.msbc"), path("frames.pcm")}, nullptr, &error), qPrintable(error));
        QVERIFY2(runTool(m_tool, {"units", path("stream.units"), path("units.pcm")}, nullptr, &error), qPrintable(error));
        const QByteArray frames = TestEnv::readFile(path("frames.pcm"));
        // An mSBC frame holds 120 samples of two bytes, so ten frames, 570 bytes, must give 2400
        // bytes of PCM.
        QCOMPARE(frames.size(), stream.size() / 57 * 240);
        QCOMPARE(TestEnv::readFile(path("units.pcm")), frames);
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        // Three header bytes and 54 of filler make up the 57 bytes of a frame. The explicit length
        // keeps the zero bytes, at which a plain C string would end.
        QByteArray msbc = QByteArray("\xAD\x00\x00", 3) + QByteArray(54, '\x11');
        QTest::newRow("random bytes as sbc") << QStringLiteral("sbc") << QByteArray(300, '\x42') << QStringLiteral("error -126");
        // One whole frame is followed by the first 30 bytes of another, so the fault lies in the
        // second.
        QTest::newRow("mSBC frame cut short") << QStringLiteral("msbc") << msbc + msbc.left(30) << QStringLiteral("error -123");
        QTest::newRow("unit with a wrong header") << QStringLiteral("units")
            << QByteArray("\x9D\x05\x08", 3) + msbc + '\0' << QStringLiteral("not an audio unit");
        // The header is right and the frame whole; only the closing zero is absent, leaving 60
        // bytes of 61.
        QTest::newRow("unit cut short") << QStringLiteral("units")
            << QByteArray("\x9D\x01\x08", 3) + msbc << QStringLiteral("truncated audio unit");
        QTest::newRow("unknown mode") << QStringLiteral("aac") << msbc << QStringLiteral("usage");
    }

    void refusesBadInput()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        QVERIFY(writeFile("bad.bin", input));
        // The process is run directly because failure is the expected outcome, and both its exit
        // code and its error text are examined.
        QProcess p;
        p.start(m_tool, {mode, path("bad.bin"), path("bad.pcm")});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(p.exitCode() != 0);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
    }

    void missingInputFails()
    {
        QProcess p;
        // No test writes a file of this name into the folder.
        p.start(m_tool, {"msbc", path("does-not-exist"), path("out.pcm")});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(p.readAllStandardError().contains("cannot read"));
    }

private:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    bool writeFile(const char* name, const QByteArray& bytes) const { return TestEnv::writeFile(path(name), bytes); }

    QTemporaryDir m_dir;
    QString m_tool;
};

QTEST_GUILESS_MAIN(TestZymSbc)
#include "tst_zymsbc.moc"
