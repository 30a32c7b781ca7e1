// Replays the fuzz corpus through the frame decoder and the unit and packet
// paths: every input ends in a defined result, samples and lengths agree with
// the header. Under a sanitizer build this is the fuzzer's check without the
// fuzzing.
#include "core/decoder/sbchelper.h"

#include <QtTest>

class TestSbcFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpus_data()
    {
        QTest::addColumn<QString>("file");
        QDir dir(QStringLiteral(SBC_FUZZ_CORPUS));
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        QVERIFY2(files.size() >= 20, "the corpus is missing");
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << dir.filePath(f);
    }

    void corpus()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();

        sbc::SbcDecoder decoder;
        const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
        size_t pos = 0;
        while (pos < size_t(data.size())) {
            const int used = decoder.decode(bytes + pos, size_t(data.size()) - pos);
            if (used < 0) {
                QVERIFY(used == sbc::kErrorSync || used == sbc::kErrorTooShort || used == sbc::kErrorBitpool);
                QCOMPARE(decoder.sampleCount(), 0);
                break;
            }
            const sbc::FrameHeader& h = decoder.header();
            QCOMPARE(used, h.frameLength);
            QVERIFY(size_t(used) <= size_t(data.size()) - pos);
            QCOMPARE(decoder.sampleCount(), h.blocks * h.subbands * h.channels);
            pos += size_t(used);
        }

        // The same bytes as receiver and Bluetooth packets, behind a unit
        // header, never yield more than a unit or packet can hold.
        QByteArray packet = QByteArray("\x9D\x01\x38", 3) + data;
        SbcHelper helper;
        QVERIFY(helper.decodeHidPacket(packet).size() <= SbcHelper::kMaxUnitPcmBytes);
        QVERIFY(helper.decodeBlePacket(packet).size() <= SbcHelper::kMaxPacketPcmBytes);
    }
};

QTEST_GUILESS_MAIN(TestSbcFuzzCorpus)
#include "tst_sbcfuzzcorpus.moc"
