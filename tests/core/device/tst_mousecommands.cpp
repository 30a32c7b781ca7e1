/*
 * Checks the exact bytes that go to the mouse over the receiver and over Bluetooth, first from the
 * MouseCommands builders alone and then through MouseDevice requests. The rig joins one mouse to a
 * fake receiver and a fake Bluetooth link; a test picks a link, makes a request and reads sent(),
 * which returns what was written since it was last read. The Bluetooth link remembers the last
 * command type it sent, and a start locks out other commands until a stop is sent or the link
 * drops. Replies take the opposite way, from receive() or analysisData() into the mouse's parser.
 */
#include "core/device/connections/hidinterface.h"
#include "core/device/mousecommands.h"
#include "core/device/mousedevice.h"
#include "fakeblelink.h"
#include "fakehidapi.h"
#include "mouserig.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QtTest>

namespace {

// fromHex() skips characters that are not hex digits, so a typing error in a literal gives wrong
// or shorter bytes and no error.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// One mouse on both links with nothing answering.
using Rig = MouseRig;

} // namespace

class TstMouseCommands : public QObject {
    Q_OBJECT
private slots:
    void hidReports_data();
    void hidReports();
    void bleFrames_data();
    void bleFrames();
    void requestBytes_data();
    void requestBytes();
    void recordingLock_data();
    void recordingLock();
    void batteryBranches_data();
    void batteryBranches();
    void receiverLinkAsksForInfo();
    void bluetoothValuesReachTheParser();
    void recordCommandsNeedALink();
};

void TstMouseCommands::hidReports_data()
{
    // Expected reports begin with 00, the report id that hidapi wants in front of a write to a
    // device without numbered reports. It is not part of the command itself.
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("stop") << MouseCommands::hidCommand(0) << hex("00a55a07520300ff");
    QTest::newRow("start") << MouseCommands::hidCommand(1) << hex("00a55a07520301ff");
    // The filler 00 follows ff here but precedes it in the battery report, so the two cannot share
    // one way of padding.
    QTest::newRow("info") << MouseCommands::hidCommand(2) << hex("00a55a065201ff00");
    QTest::newRow("battery") << MouseCommands::hidCommand(3) << hex("009da55a050a00ff");
    // Type 4 asks for the battery over Bluetooth but is unknown here, where 3 does that. The
    // numbers are not interchangeable between the links, and an unknown one gives an empty array.
    QTest::newRow("unknown 4") << MouseCommands::hidCommand(4) << QByteArray();
    QTest::newRow("unknown -1") << MouseCommands::hidCommand(-1) << QByteArray();
    // The value goes low byte first: 1600 is 0x0640, sent as 40 06.
    QTest::newRow("dpi 1600") << MouseCommands::hidDpi(1600) << hex("00a55a0852044006ff");
    // Only the low 16 bits are sent: 0x12345 becomes 0x2345, that is 45 23.
    QTest::newRow("dpi 0x12345 keeps two bytes") << MouseCommands::hidDpi(0x12345) << hex("00a55a0852044523ff");
    QTest::newRow("wheel 1") << MouseCommands::hidWheel(1) << hex("00a55a07520201000000ff00");
    QTest::newRow("wheel 0x1ff low byte") << MouseCommands::hidWheel(0x1ff) << hex("00a55a075202ff000000ff00");
}

void TstMouseCommands::hidReports()
{
    QFETCH(QByteArray, report);
    QFETCH(QByteArray, expected);
    // Compared as hex text so that a failure prints readable bytes.
    QCOMPARE(report.toHex(), expected.toHex());
}

void TstMouseCommands::bleFrames_data()
{
    // Bluetooth frames start with 9d, have no report id in front, and leave out the 52 that most
    // receiver reports carry.
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("stop") << MouseCommands::bleCommand(0) << hex("9da55a070300ff");
    QTest::newRow("start") << MouseCommands::bleCommand(1) << hex("9da55a070301ff");
    QTest::newRow("info") << MouseCommands::bleCommand(2) << hex("9da55a0601ff");
    // Types 2 and 3 build the same frame, so code that needs to tell them apart must look at the
    // type and not at the bytes.
    QTest::newRow("info again") << MouseCommands::bleCommand(3) << hex("9da55a0601ff");
    QTest::newRow("battery") << MouseCommands::bleCommand(4) << hex("9da55a050aff");
    QTest::newRow("unknown") << MouseCommands::bleCommand(5) << QByteArray();
    QTest::newRow("dpi 1600") << MouseCommands::bleDpi(1600) << hex("9da55a08044006ff");
    // 10 is 0x0a and still takes two bytes, 0a 00.
    QTest::newRow("dpi 10 padded") << MouseCommands::bleDpi(10) << hex("9da55a08040a00ff");
    QTest::newRow("dpi 0xabcd lower case") << MouseCommands::bleDpi(0xabcd) << hex("9da55a0804cdabff");
    QTest::newRow("wheel on") << MouseCommands::bleWheel(1) << hex("9da55a070201000000ff");
    QTest::newRow("wheel off") << MouseCommands::bleWheel(0) << hex("9da55a070200000000ff");
    // Only 1 switches the wheel on here, while the receiver report passes the low byte of the
    // number through.
    QTest::newRow("wheel 2 is off") << MouseCommands::bleWheel(2) << hex("9da55a070200000000ff");
}

void TstMouseCommands::bleFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    QCOMPARE(frame.toHex(), expected.toHex());
    // toHex() writes lower case whatever the builder did, so the case of the text can be checked
    // only on bleDpiHex() itself. The check does not depend on the row and repeats with each.
    QCOMPARE(MouseCommands::bleDpiHex(0xabcd), QStringLiteral("9da55a0804cdabff"));
}

void TstMouseCommands::requestBytes_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("sent");
    // Receiver and Bluetooth rows make the same requests, so they show which builder the active
    // link selects. 2400 is 0x0960, hence 60 09 in both dpi frames.
    QTest::newRow("hid info") << "hid" << "info" << QStringList{"00a55a065201ff00"};
    QTest::newRow("hid dpi") << "hid" << "dpi 2400" << QStringList{"00a55a0852046009ff"};
    QTest::newRow("hid wheel") << "hid" << "wheel 1" << QStringList{"00a55a07520201000000ff00"};
    QTest::newRow("ble info") << "ble" << "info" << QStringList{"9da55a0601ff"};
    QTest::newRow("ble dpi") << "ble" << "dpi 2400" << QStringList{"9da55a08046009ff"};
    QTest::newRow("ble wheel on") << "ble" << "wheel 1" << QStringList{"9da55a070201000000ff"};
    QTest::newRow("ble wheel off") << "ble" << "wheel 0" << QStringList{"9da55a070200000000ff"};
    QTest::newRow("no link info") << "none" << "info" << QStringList{};
    QTest::newRow("no link dpi") << "none" << "dpi 2400" << QStringList{};
    QTest::newRow("no link wheel") << "none" << "wheel 1" << QStringList{};
}

void TstMouseCommands::requestBytes()
{
    QFETCH(QString, link);
    QFETCH(QString, request);
    QFETCH(QStringList, sent);
    Rig rig;
    QVERIFY(rig.link(link));
    // "info" is a single word; words[1] is read only in the branches whose request carries a
    // number.
    const QStringList words = request.split(' ');
    if (words[0] == QLatin1String("info"))
        rig.mouse->getInfo();
    else if (words[0] == QLatin1String("dpi"))
        rig.mouse->setDPI(words[1].toInt());
    else
        rig.mouse->setWBL(words[1].toInt());
    // Without a link the list is empty, yet the check below still expects the information request
    // to start the reply timer.
    QCOMPARE(rig.sent(), sent);
    // Only the information request waits for a reply.
    QCOMPARE(rig.mouse->replyTimer().isActive(), words[0] == QLatin1String("info"));
}

void TstMouseCommands::recordingLock_data()
{
    // Steps: a command type, "drop" (the link goes down and comes back) or
    // "unlinked" (the link is down for the next steps).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<int>("lastCmd");
    // lastCmd is the type of the last command that was really sent; blocked, unknown and unlinked
    // ones leave it as it was.
    QTest::newRow("info passes") << QStringList{"2"} << QStringList{"9da55a0601ff"} << 2;
    QTest::newRow("recording blocks info")
        << QStringList{"1", "2"} << QStringList{"9da55a070301ff"} << 1;
    // Battery, a second start and the other information type are refused alike; of the command
    // types in these rows only 0 passes the lock.
    QTest::newRow("recording blocks battery and start")
        << QStringList{"1", "4", "1", "3"} << QStringList{"9da55a070301ff"} << 1;
    QTest::newRow("stop unlocks")
        << QStringList{"1", "2", "0", "2"}
        << QStringList{"9da55a070301ff", "9da55a070300ff", "9da55a0601ff"} << 2;
    QTest::newRow("drop unlocks")
        << QStringList{"1", "drop", "2"} << QStringList{"9da55a070301ff", "9da55a0601ff"} << 2;
    // The start is refused while the link is down and not remembered, so 2 passes afterwards. The
    // final 0 shows that a stop is sent even with no recording running.
    QTest::newRow("not sent without a link, so not locked")
        << QStringList{"unlinked", "1", "linked", "2", "0"} << QStringList{"9da55a0601ff", "9da55a070300ff"} << 0;
    // 9 leaves the remembered start in place, and the stop after it still goes out.
    QTest::newRow("unknown type neither sent nor remembered")
        << QStringList{"1", "9", "0"} << QStringList{"9da55a070301ff", "9da55a070300ff"} << 0;
    // The dpi step sends 1024, which is 0x0400 and so 00 04. It neither waits for the stop nor
    // changes the remembered type.
    QTest::newRow("dpi ignores the lock")
        << QStringList{"1", "dpi"} << QStringList{"9da55a070301ff", "9da55a08040004ff"} << 1;
}

void TstMouseCommands::recordingLock()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, written);
    QFETCH(int, lastCmd);
    FakeBleLink link;
    // -1 means that nothing has been sent yet; 0 could not say so, as it is the stop command.
    QCOMPARE(link.lastCmd(), -1);
    for (const QString& step : steps) {
        if (step == QLatin1String("drop")) {
            // drop() is what releases the lock. Setting the flag afterwards brings the link back,
            // so that the next step can be sent.
            link.drop();
            link.linked = true;
        } else if (step == QLatin1String("unlinked")) {
            link.linked = false;
        } else if (step == QLatin1String("linked")) {
            link.linked = true;
        } else if (step == QLatin1String("dpi")) {
            link.bluetooth_setdpi(1024);
        } else {
            // toInt() gives 0 for text it cannot read, so a misspelt step would act as a stop
            // command.
            link.bluetoothc_sendcmd(step.toInt());
        }
    }
    QStringList got;
    for (const QByteArray& f : link.written)
        got << QString::fromLatin1(f.toHex());
    QCOMPARE(got, written);
    QCOMPARE(link.lastCmd(), lastCmd);
}

void TstMouseCommands::batteryBranches_data()
{
    QTest::addColumn<QString>("link");
    // In these rows 4 stands for the receiver, 2 and 3 for the Bluetooth channels and 5 for a lost
    // link.
    QTest::addColumn<int>("linkModel"); // 0: the mouse has not answered yet
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("timeout");
    const QString hidInfo = "00a55a065201ff00";
    const QString bleInfo = "9da55a0601ff";
    // getBattery(2000) asks for the battery only when the serial is known, the firmware is new and
    // the link kind suits the active link. Otherwise it asks for information. Without a serial the
    // timeout is 5000 instead of the 2000 passed in.
    QTest::newRow("hid, serial unknown") << "hid" << 0 << false << QStringList{hidInfo} << 5000;
    QTest::newRow("hid, receiver, old firmware") << "hid" << 4 << false << QStringList{hidInfo} << 2000;
    QTest::newRow("hid, receiver, new firmware") << "hid" << 4 << true << QStringList{"009da55a050a00ff"} << 2000;
    QTest::newRow("hid, link lost") << "hid" << 5 << true << QStringList{hidInfo} << 2000;
    QTest::newRow("hid, Bluetooth link kind") << "hid" << 2 << true << QStringList{hidInfo} << 2000;
    QTest::newRow("ble, serial unknown") << "ble" << 0 << false << QStringList{bleInfo} << 5000;
    QTest::newRow("ble, channel 1, old firmware") << "ble" << 2 << false << QStringList{bleInfo} << 2000;
    QTest::newRow("ble, channel 2, new firmware") << "ble" << 3 << true << QStringList{"9da55a050aff"} << 2000;
    QTest::newRow("ble, receiver kind asks info") << "ble" << 4 << true << QStringList{bleInfo} << 2000;
    // With no link nothing is written, but the reply timer is started all the same.
    QTest::newRow("no link, serial known") << "none" << 4 << true << QStringList{} << 2000;
    QTest::newRow("no link, serial unknown") << "none" << 0 << true << QStringList{} << 5000;
}

void TstMouseCommands::batteryBranches()
{
    QFETCH(QString, link);
    QFETCH(int, linkModel);
    QFETCH(bool, newFirmware);
    QFETCH(QStringList, sent);
    QFETCH(int, timeout);
    Rig rig;
    if (linkModel != 0) {
        // The information frame supplies the serial and link kind and sets the firmware to A1.0.
        // The model frame has to come second, as it then raises the firmware to 2.3.
        rig.mouse->analysisData(MouseSimulator::infoFrame(hex("a1b2c3d4e5f6"), quint8(linkModel)));
        if (newFirmware)
            rig.mouse->analysisData(MouseSimulator::modelFrame("TBWQX41", 2, 3));
    }
    QCOMPARE(rig.mouse->firmware(), linkModel == 0 ? QStringLiteral("unknown")
                                                   : newFirmware ? QStringLiteral("2.3") : QStringLiteral("A1.0"));
    QVERIFY(rig.link(link));
    // Discards whatever has been written so far, so that the comparison below sees only the
    // battery request.
    rig.sent();
    // Without this the active timer checked below could be left over from an earlier request.
    QVERIFY(!rig.mouse->replyTimer().isActive());
    rig.mouse->getBattery(2000);
    QCOMPARE(rig.sent(), sent);
    QVERIFY(rig.mouse->replyTimer().isActive());
    QCOMPARE(rig.mouse->replyTimer().interval(), timeout);
}

void TstMouseCommands::receiverLinkAsksForInfo()
{
    Rig rig;
    QSignalSpy state(rig.mouse.data(), &MouseDevice::onConnectState);
    QVERIFY(rig.mouse->linkThroughReceiver());
    QCOMPARE(rig.mouse->connectType(), HidConnected);
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).value<LinkState>(), HidConnected);
    // getInfo, then getBattery falls back to getInfo while the serial is unknown.
    QCOMPARE(rig.sent(), (QStringList{"00a55a065201ff00", "00a55a065201ff00"}));
    QCOMPARE(rig.mouse->replyTimer().interval(), 5000);

    // The first rig's receiver would otherwise still be in the fake and could be found in place of
    // the one removed below.
    FakeHid::reset();
    Rig unplugged;
    FakeHid::removeDevice(unplugged.receiver);
    QSignalSpy none(unplugged.mouse.data(), &MouseDevice::onConnectState);
    QVERIFY(!unplugged.mouse->linkThroughReceiver());
    QCOMPARE(unplugged.mouse->connectType(), Disconnected);
    // A failed attempt changes nothing and is not announced.
    QCOMPARE(none.count(), 0);
}

void TstMouseCommands::bluetoothValuesReachTheParser()
{
    Rig rig;
    QVERIFY(rig.link("ble"));
    QSignalSpy audio(rig.mouse.data(), &MouseDevice::audioPacketReceived);
    // The link byte is at index 18, so 19 bytes are the shortest value that still carries it; the
    // padding is not needed.
    rig.ble->receive(MouseSimulator::infoFrame(hex("0102030405a6"), 3).left(19));
    QCOMPARE(rig.mouse->sn(), QStringLiteral("0102030405a6"));
    QCOMPARE(rig.mouse->linkModel(), 3);
    // A Bluetooth audio packet carries up to four 61-byte units.
    QByteArray units;
    // Each report is cut to 61 bytes so that the units lie back to back, unit i starting at 61 ×
    // i.
    for (int i = 0; i < 4; ++i)
        units.append(MouseSimulator::audioReport(QByteArray(57, char(i)), i).left(61));
    units[1] = char(0x02);
    rig.ble->receive(units);
    QCOMPARE(audio.count(), 1);
    // 4 × 61 = 244: the packet is passed on whole, with one signal and not one per unit.
    QCOMPARE(audio.at(0).at(0).toByteArray().size(), 244);

    // A link set later replaces the first; the old one no longer reaches it.
    FakeBleLink other;
    rig.mouse->setBleLink(&other);
    rig.ble->receive(MouseSimulator::batteryFrame(42));
    // The battery is still at its starting value, so the frame sent through the old link did not
    // arrive.
    QCOMPARE(rig.mouse->battery(), 0);
    other.receive(MouseSimulator::batteryFrame(42));
    QCOMPARE(rig.mouse->battery(), 42);
    // The rig was created before other and so outlives it; the mouse must let go of the pointer
    // before other is destroyed.
    rig.mouse->setBleLink(nullptr);
}

// A recording started while nothing is linked goes out nowhere and takes no
// lock: the next link's requests go out whichever link stopped it.
void TstMouseCommands::recordCommandsNeedALink()
{
    Rig rig;
    rig.ble->linked = false;
    rig.mouse->startRecord();
    rig.mouse->stopRecord();
    QCOMPARE(rig.sent(), QStringList{});
    QCOMPARE(rig.ble->lastCmd(), -1);

    // This start is not sent either, but the receiver is linked before the stop, so the stop alone
    // goes out there.
    rig.mouse->startRecord();
    QCOMPARE(rig.ble->lastCmd(), -1);
    QVERIFY(rig.link(QStringLiteral("hid")));
    rig.mouse->stopRecord();
    QCOMPARE(rig.sent(), QStringList{QStringLiteral("00a55a07520300ff")});
    // The receiver link is closed first, so that the Bluetooth link can become the active one
    // below.
    rig.mouse->closeDevice();

    rig.ble->linked = true;
    emit rig.ble->sendmacstr();
    QCOMPARE(rig.mouse->connectType(), BleConnected);
    // value(0) gives an empty string if nothing was sent, so the comparison fails cleanly where an
    // index would be out of range.
    QCOMPARE(rig.sent().value(0), QStringLiteral("9da55a0601ff"));
    // The information request was sent and remembered, so neither unsent start had left a lock
    // behind.
    QCOMPARE(rig.ble->lastCmd(), 2);
}

QTEST_GUILESS_MAIN(TstMouseCommands)
#include "tst_mousecommands.moc"
