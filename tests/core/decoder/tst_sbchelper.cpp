// Audio units and packets as the mouse sends them: receiver units, Bluetooth
// packets of up to four units, and the test path over a stored "sound.bin".
#include "audiofixtures.h"
#include "sbcreference.h"
#include "testenv.h"

#include "core/decoder/sbchelper.h"
#include "utils/apppaths.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

using namespace audiotest;

namespace {

// Two summed sines peak below 13000, well inside 16 bits. A frame takes 120 samples, 2.25 periods
// of the 300 Hz tone, so neighbouring frames hold different audio and a swapped or lost one shows
// in the PCM.
QByteArray msbcFrames(int frames)
{
    Pcm pcm(frames * 120);
    for (int i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(std::lround(9000 * std::sin(2 * M_PI * 300 * i / 16000.0)
                                     + 4000 * std::sin(2 * M_PI * 2100 * i / 16000.0)));
    return libsbcEncodeMsbc(pcm);
}

// One 61-byte unit around the 57-byte frame `frame`.
QByteArray unit(const QByteArray& frame, char kind = 0x01, char second = 0x38)
{
    // Three header bytes, 57 frame bytes and one padding byte make 61. The second and third bytes
    // are parameters so that tests can build units that must be refused.
    QByteArray u;
    u.append(char(0x9D));
    u.append(kind);
    u.append(second);
    u.append(frame);
    u.append('\0'); // padding
    return u;
}

// PCM of the frames decoded back to back by one fresh decoder.
QByteArray expectedPcm(const QByteArray& frames, int count)
{
    // One decoder serves all frames because its filter history runs from one frame into the next.
    // A new decoder per frame would give other samples from the second frame on.
    sbc::SbcDecoder d;
    QByteArray pcm;
    for (int i = 0; i < count; ++i) {
        d.decode(reinterpret_cast<const uint8_t*>(frames.constData()) + i * 57, 57);
        // 120 mono samples of two bytes each.
        uint8_t out[240];
        const int n = d.copyPcm(out, sizeof out);
        pcm.append(reinterpret_cast<const char*>(out), n);
    }
    return pcm;
}

} // namespace

// Wraps libsbc-encoded frames in units, passes them through SbcHelper and compares the PCM with
// what a plain SbcDecoder gives for the same frames. Single units, Bluetooth packets and the
// stored file are covered in turn. Tests of the first two use a local helper, so decoding starts
// without history from an earlier test.
class TestSbcHelper : public QObject {
    Q_OBJECT
private slots:
    void sharedInstanceIsOne()
    {
        QVERIFY(SbcHelper::getInstance());
        // Callers of getInstance() share one object, and with it one decoding history.
        QCOMPARE(SbcHelper::getInstance().get(), SbcHelper::getInstance().get());
    }

    void receiverUnitYields240Bytes_data()
    {
        QTest::addColumn<char>("second");
        // The four values differ in the high half and share a low half of 8. The cast to uint8_t
        // keeps row names such as c8 from turning negative where char is signed.
        for (char c : {char(0x08), char(0x38), char(0xC8), char(0xF8)})
            QTest::newRow(qPrintable(QString::number(uint8_t(c), 16))) << c;
    }

    void receiverUnitYields240Bytes()
    {
        QFETCH(char, second);
        const QByteArray frames = msbcFrames(3);
        SbcHelper helper;
        QByteArray all;
        for (int i = 0; i < 3; ++i) {
            const QByteArray pcm = helper.decodeHidPacket(unit(frames.mid(i * 57, 57), 0x01, second));
            QCOMPARE(pcm.size(), 240);
            all += pcm;
        }
        // Comparing the joined output catches a helper that resets its decoder between units,
        // which a size check would miss.
        QCOMPARE(all, expectedPcm(frames, 3));
    }

    void receiverUnitRefused_data()
    {
        QTest::addColumn<QByteArray>("packet");
        const QByteArray frame = msbcFrames(1);
        // 0x02 is refused here but accepted in a Bluetooth packet, so the two paths check this
        // byte differently.
        QTest::newRow("byte 1 is 0x02") << unit(frame, 0x02);
        QTest::newRow("byte 2 low bits not 8") << unit(frame, 0x01, 0x39);
        // Only the padding byte is cut and the frame is whole, but the unit is still refused for
        // its length.
        QTest::newRow("60 bytes") << unit(frame).left(60);
        QTest::newRow("empty") << QByteArray();
    }

    void receiverUnitRefused()
    {
        QFETCH(QByteArray, packet);
        SbcHelper helper;
        // An exact-size heap copy: reading past it would be out of bounds.
        std::unique_ptr<char[]> exact(new char[size_t(std::max(packet.size(), 1))]);
        std::memcpy(exact.get(), packet.constData(), size_t(packet.size()));
        char out[SbcHelper::kMaxUnitPcmBytes];
        QCOMPARE(int(helper.decodeHiddata(exact.get(), int(packet.size()), out, sizeof out)), 0);
    }

    void receiverUnitThatFailsLogs()
    {
        QByteArray frame = msbcFrames(1);
        // The unit's own header stays valid, so the packet passes that check and fails in the
        // frame decoder, which is what gets logged.
        frame[0] = char(0x9D); // not a frame sync
        SbcHelper helper;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^decoder fail !! -126")));
        QCOMPARE(helper.decodeHidPacket(unit(frame)).size(), 0);
    }

    void outputCapacityIsRespected()
    {
        SbcHelper helper;
        // One byte less than the 240 a unit yields. The result must be 0, not a shortened block of
        // PCM.
        char out[239];
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^decoder fail !!")));
        const QByteArray u = unit(msbcFrames(1));
        QCOMPARE(int(helper.decodeHiddata(u.constData(), int(u.size()), out, sizeof out)), 0);
    }

    void bluetoothPacket_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<int>("decodedUnits"); // -1: the packet yields nothing
        const QByteArray f = msbcFrames(5);
        auto frame = [&](int i) { return f.mid(i * 57, 57); };
        // Byte 1 alternates between 0x01 and 0x02, and the last unit has another byte 2. All of
        // these are valid in one packet.
        QByteArray four = unit(frame(0)) + unit(frame(1), 0x02) + unit(frame(2)) + unit(frame(3), 0x02, 0xC8);
        QTest::newRow("four units") << four << 4;
        QTest::newRow("one unit") << unit(frame(0), 0x02) << 1;
        // A wrong unit header ends the packet but keeps what came before: unit 0 is decoded, and
        // the good third unit is not reached.
        QTest::newRow("second unit byte 1 is 0x05")
            << unit(frame(0)) + unit(frame(1), 0x05) + unit(frame(2)) << 1;
        QTest::newRow("third unit byte 2 low bits wrong")
            << unit(frame(0)) + unit(frame(1)) + unit(frame(2), 0x01, 0x07) << 2;
        // 61 + 61 + 40 bytes hold two whole units.
        QTest::newRow("a partial unit at the end is not read")
            << unit(frame(0)) + unit(frame(1)) + unit(frame(2)).left(40) << 2;
        QTest::newRow("at most four units") << four + unit(frame(4)) << 4;
        QByteArray broken = frame(1);
        broken[0] = 0x11;
        // Unlike a wrong header, a frame that fails to decode also discards the PCM of the good
        // unit before it.
        QTest::newRow("a unit that fails drops the packet")
            << unit(frame(0)) + unit(broken) + unit(frame(2)) << -1;
        QTest::newRow("shorter than one unit") << unit(frame(0)).left(60) << -1;
    }

    void bluetoothPacket()
    {
        QFETCH(QByteArray, packet);
        QFETCH(int, decodedUnits);
        SbcHelper helper;
        // Only failing rows announce a warning, because an announced message that does not come
        // fails the test. The two alternatives cover the failed frame and the short packet.
        if (decodedUnits < 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^(decoder fail !!|audio packet too short)")));
        const QByteArray pcm = helper.decodeBlePacket(packet);
        if (decodedUnits < 0) {
            QCOMPARE(pcm.size(), 0);
            return;
        }
        QCOMPARE(pcm.size(), decodedUnits * 240);
        // Units carry frames 0, 1, 2, ... of one stream in each row.
        QCOMPARE(pcm, expectedPcm(msbcFrames(5), decodedUnits));
    }

    void decodesbcWritesRawPcm()
    {
        TestEnv env;
        const QByteArray frames = msbcFrames(10);
        QByteArray bin;
        for (int i = 0; i < 10; ++i) {
            bin += unit(frames.mid(i * 57, 57)) + QByteArray(3, '\x55'); // 64-byte records
            // This record falls between frames 4 and 5. Skipping it must leave the history alone,
            // as the output is compared with ten frames decoded without a break.
            if (i == 4)
                bin += QByteArray(64, '\0'); // a record that is no audio is skipped
        }
        bin += unit(frames.left(57)).left(30); // a short read ends the run
        QVERIFY(TestEnv::writeFile(AppPaths::soundBin(), bin));
        // Longer runs must replace this text, not append to it.
        TestEnv::writeFile(env.path(QStringLiteral("soundbin.wav")), "old content");

        // The shared decoder's history is not the test path's.
        SbcHelper::getInstance()->decodeHidPacket(unit(frames.mid(57, 57)));
        QVERIFY(SbcHelper::decodesbc());
        // Despite the .wav name the file has no header: it is exactly 10 * 240 = 2400 bytes of
        // PCM.
        QCOMPARE(TestEnv::readFile(env.path(QStringLiteral("soundbin.wav"))), expectedPcm(frames, 10));
    }

    void decodesbcStopsAtABadUnit()
    {
        TestEnv env;
        QByteArray frame = msbcFrames(1);
        QByteArray bad = frame;
        // The unit header is intact and only the frame sync is wrong, so this record counts as
        // audio that fails, not as one to skip.
        bad[0] = 0x00;
        const QByteArray bin = unit(frame) + QByteArray(3, '\0') + unit(bad) + QByteArray(3, '\0');
        QVERIFY(TestEnv::writeFile(AppPaths::soundBin(), bin));
        QVERIFY(!SbcHelper::decodesbc());
        // The run reports failure, but the first unit's 240 bytes were already written and stay in
        // the file.
        QCOMPARE(TestEnv::readFile(env.path(QStringLiteral("soundbin.wav"))).size(), 240);
    }

    void decodesbcWithoutSoundBin()
    {
        TestEnv env;
        // No sound.bin is written first, so there is no input and the call must return false.
        QVERIFY(!SbcHelper::decodesbc());
    }
};

QTEST_GUILESS_MAIN(TestSbcHelper)
#include "tst_sbchelper.moc"
