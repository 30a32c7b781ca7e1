// The mouse's voice recording, packet by packet through the parser: the PCM
// handed on, "sound.bin" and "sound.pcm", the six-second segments and their
// notices, the recording's WAV file, and what bad packets and unusable files
// do to all of it.
#include "core/audio/wavfile.h"
#include "core/audio/wavsegmenter.h"
#include "mouserig.h"
#include "mousesimulator.h"

#include <QtTest>

#include <memory>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

const QByteArray& sampleFrames()
{
    // The sample file is read on the first call and kept, so the thousands of packets built here
    // don't each cost a file read.
    static const QByteArray frames = TestEnv::readFile(MouseSimulator::sampleAudioFile());
    return frames;
}

QByteArray frame(int i)
{
    // Indexes past the last frame wrap to the start, so a case can ask for more packets than the
    // sample holds. An empty sample would divide by zero here; initTestCase() rules that out.
    const int count = sampleFrames().size() / MouseSimulator::kFrameSize;
    return sampleFrames().mid((i % count) * MouseSimulator::kFrameSize, MouseSimulator::kFrameSize);
}

// A 64-byte receiver report, as the simulator streams it.
QByteArray receiverPacket(int i) { return MouseSimulator::audioReport(frame(i), i); }

// One 61-byte audio unit with `kind` in byte 1.
QByteArray unit(int i, char kind = 0x01)
{
    // The last 3 of the report's 64 bytes are dropped, which leaves exactly one unit as it also
    // appears inside a Bluetooth packet.
    QByteArray u = receiverPacket(i).left(61);
    u[1] = kind;
    return u;
}

// Joins units with consecutive frame numbers from `first` on. Their kinds alternate 0x01, 0x02 by
// place in the packet, not by frame number, so a packet begins with 0x01 even when `first` is odd.
// Four units make 4 * 61 = 244 bytes.
QByteArray blePacket(int first, int units)
{
    QByteArray p;
    for (int k = 0; k < units; ++k)
        p += unit(first + k, k % 2 ? 0x02 : 0x01);
    return p;
}

QByteArray wavHeader(int bytes)
{
    const std::string h = makeWavHeader(bytes, 1, 16000, 16);
    // The size is passed along because a WAV header contains zero bytes; a copy from the bare
    // pointer would stop at the first of them.
    return QByteArray(h.data(), int(h.size()));
}

// Returns bare file names from the top level of the application folder. The segments in
// "wavfileTmp" are neither searched nor matched.
QStringList recordFiles(const TestEnv& env)
{
    return QDir(env.appDir()).entryList({QStringLiteral("record*.wav")}, QDir::Files);
}

// Keeps the log lines of one case instead of printing them.
class LogCapture {
public:
    // From here until the object is destroyed, messages go to the list and are not printed. The
    // old handler is kept so that the destructor can put it back for the cases that follow.
    LogCapture() { m_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    // Counts lines of one severity by how they begin, so text after the given start may vary.
    static int count(QtMsgType type, const QString& start)
    {
        int n = 0;
        for (const auto& [t, text] : s_lines)
            n += t == type && text.startsWith(start);
        return n;
    }
    static void clear() { s_lines.clear(); }

private:
    // Qt takes a plain function pointer as message handler, so this can't be an ordinary member
    // and the lines it stores have to be static too.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        s_lines.append({type, text});
    }
    // Shared by all LogCapture objects and not emptied by the constructor; a case that counts
    // lines must call clear() first.
    static inline QList<QPair<QtMsgType, QString>> s_lines;
    QtMessageHandler m_previous = nullptr;
};

// A mouse with nothing behind its links: every packet comes from the test.
struct Rig : MouseRig {
    // The base class is built before `log`, so the mouse already exists when the log attaches to
    // it, and no chunk or segment notice is missed.
    Rig()
        : log(mouse.data())
    {
    }

    // Links the mouse (`hid` or `ble`) and lets it report its link kind and model.
    void link(const QString& kind, int linkModel, const QByteArray& modelText = "TBWQX41")
    {
        // A failed check returns from link() only; the calling case goes on with an unlinked mouse
        // and fails in its later checks.
        QVERIFY(MouseRig::link(kind));
        mouse->analysisData(MouseSimulator::infoFrame(hex("a1b2c3d4e5f6"), quint8(linkModel)));
        mouse->analysisData(MouseSimulator::modelFrame(modelText, 2, 3));
        QCOMPARE(mouse->linkModel(), linkModel);
        // sent() hands over the commands gathered so far and forgets them. Dropping those from
        // linking lets a case compare the start and stop commands alone.
        sent();
    }
    QString segmentName(int n) const { return env.path(QStringLiteral("wavfileTmp/soundTmp%1.wav").arg(n)); }

    RecordingLog log;
    // Short names for the log's own lists, not copies. They must stay declared after `log`, which
    // they are bound to.
    QList<QByteArray>& chunks = log.chunks;
    QList<QPair<QString, int>>& segments = log.segments;
};

// Commands as hex text. Start and stop differ only in the last byte but one, 01 against 00; the
// receiver form is 8 bytes long and the Bluetooth form 7.
const QString kStartHid = QStringLiteral("00a55a07520301ff");
const QString kStopHid = QStringLiteral("00a55a07520300ff");
const QString kStartBle = QStringLiteral("9da55a070301ff");
const QString kStopBle = QStringLiteral("9da55a070300ff");

} // namespace

// Packets go straight into analysisData(), which stores, decodes and announces before it returns.
// The cases can therefore check chunks, notices and files right after a call, without waiting for
// the event loop.
class TstVoiceRecording : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void segments_data();
    void segments();
    void withoutSegmentModeNothingIsAnnounced_data();
    void withoutSegmentModeNothingIsAnnounced();
    void segmentModeIsSetForEachRecording();
    void startRecordEmptiesTheFiles();
    void badPackets_data();
    void badPackets();
    void recordFile_data();
    void recordFile();
    void twoRecordingsLeaveOnlyTheSecond();
    void recordFileRemovedAtShutdown();
    void filesThatCannotBeWritten_data();
    void filesThatCannotBeWritten();
};

void TstVoiceRecording::initTestCase()
{
    // Every packet logs a few debug lines; they would drown the test's output.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // The version is the last part of the recording's file name, so the expected names below
    // depend on it.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.53"));
    QVERIFY(sampleFrames().size() >= MouseSimulator::kFrameSize * 100);
}

void TstVoiceRecording::segments_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("linkModel");
    QTest::addColumn<int>("units"); // 0: 64-byte receiver reports
    QTest::addColumn<int>("packets");
    QTest::addColumn<int>("cutAt"); // packet whose arrival announces segment 0; 0: none
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<int>("lastBytes");

    // Each receiver packet gives 240 bytes and a segment holds 192000, or 800 packets. Packet 801
    // no longer fits: it closes segment 0 and is alone in segment 1 with 240 bytes.
    QTest::newRow("801 receiver packets") << "hid" << 4 << 0 << 801 << 801 << 1 << 240;
    // Exactly full is not yet over: 800 * 240 = 192000 bytes stay in segment 0, which is announced
    // only by the stop, as the last one.
    QTest::newRow("800 receiver packets") << "hid" << 4 << 0 << 800 << 0 << 0 << 192000;
    QTest::newRow("100 receiver packets") << "hid" << 4 << 0 << 100 << 0 << 0 << 24000;
    // Four units give 960 bytes at once, so the segment is full after 200 packets and packet 201
    // leaves 960 bytes in segment 1.
    QTest::newRow("201 four-unit packets, channel 1") << "ble" << 2 << 4 << 201 << 201 << 1 << 960;
    QTest::newRow("200 four-unit packets, channel 2") << "ble" << 3 << 4 << 200 << 0 << 0 << 192000;
}

void TstVoiceRecording::segments()
{
    QFETCH(QString, link);
    QFETCH(int, linkModel);
    QFETCH(int, units);
    QFETCH(int, packets);
    QFETCH(int, cutAt);
    QFETCH(int, lastIndex);
    QFETCH(int, lastBytes);
    Rig rig;
    rig.link(link, linkModel);

    // The mode has to be on before startRecord(), which creates the first segment file at once,
    // ahead of any packet.
    rig.mouse->setWavSegmentMode(true);
    rig.mouse->startRecord();
    QCOMPARE(rig.sent(), QStringList{link == QLatin1String("hid") ? kStartHid : kStartBle});
    QVERIFY(QFile::exists(rig.segmentName(0)));
    QByteArray raw;
    for (int i = 0; i < packets; ++i) {
        // Starting at i * units keeps the frames consecutive across packets: with four units,
        // packet 2 holds frames 8 to 11.
        const QByteArray p = units ? blePacket(i * units, units) : receiverPacket(i);
        raw += p;
        rig.mouse->analysisData(p);
    }
    QCOMPARE(rig.chunks.size(), packets);
    // A units value of 0 stands for a receiver report, which carries one unit, so it counts as 1
    // here.
    const int chunkBytes = 240 * qMax(units, 1);
    for (const QByteArray& c : rig.chunks)
        QCOMPARE(c.size(), chunkBytes);

    // Segment 0 is announced by the packet that does not fit, ahead of that
    // packet's own PCM.
    if (cutAt) {
        QCOMPARE(rig.segments.size(), 1);
        QCOMPARE(rig.segments.at(0), qMakePair(rig.segmentName(0), 0));
        // With cutAt 801 the log had 800 chunks when the notice came. Emitting the chunk before
        // the notice would make it 801.
        QCOMPARE(rig.log.chunksBeforeSegment, QList<int>{cutAt - 1});
    } else {
        QVERIFY(rig.segments.isEmpty());
    }

    rig.mouse->stopRecord();
    QCOMPARE(rig.sent(), QStringList{link == QLatin1String("hid") ? kStopHid : kStopBle});
    QVERIFY(!rig.mouse->wavSegmentMode());
    // The last segment is told with -1 in place of its own number; listeners take its number from
    // the file name, if at all.
    QCOMPARE(rig.segments.last(), qMakePair(rig.segmentName(lastIndex), -1));
    QCOMPARE(rig.segments.size(), lastIndex + 1);

    // The files: the packets as received, their PCM, the PCM again in segments.
    const QByteArray pcm = rig.log.allPcm();
    QCOMPARE(pcm.size(), packets * chunkBytes);
    QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.bin"))), raw);
    QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.pcm"))), pcm);
    // `at` walks through the whole PCM, so a byte lost, repeated or swapped at a segment border
    // fails the comparison. Each file has its own header with its own length.
    int at = 0;
    for (int n = 0; n <= lastIndex; ++n) {
        const int bytes = n < lastIndex ? WavSegmenter::kSegmentBytes : lastBytes;
        QCOMPARE(TestEnv::readFile(rig.segmentName(n)), wavHeader(bytes) + pcm.mid(at, bytes));
        at += bytes;
    }
    QCOMPARE(at, pcm.size());
}

void TstVoiceRecording::withoutSegmentModeNothingIsAnnounced_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("receiver") << "hid" << QStringList{kStartHid, kStopHid};
    QTest::newRow("Bluetooth") << "ble" << QStringList{kStartBle, kStopBle};
}

void TstVoiceRecording::withoutSegmentModeNothingIsAnnounced()
{
    QFETCH(QString, link);
    QFETCH(QStringList, commands);
    Rig rig;
    // Link kind 4 is reported on both links, so the same receiver reports decode in both rows and
    // only the form of the commands differs.
    rig.link(link, 4);
    rig.mouse->startRecord();
    // One packet more than a segment holds, so a cut would show here if the mode were on.
    for (int i = 0; i < 801; ++i)
        rig.mouse->analysisData(receiverPacket(i));
    rig.mouse->stopRecord();
    QCOMPARE(rig.chunks.size(), 801);
    QVERIFY(rig.segments.isEmpty());
    QCOMPARE(rig.sent(), commands);
    // The folder is made in either mode; only its content depends on segment mode.
    QVERIFY(QFileInfo(rig.env.path(QStringLiteral("wavfileTmp"))).isDir());
    QVERIFY(QDir(rig.env.path(QStringLiteral("wavfileTmp"))).isEmpty());
    QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.pcm"))).size(), 801 * 240);
}

void TstVoiceRecording::segmentModeIsSetForEachRecording()
{
    Rig rig;
    rig.link(QStringLiteral("hid"), 4);
    rig.mouse->setWavSegmentMode(true);
    rig.mouse->startRecord();
    for (int i = 0; i < 10; ++i)
        rig.mouse->analysisData(receiverPacket(i));
    rig.mouse->stopRecord();
    // Ten packets are 2400 bytes, far from a cut, so the single notice is the one from
    // stopRecord().
    QCOMPARE(rig.segments.size(), 1);

    // stopRecord() switched the mode off, so this recording writes no segments and the count below
    // stays at 1.
    rig.mouse->startRecord(); // segment mode not set again
    for (int i = 0; i < 10; ++i)
        rig.mouse->analysisData(receiverPacket(i));
    rig.mouse->stopRecord();
    QCOMPARE(rig.segments.size(), 1);
    // The first recording's segment went with the folder's content.
    QVERIFY(QDir(rig.env.path(QStringLiteral("wavfileTmp"))).isEmpty());
}

void TstVoiceRecording::startRecordEmptiesTheFiles()
{
    Rig rig;
    rig.link(QStringLiteral("ble"), 2);
    QVERIFY(TestEnv::writeFile(rig.env.path(QStringLiteral("sound.bin")), "earlier packets"));
    QVERIFY(TestEnv::writeFile(rig.env.path(QStringLiteral("sound.pcm")), "earlier pcm"));
    // A folder within the segment folder checks that the clearing goes deeper than plain files.
    QVERIFY(QDir().mkpath(rig.env.path(QStringLiteral("wavfileTmp/sub"))));
    QVERIFY(TestEnv::writeFile(rig.segmentName(7), "earlier segment"));
    rig.mouse->getInfo(); // arms the reply time-out
    QVERIFY(rig.mouse->replyTimer().isActive());

    rig.mouse->startRecord();
    QVERIFY(!rig.mouse->replyTimer().isActive());
    // The old files are gone, not just cut to zero length; the first packet creates them again.
    QVERIFY(!QFile::exists(rig.env.path(QStringLiteral("sound.bin"))));
    QVERIFY(!QFile::exists(rig.env.path(QStringLiteral("sound.pcm"))));
    QVERIFY(QDir(rig.env.path(QStringLiteral("wavfileTmp"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

    // The Bluetooth parser also takes a 64-byte report: it holds one whole unit of 61 bytes, and
    // the 3 bytes left over are too few for another.
    rig.mouse->analysisData(receiverPacket(0));
    QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.bin"))), receiverPacket(0));
    QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.pcm"))).size(), 240);
}

void TstVoiceRecording::badPackets_data()
{
    QTest::addColumn<int>("linkModel");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<int>("goodBytes"); // what a sound unit yields with this link kind
    QTest::addColumn<int>("badBytes");

    QByteArray badSync = unit(1);
    // Byte 3 is where the SBC frame starts, after the unit's own 3 bytes, and so holds the sync
    // byte.
    badSync[3] = char(0x9D);
    QByteArray badCrc = unit(1);
    // Byte 6 is the frame's fourth byte, the CRC. XOR with a non-zero value changes it whatever it
    // was.
    badCrc[6] = char(badCrc[6] ^ 0x5A);

    // With link kinds 5 and 0 even sound units yield nothing, hence 0 for the good packets too.
    QTest::newRow("lost link") << 5 << receiverPacket(1) << 0 << 0;
    QTest::newRow("no link kind yet") << 0 << receiverPacket(1) << 0 << 0;
    QTest::newRow("receiver: 6 bytes") << 4 << hex("9d0108ad0000") << 240 << 0;
    // One byte short of a unit.
    QTest::newRow("receiver: 60 bytes") << 4 << unit(1).left(60) << 240 << 0;
    // The receiver path takes kind 0x01 only, though the same unit would decode within a Bluetooth
    // packet.
    QTest::newRow("receiver: Bluetooth channel 2 unit") << 4 << unit(1, 0x02) << 240 << 0;
    QTest::newRow("receiver: wrong frame sync") << 4 << badSync << 240 << 0;
    QTest::newRow("receiver: wrong CRC decodes") << 4 << badCrc << 240 << 240;
    QTest::newRow("Bluetooth: 6 bytes") << 2 << hex("9d0208ad0000") << 240 << 0;
    // A unit of unknown kind or cut short ends the reading, and what was decoded before it is
    // kept: one unit, 240 bytes.
    QTest::newRow("Bluetooth: second unit of channel 5") << 2 << unit(1) + unit(2, 0x05) << 240 << 240;
    QTest::newRow("Bluetooth: second unit cut short") << 3 << unit(1) + unit(2).left(30) << 240 << 240;
    // Unlike the two rows above, a whole unit that fails in the decoder costs the entire packet,
    // its good first unit included.
    QTest::newRow("Bluetooth: second unit does not decode") << 2 << unit(1) + badSync << 240 << 0;
    QTest::newRow("Bluetooth: four units") << 3 << blePacket(1, 4) << 240 << 960;
    // Five units are 305 bytes, yet the result is the same 4 * 240 = 960 as for four.
    QTest::newRow("Bluetooth: a fifth unit is not read") << 2 << blePacket(1, 5) << 240 << 960;
}

void TstVoiceRecording::badPackets()
{
    QFETCH(int, linkModel);
    QFETCH(QByteArray, packet);
    QFETCH(int, goodBytes);
    QFETCH(int, badBytes);
    Rig rig;
    // The Bluetooth rows run over the receiver link as well: the parser chooses by the reported
    // link kind, not by the connection in use.
    rig.link(QStringLiteral("hid"), linkModel);
    rig.mouse->setWavSegmentMode(true);
    rig.mouse->startRecord();

    // The bad packet sits between two good ones, so the third chunk shows that decoding goes on
    // after it.
    const QList<QByteArray> packets{unit(0), packet, unit(10)};
    for (const QByteArray& p : packets) {
        rig.mouse->analysisData(p);
        // A packet that yields no PCM still counts as audio and keeps the end timer running.
        QVERIFY(rig.mouse->audioEndTimer().isActive());
        QVERIFY(rig.mouse->audioSeen());
    }
    // There is one chunk per packet, and an unusable packet hands on an empty one.
    QCOMPARE(rig.chunks.size(), 3);
    QCOMPARE(rig.chunks.at(0).size(), goodBytes);
    QCOMPARE(rig.chunks.at(1).size(), badBytes);
    QCOMPARE(rig.chunks.at(2).size(), goodBytes);

    // Nothing recorded is lost: every packet is kept, and the PCM of the good
    // ones stays where it was.
    QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.bin"))), packets[0] + packets[1] + packets[2]);
    const QByteArray pcm = TestEnv::readFile(rig.env.path(QStringLiteral("sound.pcm")));
    QCOMPARE(pcm, rig.log.allPcm());
    QVERIFY(pcm.startsWith(rig.chunks.at(0)));
    rig.mouse->stopRecord();
    // Where nothing decoded, the segment is still written, as a header with a data length of 0.
    QCOMPARE(TestEnv::readFile(rig.segmentName(0)), wavHeader(pcm.size()) + pcm);
}

void TstVoiceRecording::recordFile_data()
{
    QTest::addColumn<int>("linkModel");
    QTest::addColumn<QByteArray>("modelText");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pcmBytes");

    // The name is put together from time, model, link word and version. Three packets of 240 bytes
    // make the 720.
    QTest::newRow("receiver") << 4 << QByteArray("TBWQX41") << "record2026_03_04_05_06_07_QX41_Hid_5.0.53.wav" << 720;
    QTest::newRow("Bluetooth channel 1") << 2 << QByteArray("TBWQX41") << "record2026_03_04_05_06_07_QX41_Ble1_5.0.53.wav" << 720;
    // The prefix before the model may be two letters or three, and the rest is put in upper case:
    // "LWqx42" becomes "QX42".
    QTest::newRow("Bluetooth channel 2") << 3 << QByteArray("LWqx42") << "record2026_03_04_05_06_07_QX42_Ble2_5.0.53.wav" << 720;
    // The empty link word leaves two underscores in a row. Nothing decodes without a link kind, so
    // the file is a header alone, but it is written.
    QTest::newRow("no link kind: no link word") << 0 << QByteArray("TBWQX41") << "record2026_03_04_05_06_07_QX41__5.0.53.wav" << 0;
    // The model comes from the mouse: it never leads out of the folder.
    QTest::newRow("model with a path") << 4 << QByteArray("TBW../x/y") << "record2026_03_04_05_06_07_..-X-Y_Hid_5.0.53.wav" << 720;
    // Each character outside the permitted set becomes one hyphen. The accented letter is two
    // bytes in UTF-8 but one character, so "qx 4é" gives "QX-4-".
    QTest::newRow("model with a space and an accent") << 4 << QByteArray("JTqx 4\xc3\xa9") << "record2026_03_04_05_06_07_QX-4-_Hid_5.0.53.wav" << 720;
}

void TstVoiceRecording::recordFile()
{
    QFETCH(int, linkModel);
    QFETCH(QByteArray, modelText);
    QFETCH(QString, name);
    QFETCH(int, pcmBytes);
    Rig rig;
    // A fixed clock makes the time in the file name predictable.
    rig.mouse->setRecordClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    rig.link(QStringLiteral("hid"), linkModel, modelText);
    QSignalSpy ended(rig.mouse.data(), &MouseDevice::audioStreamEnded);
    rig.mouse->startRecord();
    for (int i = 0; i < 3; ++i)
        rig.mouse->analysisData(receiverPacket(i));
    rig.mouse->stopRecord();
    QVERIFY(rig.mouse->lastRecordFile().isEmpty()); // written on the reply, not before

    // Any battery reply after audio closes the stream; this is the step that turns "sound.pcm"
    // into the recording's WAV file.
    rig.mouse->analysisData(MouseSimulator::batteryFrame(50));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(rig.mouse->lastRecordFile(), rig.env.path(name));
    QCOMPARE(recordFiles(rig.env), QStringList{name});
    const QByteArray pcm = TestEnv::readFile(rig.env.path(QStringLiteral("sound.pcm")));
    QCOMPARE(pcm.size(), pcmBytes);
    QCOMPARE(TestEnv::readFile(rig.env.path(name)), wavHeader(pcmBytes) + pcm);

    // A reply without audio before it writes nothing new.
    rig.mouse->analysisData(MouseSimulator::batteryFrame(49));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(recordFiles(rig.env), QStringList{name});
}

void TstVoiceRecording::twoRecordingsLeaveOnlyTheSecond()
{
    Rig rig;
    QDateTime clock(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Captured by reference, so the step forward at the end of each round reaches the mouse.
    rig.mouse->setRecordClock([&clock] { return clock; });
    rig.link(QStringLiteral("hid"), 4);
    for (int round = 0; round < 2; ++round) {
        rig.mouse->startRecord();
        // Five packets, then six: the differing length shows below which recording the remaining
        // file holds.
        for (int i = 0; i < 5 + round; ++i)
            rig.mouse->analysisData(receiverPacket(i));
        rig.mouse->stopRecord();
        rig.mouse->analysisData(MouseSimulator::batteryFrame(50));
        // 61 seconds change both minute and second, from 05_06_07 to 05_07_08, so the two rounds
        // can't share a file name.
        clock = clock.addSecs(61);
    }
    const QString second = QStringLiteral("record2026_03_04_05_07_08_QX41_Hid_5.0.53.wav");
    QCOMPARE(recordFiles(rig.env), QStringList{second});
    QCOMPARE(rig.mouse->lastRecordFile(), rig.env.path(second));
    // 44 bytes of header and 6 * 240 of PCM, 1484 in all.
    QCOMPARE(TestEnv::readFile(rig.env.path(second)).size(), 44 + 6 * 240);
}

void TstVoiceRecording::recordFileRemovedAtShutdown()
{
    Rig rig;
    rig.link(QStringLiteral("hid"), 4);
    // Makes one complete recording and returns its path; without the battery reply there would be
    // no file to return.
    auto record = [&rig] {
        rig.mouse->startRecord();
        rig.mouse->analysisData(receiverPacket(0));
        rig.mouse->stopRecord();
        rig.mouse->analysisData(MouseSimulator::batteryFrame(50));
        return rig.mouse->lastRecordFile();
    };
    const QString first = record();
    QVERIFY(QFile::exists(first));
    // Deletes the file and forgets its path, so a later call has nothing stale to act on.
    rig.mouse->discardLastRecording();
    QVERIFY(!QFile::exists(first));
    QVERIFY(rig.mouse->lastRecordFile().isEmpty());

    const QString second = record();
    QVERIFY(QFile::exists(second));
    // The file goes when the mouse is destroyed, so this has to release the last shared pointer to
    // it.
    rig.mouse.reset();
    QVERIFY(!QFile::exists(second));
    QVERIFY(recordFiles(rig.env).isEmpty());
}

void TstVoiceRecording::filesThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("blocked"); // a folder (or a file for the segment folder) in its place
    QTest::addColumn<bool>("segments");
    QTest::addColumn<bool>("recordFile");
    QTest::newRow("sound.bin") << "sound.bin" << true << true;
    // The segments are fed from the decoded chunks and don't need "sound.pcm"; the recording's WAV
    // file does and is lost with it.
    QTest::newRow("sound.pcm") << "sound.pcm" << true << false;
    QTest::newRow("segment folder") << "wavfileTmp" << false << true;
}

void TstVoiceRecording::filesThatCannotBeWritten()
{
    QFETCH(QString, blocked);
    QFETCH(bool, segments);
    QFETCH(bool, recordFile);
    Rig rig;
    rig.link(QStringLiteral("hid"), 4);
    const QString path = rig.env.path(blocked);
    // The segment folder is blocked by a plain file, the two sound files by a folder. The folder
    // gets an entry of its own, because an empty one could simply be removed.
    if (blocked == QLatin1String("wavfileTmp"))
        QVERIFY(TestEnv::writeFile(path, "in the way"));
    else
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));

    // Declared after the rig and so destroyed before it: messages from taking down the rig are
    // printed as usual again.
    LogCapture log;
    // The list still holds the lines of earlier rows, which would spoil the exact counts below.
    LogCapture::clear();
    rig.mouse->setWavSegmentMode(true);
    rig.mouse->startRecord();
    QByteArray raw;
    for (int i = 0; i < 801; ++i) {
        raw += receiverPacket(i);
        rig.mouse->analysisData(receiverPacket(i));
    }
    rig.mouse->stopRecord();
    rig.mouse->analysisData(MouseSimulator::batteryFrame(50));

    // The speech engine gets every chunk whatever the files do.
    QCOMPARE(rig.chunks.size(), 801);
    for (const QByteArray& c : rig.chunks)
        QCOMPARE(c.size(), 240);
    if (blocked != QLatin1String("sound.bin"))
        QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.bin"))), raw);
    if (blocked != QLatin1String("sound.pcm"))
        QCOMPARE(TestEnv::readFile(rig.env.path(QStringLiteral("sound.pcm"))), rig.log.allPcm());
    if (blocked == QLatin1String("wavfileTmp")) {
        // A failed segment file is reported once and not tried again for each of the 801 packets.
        QCOMPARE(LogCapture::count(QtCriticalMsg, QStringLiteral("open file failed, reopen")), 1);
        QCOMPARE(TestEnv::readFile(path), QByteArray("in the way"));
    } else {
        // The sound files are opened anew for each packet, so a blocked one gives a warning per
        // packet, 801 in all.
        QCOMPARE(LogCapture::count(QtWarningMsg, QStringLiteral("open failed")), 801);
        // What stood in the way is left alone: neither the clearing at the start nor the writing
        // removes it.
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
    }

    if (segments) {
        // 801 packets fill segment 0 and open segment 1, just as when no file is blocked.
        const QList<QPair<QString, int>> expected{{rig.segmentName(0), 0}, {rig.segmentName(1), -1}};
        QCOMPARE(rig.segments, expected);
    } else {
        // No segment file at all, but the end of the recording is told.
        const QList<QPair<QString, int>> expected{{rig.segmentName(0), -1}};
        QCOMPARE(rig.segments, expected);
    }
    // Exactly one file or none, and lastRecordFile() agrees: it stays empty when the writing
    // failed and never names a missing file.
    QCOMPARE(recordFiles(rig.env).size(), recordFile ? 1 : 0);
    QCOMPARE(rig.mouse->lastRecordFile().isEmpty(), !recordFile);
}

QTEST_GUILESS_MAIN(TstVoiceRecording)
#include "tst_voicerecording.moc"
