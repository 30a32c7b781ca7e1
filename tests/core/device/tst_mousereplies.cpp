/*
 * Feeds single packets straight into MouseDevice::analysisData() and checks the state, signals and
 * timers that result, without any link. Replies update the device and are announced through
 * onInfoData, audio packets go out through audioPacketReceived, and other packets are dropped,
 * though even those stop the reply timer. The order of packets matters: a serial or model frame is
 * read in the light of what came before, and the first real reply after audio ends the recording.
 * Each test function row has its own TestEnv and its own mouse, so nothing carries over.
 */
#include "core/device/mousedevice.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QtTest>

#include <memory>

namespace {

// Used for frames written out byte by byte, which are mostly short and unpadded so that a cut or a
// wrong byte can be placed exactly.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The reply frames as the mouse sends them (padded to a 64-byte report).
QByteArray info14(const char* serial, quint8 link) { return MouseSimulator::infoFrame(hex(serial), link); }
QByteArray voltage(int v) { return MouseSimulator::voltageFrame(v); }
// On the wire the text is followed by the major byte, the minor byte and a closing ff.
QByteArray model(const QByteArray& text, quint8 major, quint8 minor)
{
    return MouseSimulator::modelFrame(text, major, minor);
}
QByteArray battery(quint8 percent) { return MouseSimulator::batteryFrame(percent); }

} // namespace

class TstMouseReplies : public QObject {
    Q_OBJECT
private slots:
    // Audio packets write the recording files: each case has its own folder.
    void init() { m_env = std::make_unique<TestEnv>(); }
    // Destroys the environment after each row, also when a comparison in it has failed.
    void cleanup() { m_env.reset(); }
    void frames_data();
    void frames();
    void everyPacketStopsTheReplyTimer();
    void replyAfterAudioEndsTheRecording();
    void audioEndAsksForTheBattery();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TstMouseReplies::frames_data()
{
    // Frames fed in first to give the mouse a past; their signals are not counted.
    QTest::addColumn<QList<QByteArray>>("before");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("battery");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("modelText");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("linkModel");
    QTest::addColumn<int>("infoSignals");
    QTest::addColumn<int>("snSignals");
    QTest::addColumn<int>("pollMs"); // -1: the battery poll timer is not running
    QTest::addColumn<int>("audioPackets");

    const QList<QByteArray> none;
    const QString unk = QStringLiteral("unknown");
    // Leaves the serial a1b2c3d4e5f6, link kind 4, model QX41 and firmware 2.3, so a row can show
    // what a later frame keeps.
    const QList<QByteArray> known{info14("a1b2c3d4e5f6", 4), model("TBWQX41", 2, 3)};
    // Leaves model QX41, text JTQX41 and firmware 1.5, with no serial.
    const QList<QByteArray> jt{model("JTQX41", 1, 5)};

    // Ignored packets: nothing changes, nothing is signalled.
    QTest::newRow("4 bytes") << none << hex("a55a0954") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 0;
    QTest::newRow("empty") << none << QByteArray() << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 0;
    // Bytes 0, 1 and 3 have to be a5, 5a and 54. Byte 2 differs between frames and is not part of
    // that test.
    QTest::newRow("bad second magic") << none << hex("a55b06540201") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 0;
    QTest::newRow("bad fourth magic") << none << hex("a55a06550201") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 0;
    QTest::newRow("other first byte") << none << hex("0102030405") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 0;
    QTest::newRow("9d but not audio") << none << hex("9d03c8ad00") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 0;

    // Audio packets go to the audio side only.
    QTest::newRow("audio unit 1") << none << hex("9d0108ad0000") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 1;
    QTest::newRow("audio unit 2") << none << hex("9d0238ad0000") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 0 << 0 << -1 << 1;

    QTest::newRow("wheel") << none << hex("a55a06540201") << unk << 0 << 1 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;
    // The frame ends at its kind byte, so the value is left alone, yet onInfoData is still
    // emitted. The signal means that a reply came, not that something changed.
    QTest::newRow("wheel cut short") << none << hex("a55a065402") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;
    // Low byte first: 40 06 is 0x0640, or 1600.
    QTest::newRow("dpi") << none << hex("a55a0754044006") << unk << 1600 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;
    // Half a value is not used; taking the 40 alone would give 64.
    QTest::newRow("dpi cut inside") << none << hex("a55a07540440") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;

    // The six bytes after the kind are the serial, and the ff among them is ordinary data here,
    // not an end mark. With no model known yet, the reply also sets QX41 and A1.0.
    QTest::newRow("serial 0x0C") << none << hex("a55a0c540601020a0bff00")
                                 << "01020a0bff00" << 0 << 0 << 0 << "QX41" << "" << "A1.0" << 0 << 1 << 1 << -1 << 0;
    QTest::newRow("serial and link 0x14") << none << info14("010203040506", 4)
                                          << "010203040506" << 0 << 0 << 0 << "QX41" << "" << "A1.0" << 4 << 1 << 1 << -1 << 0;
    // Index 18 holds the link byte and is just cut off: the serial is still taken and the link
    // kind stays 0.
    QTest::newRow("0x14 cut before the link byte") << none << info14("010203040506", 4).left(18)
                                                   << "010203040506" << 0 << 0 << 0 << "QX41" << "" << "A1.0" << 0 << 1 << 1 << -1 << 0;
    // Three of the six serial bytes are there, so none is used and onSnChange is not emitted.
    QTest::newRow("0x14 cut inside the serial") << none << hex("a55a145406010203")
                                                << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;
    // The model and its text survive, but the firmware falls from the 1.5 of the earlier frame
    // back to A1.0.
    QTest::newRow("serial keeps a known model") << jt << hex("a55a0c540601020a0bff00")
                                                << "01020a0bff00" << 0 << 0 << 0 << "QX41" << "JTQX41" << "A1.0" << 0 << 1 << 1 << -1 << 0;
    // The default QX41 only fills in for a missing model; here ABC is already set and stays.
    QTest::newRow("serial keeps an odd model") << QList<QByteArray>{model("JTabc", 1, 0)} << hex("a55a0c540601020a0bff00")
                                               << "01020a0bff00" << 0 << 0 << 0 << "ABC" << "JTabc" << "A1.0" << 0 << 1 << 1 << -1 << 0;
    // Kind 6 carries a serial only when byte 2 is 0c or 14. With 10 it counts as a reply, but its
    // content is passed over.
    QTest::newRow("kind 6 other length") << none << hex("a55a10540601020304050607")
                                         << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;

    // The percentages fit the voltage minus 320, held between 0 and 100: 370 gives 50, 300 gives 0
    // and 500 gives 100. Each complete reading also starts the poll timer at 3000 ms.
    QTest::newRow("voltage 300") << none << voltage(300) << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << 3000 << 0;
    QTest::newRow("voltage 320") << none << voltage(320) << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << 3000 << 0;
    QTest::newRow("voltage 370") << none << voltage(370) << unk << 0 << 0 << 50 << unk << "" << unk << 0 << 1 << 0 << 3000 << 0;
    QTest::newRow("voltage 420") << none << voltage(420) << unk << 0 << 0 << 100 << unk << "" << unk << 0 << 1 << 0 << 3000 << 0;
    QTest::newRow("voltage 500") << none << voltage(500) << unk << 0 << 0 << 100 << unk << "" << unk << 0 << 1 << 0 << 3000 << 0;
    // Six bytes hold only half of the voltage, so neither the battery nor the poll timer is
    // touched.
    QTest::newRow("voltage cut inside") << none << voltage(370).left(6) << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;

    // Version 1.0 behind a TBW text is reported as A1.0, the value that getBattery() treats as old
    // firmware; the same version behind JT stays 1.0.
    QTest::newRow("model TBW 1.0") << none << model("TBWQX41", 1, 0)
                                   << unk << 0 << 0 << 0 << "QX41" << "TBWQX41" << "A1.0" << 0 << 1 << 1 << -1 << 0;
    QTest::newRow("model TBW 2.3") << none << model("TBWQX41", 2, 3)
                                   << unk << 0 << 0 << 0 << "QX41" << "TBWQX41" << "2.3" << 0 << 1 << 1 << -1 << 0;
    QTest::newRow("model JT 1.0 is not old") << none << model("JTQX41", 1, 0)
                                             << unk << 0 << 0 << 0 << "QX41" << "JTQX41" << "1.0" << 0 << 1 << 1 << -1 << 0;
    // The part after the prefix is upper-cased for the model, while modelText keeps the text as
    // received.
    QTest::newRow("model LW") << none << model("LWqx42", 3, 12)
                              << unk << 0 << 0 << 0 << "QX42" << "LWqx42" << "3.12" << 0 << 1 << 1 << -1 << 0;
    // LW is recognised even inside the text, but the two characters are cut from the front:
    // xxLWTBW becomes LWTBW. Cutting three for TBW would leave WTBW.
    QTest::newRow("LW wins over TBW") << none << model("xxLWTBW", 1, 1)
                                      << unk << 0 << 0 << 0 << "LWTBW" << "xxLWTBW" << "1.1" << 0 << 1 << 1 << -1 << 0;
    // Without a known prefix the text does not become the model. The model held so far is
    // upper-cased instead, which turns "unknown" into "UNKNOWN"; text and version are still
    // stored.
    QTest::newRow("no prefix upper-cases the old model") << none << model("abc", 1, 2)
                                                         << unk << 0 << 0 << 0 << "UNKNOWN" << "abc" << "1.2" << 0 << 1 << 1 << -1 << 0;
    QTest::newRow("no prefix keeps a known model") << known << model("abc", 4, 0)
                                                   << "a1b2c3d4e5f6" << 0 << 0 << 0 << "QX41" << "abc" << "4.0" << 4 << 1 << 1 << -1 << 0;
    // The bytes c3 a9 are one letter, so the text has to be decoded before it is upper-cased.
    QTest::newRow("UTF-8 text") << none << model(QByteArray("JT\xc3\xa9x"), 1, 0)
                                << unk << 0 << 0 << 0 << QString::fromUtf8("\xc3\x89X") << QString::fromUtf8("JT\xc3\xa9x")
                                << "1.0" << 0 << 1 << 1 << -1 << 0;
    // Without the closing ff the frame is dropped entirely, and unlike other cut replies it does
    // not even emit onInfoData.
    QTest::newRow("model without terminator") << known << hex("a55a10540b5442575158343102")
                                              << "a1b2c3d4e5f6" << 0 << 0 << 0 << "QX41" << "TBWQX41" << "2.3" << 4 << 0 << 0 << -1 << 0;
    // The first ff is at index 2, inside the header. That rules the frame out although another ff
    // closes the text.
    QTest::newRow("terminator in the header") << known << hex("a55aff540b54425702ff")
                                              << "a1b2c3d4e5f6" << 0 << 0 << 0 << "QX41" << "TBWQX41" << "2.3" << 4 << 0 << 0 << -1 << 0;
    // Five header bytes, 60 letters and two version bytes put the ff at index 67, beyond the 64
    // bytes of a report.
    QTest::newRow("terminator past 64 bytes") << known << hex("a55a10540b").append(QByteArray(60, 'A')).append(char(1)).append(char(2)).append(char(0xFF))
                                              << "a1b2c3d4e5f6" << 0 << 0 << 0 << "QX41" << "TBWQX41" << "2.3" << 4 << 0 << 0 << -1 << 0;
    // An empty text clears modelText, but model and firmware stay and onSnChange is not emitted.
    QTest::newRow("terminator right after the kind") << known << hex("a55a10540bff")
                                                     << "a1b2c3d4e5f6" << 0 << 0 << 0 << "QX41" << "" << "2.3" << 4 << 1 << 0 << -1 << 0;
    // At least one character has to precede the version bytes; here 1 and 2 are not taken as a
    // version and 2.3 stays.
    QTest::newRow("version bytes only") << known << hex("a55a10540b0102ff")
                                        << "a1b2c3d4e5f6" << 0 << 0 << 0 << "QX41" << "" << "2.3" << 4 << 1 << 0 << -1 << 0;

    QTest::newRow("battery") << none << battery(77) << unk << 0 << 0 << 77 << unk << "" << unk << 0 << 1 << 0 << 5000 << 0;
    // The poll interval depends on the model text: 190000 ms for JTQX41 against 5000 ms in the row
    // above.
    QTest::newRow("battery JTQX41 polls slowly") << jt << battery(60) << unk << 0 << 0 << 60 << "QX41" << "JTQX41" << "1.5" << 0 << 1 << 0 << 190000 << 0;
    QTest::newRow("battery cut short") << none << battery(60).left(5) << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;
    // A kind the parser does not know still counts as a reply and is announced, with no value
    // changed.
    QTest::newRow("other kind") << none << hex("a55a06540901") << unk << 0 << 0 << 0 << unk << "" << unk << 0 << 1 << 0 << -1 << 0;
}

void TstMouseReplies::frames()
{
    QFETCH(QList<QByteArray>, before);
    QFETCH(QByteArray, frame);
    QFETCH(QString, sn);
    QFETCH(int, dpi);
    QFETCH(int, wheel);
    QFETCH(int, battery);
    QFETCH(QString, model);
    QFETCH(QString, modelText);
    QFETCH(QString, firmware);
    QFETCH(int, linkModel);
    QFETCH(int, infoSignals);
    QFETCH(int, snSignals);
    QFETCH(int, pollMs);
    QFETCH(int, audioPackets);

    MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, {});
    for (const QByteArray& f : before)
        mouse.analysisData(f);
    // The spies are made after the earlier frames went in, so they count only the signals of the
    // frame under test.
    QSignalSpy info(&mouse, &MouseDevice::onInfoData);
    QSignalSpy serial(&mouse, &MouseDevice::onSnChange);
    QSignalSpy audio(&mouse, &MouseDevice::audioPacketReceived);

    mouse.analysisData(frame);

    QCOMPARE(mouse.sn(), sn);
    QCOMPARE(mouse.dpi(), dpi);
    QCOMPARE(mouse.wheelSwitch(), wheel);
    QCOMPARE(mouse.battery(), battery);
    QCOMPARE(mouse.model(), model);
    QCOMPARE(mouse.modelText(), modelText);
    QCOMPARE(mouse.firmware(), firmware);
    QCOMPARE(mouse.linkModel(), linkModel);
    QCOMPARE(info.count(), infoSignals);
    QCOMPARE(serial.count(), snSignals);
    // at(0) needs an entry, hence the guard. A model frame emits onSnChange too, so the serial it
    // carries may still be "unknown".
    if (snSignals)
        QCOMPARE(serial.at(0).at(0).toString(), sn);
    // Folds the timer's state and interval into one number, so that one column can cover both.
    QCOMPARE(mouse.pollTimer().isActive() ? mouse.pollTimer().interval() : -1, pollMs);
    QCOMPARE(audio.count(), audioPackets);
    if (audioPackets)
        QCOMPARE(audio.at(0).at(0).toByteArray(), frame);
    QCOMPARE(mouse.audioSeen(), audioPackets > 0);
}

void TstMouseReplies::everyPacketStopsTheReplyTimer()
{
    MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, {});
    // One packet for each way through the parser: too short, cut before the kind, wrong header,
    // real reply and audio.
    const QList<QByteArray> packets{hex("01"), hex("a55a0954"), hex("ffffffffff"), battery(10), hex("9d0108ad00")};
    for (const QByteArray& p : packets) {
        mouse.setConnectType(BleConnected); // no link object: arms the timer, sends nothing
        // Starts the timer afresh in each round, as the packet before has stopped it.
        mouse.getInfo();
        QVERIFY(mouse.replyTimer().isActive());
        mouse.analysisData(p);
        // The loop has no row names, so the packet's bytes are given as the failure message.
        QVERIFY2(!mouse.replyTimer().isActive(), p.toHex().constData());
    }
}

void TstMouseReplies::replyAfterAudioEndsTheRecording()
{
    MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, {});
    QSignalSpy ended(&mouse, &MouseDevice::audioStreamEnded);
    QSignalSpy info(&mouse, &MouseDevice::onInfoData);
    mouse.analysisData(battery(50));
    QCOMPARE(ended.count(), 0); // no audio before it
    for (int i = 0; i < 3; ++i)
        mouse.analysisData(hex("9d0108ad0000"));
    QVERIFY(mouse.audioSeen());
    QVERIFY(mouse.audioEndTimer().isActive());
    // A dropped packet neither ends the recording nor clears audioSeen, so noise between audio
    // packets does no harm.
    mouse.analysisData(hex("a55a0954")); // too short: not a reply
    QCOMPARE(ended.count(), 0);
    mouse.analysisData(battery(49));
    // Three audio packets lead to one end signal, given at the first reply after them.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!mouse.audioSeen());
    // The battery replies of 50 and 49; the audio packets and the short one add nothing.
    QCOMPARE(info.count(), 2);
    mouse.analysisData(battery(48));
    // The reply before this one has cleared audioSeen, so there is no recording left to end.
    QCOMPARE(ended.count(), 1);
}

void TstMouseReplies::audioEndAsksForTheBattery()
{
    MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, {});
    // The battery request needs a known serial; without one it falls back to an information
    // request with its 5000 ms timeout.
    mouse.analysisData(info14("a1b2c3d4e5f6", 2));
    mouse.analysisData(model("TBWQX41", 2, 3));
    mouse.setConnectType(BleConnected);
    mouse.analysisData(hex("9d0108ad0000"));
    QVERIFY(mouse.audioEndTimer().isActive());
    // Shows that the timer seen running below was started by the end of the audio and not by
    // something before it.
    QVERIFY(!mouse.replyTimer().isActive());
    // The one-second end-of-speech timer, for real.
    QTRY_VERIFY_WITH_TIMEOUT(mouse.replyTimer().isActive(), 5000);
    // 2000 marks the battery request; 5000 would mean the fallback for an unknown serial.
    QCOMPARE(mouse.replyTimer().interval(), 2000);
}

// The core application's event loop lets the end-of-speech timer fire in the last test.
QTEST_GUILESS_MAIN(TstMouseReplies)
#include "tst_mousereplies.moc"
