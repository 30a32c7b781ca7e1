// PCM playback through a fake output: the outcome texts, playing a short
// file to its end, and the loop ending on errors, stalls and shutdown.
#include "testenv.h"

#include "core/audio/playpcmaudio.h"
#include "utils/apppaths.h"

#include <QtTest>

#include <atomic>

namespace {

// An output that "plays" `drainPerSleep` bytes each time the loop sleeps
// (the fake clock moves on by the same sleep).
struct FakeOutput {
    bool supported = true;
    bool startOk = true;
    int period = 1024;
    int buffer = 4096;
    int drainPerSleep = 512;
    int acceptLimit = -1;    // bytes taken per write at most (-1: all offered)
    qint64 failAfter = -1;   // report an error once this much was written
    QByteArray written;
    int held = 0;            // bytes in the output not yet played
    bool started = false;
    bool stopped = false;
    qint64 now = 0;          // fake clock, ms
};

// The sink keeps no state of its own: it reads its settings from the FakeOutput and records into
// it. A test can therefore inspect what was written, held and stopped through its own FakeOutput,
// whatever the player does with the sink object.
class FakeSink final : public PcmSink {
public:
    explicit FakeSink(FakeOutput* o) : m_o(o) {}
    // Accepts exactly one format, 16 kHz mono signed 16-bit little-endian PCM. If the player asked
    // for any other, playback would be refused and the tests that expect success would fail.
    bool supports(const QAudioFormat& format) const override
    {
        return m_o->supported && format.sampleRate() == 16000 && format.channelCount() == 1
            && format.sampleSize() == 16 && format.sampleType() == QAudioFormat::SignedInt
            && format.byteOrder() == QAudioFormat::LittleEndian && format.codec() == QLatin1String("audio/pcm");
    }
    // The chained assignment also records the outcome, so started stays false when startOk is
    // false.
    bool start(const QAudioFormat&) override { return m_o->started = m_o->startOk; }
    int periodSize() const override { return m_o->period; }
    int bufferSize() const override { return m_o->buffer; }
    // Room is derived from held, so it grows only when the sleeper drains. With the defaults, 4096
    // written bytes leave 0 free and one sleep then gives back 512.
    int bytesFree() const override { return m_o->buffer - m_o->held; }
    // May take less than offered, down to 0 when the buffer is full. The caller has to go on from
    // the returned count, or bytes would be lost or repeated in written.
    qint64 write(const char* data, qint64 length) override
    {
        qint64 n = std::min<qint64>(length, bytesFree());
        if (m_o->acceptLimit >= 0)
            n = std::min<qint64>(n, m_o->acceptLimit);
        m_o->written.append(data, int(n));
        m_o->held += int(n);
        return n;
    }
    // The error depends on the total written, not on time. With failAfter at 6000 and a 4096-byte
    // buffer it can only appear after the player has filled the buffer and waited for room.
    bool failed() const override { return m_o->failAfter >= 0 && m_o->written.size() >= m_o->failAfter; }
    void stop() override { m_o->stopped = true; }

private:
    FakeOutput* m_o;
};

void useFake(PlayPcmAudio& player, FakeOutput& out)
{
    // All three hooks capture out by reference, so the FakeOutput must outlive the player. The
    // tests declare it before the player, which makes it the later one to be destroyed.
    player.setSinkFactory([&out] { return std::make_unique<FakeSink>(&out); });
    player.setClock([&out] { return out.now; });
    // Each call drains the same number of bytes however long the requested sleep is. The clamp
    // keeps held from going below 0 when less than drainPerSleep is left.
    player.setSleeper([&out](int ms) {
        out.now += ms;
        out.held = std::max(0, out.held - out.drainPerSleep);
    });
}

QByteArray pattern(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    // i * 31 alone repeats every 256 bytes, so a block moved by 256 would go unnoticed. Adding i /
    // 256 changes each round: byte 0 is 0, byte 256 is 1.
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + i / 256) & 0xFF);
    return b;
}

} // namespace

class TestPlayPcmAudio : public QObject {
    Q_OBJECT
private slots:
    void missingFileOnTheThread()
    {
        TestEnv env;
        FakeOutput out;
        PlayPcmAudio player;
        useFake(player, out);
        QSignalSpy spy(&player, &PlayPcmAudio::resultReady);
        player.start();
        // The 10 seconds are real time, since the result comes from the player's own thread; the
        // fake clock has no influence on this wait.
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Error: (文件打开失败!   )"));
        // A missing file must be noticed before the output is started.
        QVERIFY(!out.started);
    }

    void shortFilePlaysToTheEnd_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("acceptLimit");
        QTest::newRow("empty") << 0 << -1;
        QTest::newRow("less than a period") << 300 << -1;
        // 12365 bytes are twelve full periods of 1024 and a rest of 77, so both refilling a full
        // buffer and a short last piece are exercised.
        QTest::newRow("several buffers") << 3 * 4096 + 77 << -1;
        // At 100 bytes per write, 5000 bytes need at least 50 writes, each going on where the last
        // one stopped.
        QTest::newRow("output takes part of each piece") << 5000 << 100;
    }

    void shortFilePlaysToTheEnd()
    {
        QFETCH(int, size);
        QFETCH(int, acceptLimit);
        TestEnv env;
        const QByteArray pcm = pattern(size);
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
        FakeOutput out;
        out.acceptLimit = acceptLimit;
        PlayPcmAudio player;
        useFake(player, out);
        QSignalSpy spy(&player, &PlayPcmAudio::resultReady);
        player.start();
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("succeed."));
        QVERIFY(out.written == pcm);
        QVERIFY(out.stopped);
        QCOMPARE(out.held, 0); // played out before the output was stopped
    }

    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("result");
        QTest::newRow("format not supported") << "unsupported"
            << QStringLiteral("Error: (输出设备不支持该格式，不能播放音频。)");
        QTest::newRow("output does not start") << "nostart" << QStringLiteral("Error: (音频输出无法启动)");
        QTest::newRow("output fails while playing") << "error" << QStringLiteral("Error: (音频输出出错)");
        QTest::newRow("output stops playing") << "stall" << QStringLiteral("Error: (音频输出无响应)");
        QTest::newRow("output takes nothing") << "zero" << QStringLiteral("Error: (音频输出无响应)");
    }

    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, result);
        TestEnv env;
        // 20000 bytes are far more than the 4096-byte buffer, so the player must wait for room,
        // and the failures that appear during playback have time to show.
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pattern(20000)));
        FakeOutput out;
        if (kind == "unsupported")
            out.supported = false;
        if (kind == "nostart")
            out.startOk = false;
        if (kind == "error")
            out.failAfter = 6000;
        // The first 4096 bytes are accepted, then bytesFree() stays 0 because sleeping no longer
        // drains anything.
        if (kind == "stall")
            out.drainPerSleep = 0;
        // The other way to get stuck: bytesFree() keeps reporting room, but each write returns 0.
        // Checking for free room alone would not catch it.
        if (kind == "zero")
            out.acceptLimit = 0;
        PlayPcmAudio player;
        useFake(player, out);
        player.setStallLimitMs(500);
        // Called directly, so the playback loop runs in the test's thread and the result is the
        // return value rather than a signal.
        QCOMPARE(player.play_pcm_audio(), result);
        if (kind == "stall" || kind == "zero")
            QVERIFY(out.now >= 500 && out.now < 1000); // gave up at the limit, not before
        // The first two kinds never get a running output, so a stop is required only for the
        // others.
        if (kind != "unsupported" && kind != "nostart")
            QVERIFY(out.stopped);
    }

    void destructorEndsABlockedPlayback()
    {
        TestEnv env;
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pattern(20000)));
        FakeOutput out;
        out.drainPerSleep = 0; // never makes room
        // Atomic because the sleeper sets it on the playback thread while the test thread polls
        // it.
        std::atomic<bool> waiting{false};
        // Declared outside the block because the slot writes it while the player is being
        // destroyed, and it is read after that.
        QString result;
        {
            PlayPcmAudio player;
            useFake(player, out);
            // About 12 days, and the sleeper below does not move the fake clock on, so the stall
            // limit cannot be what ends this playback.
            player.setStallLimitMs(1 << 30);
            // Replaces the sleeper from useFake. The real 1 ms sleep keeps the loop from spinning
            // while it waits.
            player.setSleeper([&](int) {
                waiting = true;
                QThread::msleep(1);
            });
            // The connection must be direct: the test thread is inside the destructor when the
            // signal comes and runs no event loop, so a queued call would not be delivered.
            connect(&player, &PlayPcmAudio::resultReady, &player, [&](const QString& r) { result = r; },
                    Qt::DirectConnection);
            player.start();
            // Without this wait the player could be destroyed before the loop is blocked, and the
            // test would not cover a stop during a wait.
            QTRY_VERIFY_WITH_TIMEOUT(waiting.load(), 10000);
        } // the destructor asks the thread to stop and waits for it
        QCOMPARE(result, QStringLiteral("Error: (播放已停止)"));
        QVERIFY(out.stopped);
    }

    void defaultOutputWithoutSoundCard()
    {
        // Whatever this machine has (often no sound device at all), playback
        // of a short file ends with one of the defined outcomes.
        TestEnv env;
        // 1600 bytes are 50 ms at 32000 bytes per second, which keeps the test short where a real
        // device does play it.
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), QByteArray(1600, '\0')));
        PlayPcmAudio player;
        const QString result = player.play_pcm_audio();
        QVERIFY2(result == QLatin1String("succeed.") || result.startsWith(QLatin1String("Error: (")),
                 qPrintable(result));
    }
};

QTEST_GUILESS_MAIN(TestPlayPcmAudio)
#include "tst_playpcmaudio.moc"
