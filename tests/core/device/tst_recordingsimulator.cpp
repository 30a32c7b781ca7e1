// A whole recording as the program makes it: the simulated mouse behind its
// receiver streams audio reports at the real rate over the fake hidapi, and
// the recording leaves the PCM, the segments and their notices, and the
// recording's WAV file once the mouse answers again.
#include "audiofixtures.h"
#include "sbcreference.h"

#include "core/audio/wavfile.h"
#include "core/decoder/sbchelper.h"
#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"
#include "fakehidapi.h"
#include "mouserig.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QtTest>

#include <memory>

using namespace audiotest;

namespace {

constexpr int kPcmPerPacket = 240;

QByteArray wavHeader(int bytes)
{
    const std::string h = makeWavHeader(bytes, 1, 16000, 16);
    return QByteArray(h.data(), int(h.size()));
}

struct Linked {
    Linked()
    {
        FakeHid::reset();
        sim.plugIn();
        hid.reset(new HidInterface);
        mouse.reset(new MouseDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, hid));
        mouse->setRecordClock([] { return QDateTime(QDate(2026, 12, 18), QTime(21, 5, 9)); });
        log = std::make_unique<RecordingLog>(mouse.data());
    }
    ~Linked()
    {
        mouse.reset();
        hid->disconnectDevice();
        sim.unplug();
        FakeHid::reset();
    }
    QString segmentName(int n) const { return env.path(QStringLiteral("wavfileTmp/soundTmp%1.wav").arg(n)); }

    TestEnv env;
    MouseSimulator sim;
    QSharedPointer<HidInterface> hid;
    QSharedPointer<MouseDevice> mouse;
    std::unique_ptr<RecordingLog> log;
};

} // namespace

class TstRecordingSimulator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recording_data();
    void recording();
};

void TstRecordingSimulator::initTestCase()
{
    // Every packet logs a few debug lines; they would drown the test's output.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.53"));
}

void TstRecordingSimulator::recording_data()
{
    QTest::addColumn<int>("packets");
    QTest::addColumn<int>("cutAt"); // packet that announces segment 0; 0: none while recording
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<int>("lastBytes");
    QTest::newRow("801 packets") << 801 << 801 << 1 << 240;
    QTest::newRow("100 packets") << 100 << 0 << 0 << 24000;
}

void TstRecordingSimulator::recording()
{
    QFETCH(int, packets);
    QFETCH(int, cutAt);
    QFETCH(int, lastIndex);
    QFETCH(int, lastBytes);
    Linked rig;
    QVERIFY(rig.sim.loadAudio(MouseSimulator::sampleAudioFile()));
    QVERIFY(rig.mouse->linkThroughReceiver());
    QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));

    rig.sim.setAudioLimit(packets);
    rig.mouse->setWavSegmentMode(true);
    rig.mouse->startRecord();
    QTRY_COMPARE_WITH_TIMEOUT(rig.log->chunks.size(), packets, 30000);
    QCOMPARE(rig.sim.audioReportsDropped(), 0);
    if (cutAt) {
        QCOMPARE(rig.log->segments, (QList<QPair<QString, int>>{{rig.segmentName(0), 0}}));
        QCOMPARE(rig.log->chunksBeforeSegment, QList<int>{cutAt - 1});
    } else {
        QVERIFY(rig.log->segments.isEmpty());
    }
    rig.mouse->stopRecord();
    QCOMPARE(rig.log->segments.size(), lastIndex + 1);
    QCOMPARE(rig.log->segments.last(), qMakePair(rig.segmentName(lastIndex), -1));
    const QStringList commands = [&] {
        QStringList out;
        for (const QByteArray& c : rig.sim.commands())
            out << QString::fromLatin1(c.toHex());
        return out;
    }();
    QVERIFY(commands.contains(QStringLiteral("00a55a07520301ff")));
    QCOMPARE(commands.last(), QStringLiteral("00a55a07520300ff"));

    // About a second after the last packet the mouse is asked for its battery;
    // its reply has the recording written.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.mouse->audioSeen(), 5000);
    const QString recordName = QStringLiteral("record2026_12_18_21_05_09_QX41_Hid_5.0.53.wav");
    QCOMPARE(rig.mouse->lastRecordFile(), rig.env.path(recordName));

    // "sound.bin": every report as the mouse sent it.
    const QByteArray frames = TestEnv::readFile(MouseSimulator::sampleAudioFile());
    const int frameCount = frames.size() / MouseSimulator::kFrameSize;
    QByteArray sent;
    QByteArray stream; // the frames in the order they were sent
    for (int i = 0; i < packets; ++i) {
        const QByteArray frame = frames.mid((i % frameCount) * MouseSimulator::kFrameSize, MouseSimulator::kFrameSize);
        sent += MouseSimulator::audioReport(frame, i);
        stream += frame;
    }
    QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.bin"))), sent);

    // "sound.pcm": what was handed on, and what a decoder of its own makes of
    // the frames. The shared decoder carries its history over from earlier
    // streams, which reaches into the first frame only.
    const QByteArray pcm = TestEnv::readFile(rig.env.path(QStringLiteral("sound.pcm")));
    QCOMPARE(pcm, rig.log->allPcm());
    QCOMPARE(pcm.size(), packets * kPcmPerPacket);
    const Decoded own = zymDecode(stream);
    QVERIFY2(own.error.isEmpty(), qPrintable(own.error));
    const Pcm recorded = fromLittleEndian(pcm);
    QCOMPARE(recorded.mid(120), own.pcm.mid(120));
    const Decoded reference = libsbcDecode(stream, true);
    QVERIFY2(reference.error.isEmpty(), qPrintable(reference.error));
    QCOMPARE(reference.pcm.size(), recorded.size());
    const double snr = snrDb(reference.pcm.mid(120), recorded.mid(120));
    QVERIFY2(snr >= 60.0, qPrintable(QStringLiteral("%1 dB against libsbc").arg(snr)));
    qInfo() << "recorded PCM against libsbc:" << snr << "dB";

    // The test path decodes the stored packets with a fresh state of its own.
    QVERIFY(SbcHelper::decodesbc());
    QCOMPARE(fromLittleEndian(TestEnv::readFile(rig.env.path(QStringLiteral("soundbin.wav")))), own.pcm);

    // The segments hold the PCM in order; the recording file holds all of it.
    int at = 0;
    for (int n = 0; n <= lastIndex; ++n) {
        const int bytes = n < lastIndex ? 192000 : lastBytes;
        QCOMPARE(TestEnv::readFile(rig.segmentName(n)), wavHeader(bytes) + pcm.mid(at, bytes));
        at += bytes;
    }
    QCOMPARE(at, pcm.size());
    QCOMPARE(TestEnv::readFile(rig.env.path(recordName)), wavHeader(pcm.size()) + pcm);
}

QTEST_GUILESS_MAIN(TstRecordingSimulator)
#include "tst_recordingsimulator.moc"
