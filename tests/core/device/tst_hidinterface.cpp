/*
 * Runs HidInterface and HidApiSupport against the FakeHid backend, so id parsing, pairing,
 * opening, polling and closing are checked with no device plugged in. A test adds devices to the
 * fake, lets a HidInterface look them up, then compares return codes, signals and the fake's own
 * counters. The fake is shared state, so it is reset around each test, and a device has to be
 * added before the call that should find it. Reports pushed into a device come out through onData
 * only once the event loop runs, which is why the reading tests wait on a signal spy.
 */
#include "core/device/connections/hidapisupport.h"
#include "core/device/connections/hidinterface.h"
#include "fakehidapi.h"
#include "testenv.h"

#include <QtConcurrent>
#include <QtTest>

namespace {

// Adds a device with the ids that kVid and kPid spell out, and returns the handle the other
// FakeHid calls take. Callers vary only the interface number and the path; the bus type stays at
// the entry's default.
FakeHid::DevicePtr addReceiver(int interfaceNumber, const std::string& path)
{
    FakeHid::DeviceEntry entry;
    entry.path = path;
    entry.vendorId = 0x5a37;
    entry.productId = 0x6b19;
    entry.manufacturer = L"Pexora";
    entry.product = L"Receiver";
    entry.interfaceNumber = interfaceNumber;
    return FakeHid::addDevice(entry);
}

// The ids of addReceiver() in the text form that connectDevice() and checkBleHidDevice() take.
// Change both places together, or the lookups no longer match the added device.
const QString kVid = QStringLiteral("0x5a37");
const QString kPid = QStringLiteral("0x6b19");

// A receiver opened by a link, with the link's reports recorded.
struct OpenReceiver {
    // Members are built in declaration order: the device is in the fake before anything looks for
    // it, and the spy is attached before the first report can be read. They are destroyed in
    // reverse, so the spy goes before the hid it watches.
    OpenReceiver()
        : device(addReceiver(0, "/dev/hidraw0"))
        , spy(&hid, &HidInterface::onData)
    {
        // QVERIFY here would only return from the constructor and let the test run on, so the
        // result is kept and each user checks opened first.
        opened = hid.connectDevice(kVid, kPid) == 1;
    }
    FakeHid::DevicePtr device;
    HidInterface hid;
    QSignalSpy spy;
    bool opened = false;
};

} // namespace

class TstHidInterface : public QObject {
    Q_OBJECT
private slots:
    // Some tests compare absolute counts, such as 16 enumerations, which would otherwise include
    // the calls of earlier tests. Qt runs cleanup() after a failed test too.
    void init() { FakeHid::reset(); }
    void cleanup() { FakeHid::reset(); }

    void idValue_data();
    void idValue();
    void pairing_data();
    void pairing();
    void pairingThroughEnumeration_data();
    void pairingThroughEnumeration();
    void pairingCheckFromThePool();

    void opensInterfaceZero();
    void connectWhileOpenDoesNotEnumerate();
    void connectFails_data();
    void connectFails();
    void eachTickDrainsTheQueue();
    void disconnectStopsReadingAndWriting();
    void reconnectReusesTheListener();
};

void TstHidInterface::idValue_data()
{
    // The first two characters are cut whatever they are, and the rest must be plain hex that fits
    // 16 bits. Everything else gives 0, so 0 means "no usable id".
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("receiver vid") << "0x5a37" << 0x5a37;
    QTest::newRow("receiver pid") << "0x6b19" << 0x6b19;
    QTest::newRow("upper case") << "0X5A37" << 0x5a37;
    // Cutting "04" leaves "6d", which is 0x6d and not 0x046d.
    QTest::newRow("no prefix is cut anyway") << "046d" << 0x6d;
    QTest::newRow("largest") << "0xffff" << 0xffff;
    QTest::newRow("too large") << "0x10000" << 0;
    QTest::newRow("overflow") << "0xffffffffffffffffff" << 0;
    QTest::newRow("prefix only") << "0x" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not hex") << "0xzz" << 0;
    QTest::newRow("trailing junk") << "0x5a37g" << 0;
    // The cut leaves " 5a". Qt's number parsing skips leading spaces, so a bare conversion would
    // give 0x5a where 0 is expected.
    QTest::newRow("space") << "0x 5a" << 0;
    QTest::newRow("sign") << "0x-1" << 0;
    // The cut leaves "0x12", which Qt's base-16 conversion reads as 18, so the second prefix has
    // to be refused separately.
    QTest::newRow("second prefix") << "0x0x12" << 0;
}

void TstHidInterface::idValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(int(HidApiSupport::idValue(text)), value);
}

void TstHidInterface::pairing_data()
{
    // The rows describe two ways to count as paired: a known maker text on either bus, or an empty
    // maker together with the Bluetooth bus and the model name in the product. Sharing just one id
    // with the receiver rules an entry out in both.
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<int>("productId");
    QTest::addColumn<int>("busType");
    QTest::addColumn<bool>("paired");
    // Test data must have exactly the column's type, so the bus constants are turned into int
    // first.
    const int usb = HID_API_BUS_USB;
    const int bt = HID_API_BUS_BLUETOOTH;
    QTest::newRow("maker, other ids") << "Pexora" << "" << 0x1234 << 0x4321 << usb << true;
    QTest::newRow("maker, receiver vid") << "Pexora" << "" << 0x5a37 << 0x4321 << usb << false;
    QTest::newRow("maker, receiver pid") << "Pexora" << "" << 0x1234 << 0x6b19 << usb << false;
    QTest::newRow("maker, receiver itself") << "Pexora" << "" << 0x5a37 << 0x6b19 << usb << false;
    QTest::newRow("maker with space") << "Pexora Quorvex" << "" << 0x1234 << 0x4321 << bt << true;
    QTest::newRow("maker with underscore") << "Pexora_Quorvex" << "" << 0x1234 << 0x4321 << usb << true;
    QTest::newRow("maker lower case") << "pexora" << "QX41" << 0x1234 << 0x4321 << bt << false;
    // The maker is compared whole: a prefix match would accept this row.
    QTest::newRow("maker trailing space") << "Pexora " << "" << 0x1234 << 0x4321 << usb << false;
    // A foreign maker settles the matter, and the model name is not considered although it would
    // pair with an empty maker.
    QTest::newRow("other maker, Bluetooth model name") << "Other" << "QX41" << 0x1234 << 0x4321 << bt << false;
    // The model name may stand anywhere in the product text, but its case has to match, as the
    // next row shows.
    QTest::newRow("no maker, Bluetooth, model name") << "" << "Mouse QX41 - 02" << 0x1234 << 0x4321 << bt << true;
    QTest::newRow("no maker, Bluetooth, lower-case model") << "" << "qx41" << 0x1234 << 0x4321 << bt << false;
    QTest::newRow("no maker, Bluetooth, other name") << "" << "Keyboard" << 0x1234 << 0x4321 << bt << false;
    QTest::newRow("no maker, Bluetooth, no name") << "" << "" << 0x1234 << 0x4321 << bt << false;
    QTest::newRow("no maker, USB, model name") << "" << "QX41" << 0x1234 << 0x4321 << usb << false;
    QTest::newRow("no maker, unknown bus, model name") << "" << "QX41" << 0x1234 << 0x4321
                                                       << int(HID_API_BUS_UNKNOWN) << false;
    QTest::newRow("no maker, Bluetooth, receiver vid") << "" << "QX41" << 0x5a37 << 0x4321 << bt << false;
    QTest::newRow("no maker, Bluetooth, receiver pid") << "" << "QX41" << 0x1234 << 0x6b19 << bt << false;
}

void TstHidInterface::pairing()
{
    QFETCH(QString, manufacturer);
    QFETCH(QString, product);
    QFETCH(int, vendorId);
    QFETCH(int, productId);
    QFETCH(int, busType);
    QFETCH(bool, paired);
    HidInterface::EntryFacts entry;
    entry.manufacturer = manufacturer;
    entry.product = product;
    entry.vendorId = static_cast<unsigned short>(vendorId);
    entry.productId = static_cast<unsigned short>(productId);
    entry.busType = busType;
    // The check works on the given facts and ids alone, so no device is added to the fake here.
    QCOMPARE(HidInterface::isBluetoothPairedMouse(entry, 0x5a37, 0x6b19), paired);
}

void TstHidInterface::pairingThroughEnumeration_data()
{
    QTest::addColumn<bool>("addMouse");
    QTest::addColumn<int>("result");
    QTest::newRow("only the receiver and null strings") << false << 0;
    QTest::newRow("mouse paired over Bluetooth") << true << 1;
}

void TstHidInterface::pairingThroughEnumeration()
{
    QFETCH(bool, addMouse);
    QFETCH(int, result);
    // The receiver has the right maker text, so only its ids keep it from being taken for the
    // mouse.
    addReceiver(0, "/dev/hidraw0");
    FakeHid::DeviceEntry nulls; // every string null, as hidapi may give them
    nulls.path = "/dev/hidraw7";
    nulls.vendorId = 0x1111;
    nulls.productId = 0x2222;
    // With foreign ids and the Bluetooth bus, only the missing names can rule this entry out, so
    // the null strings have to be coped with.
    nulls.busType = HID_API_BUS_BLUETOOTH;
    FakeHid::addDevice(nulls);
    if (addMouse) {
        FakeHid::DeviceEntry mouse;
        mouse.path = "/dev/hidraw9";
        mouse.vendorId = 0x05ac;
        mouse.productId = 0x0255;
        mouse.manufacturer = L"Pexora"; // the hidraw backend blanks it
        // With the maker blank, the mouse pairs through this name and the Bluetooth bus.
        mouse.product = L"QX41";
        mouse.busType = HID_API_BUS_BLUETOOTH;
        FakeHid::addDevice(mouse);
    }
    HidInterface hid;
    QCOMPARE(hid.checkBleHidDevice(kVid, kPid), result);
}

void TstHidInterface::pairingCheckFromThePool()
{
    addReceiver(0, "/dev/hidraw0");
    HidInterface hid;
    QList<QFuture<int>> runs;
    // Sixteen pool tasks share one HidInterface, so the check has to stand being called from
    // several threads at once.
    for (int i = 0; i < 16; ++i)
        runs << QtConcurrent::run([&hid] { return hid.checkBleHidDevice(kVid, kPid); });
    // result() blocks until its task has ended, so after this loop the counters are final and no
    // task still uses hid.
    for (auto& f : runs)
        QCOMPARE(f.result(), 0);
    QCOMPARE(FakeHid::enumerateCalls(), 16);
    // The library is set up once although several tasks may race to be the first.
    QCOMPARE(FakeHid::initCalls(), 1);
}

void TstHidInterface::opensInterfaceZero()
{
    // Added before interface 0, so taking the first device added with these ids would pick the
    // wrong path.
    addReceiver(1, "/dev/hidraw1");
    auto zero = addReceiver(0, "/dev/hidraw0");
    HidInterface hid;
    QCOMPARE(hid.connectDevice(kVid, kPid), 1);
    QVERIFY(hid.isOpen());
    QVERIFY(hid.foundInterface());
    QCOMPARE(hid.path(), QByteArray("/dev/hidraw0"));
    QVERIFY(FakeHid::isOpen(zero));
}

void TstHidInterface::connectWhileOpenDoesNotEnumerate()
{
    addReceiver(0, "/dev/hidraw0");
    HidInterface hid;
    QCOMPARE(hid.connectDevice(kVid, kPid), 1);
    // Read after the first connect, whose own enumeration must not count. The second connect
    // returns 1 as well: being open already is a success.
    const int enumerations = FakeHid::enumerateCalls();
    QCOMPARE(hid.connectDevice(kVid, kPid), 1);
    QCOMPARE(FakeHid::enumerateCalls(), enumerations);
}

void TstHidInterface::connectFails_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("no receiver") << "none";
    QTest::newRow("only interface 1") << "interface1";
    QTest::newRow("open fails") << "openfails";
    QTest::newRow("other ids") << "otherids";
}

void TstHidInterface::connectFails()
{
    // "none" matches no branch below and leaves the fake empty.
    QFETCH(QString, setup);
    if (setup == QLatin1String("interface1")) {
        addReceiver(1, "/dev/hidraw1");
    } else if (setup == QLatin1String("openfails")) {
        // The device can still be found here, so this row fails at the open and not at the lookup.
        FakeHid::setOpenFails(addReceiver(0, "/dev/hidraw0"), true);
    } else if (setup == QLatin1String("otherids")) {
        FakeHid::DeviceEntry entry;
        entry.path = "/dev/hidraw3";
        entry.vendorId = 0x046d;
        entry.productId = 0xc52b;
        FakeHid::addDevice(entry);
    }
    HidInterface hid;
    QCOMPARE(hid.connectDevice(kVid, kPid), 0);
    QVERIFY(!hid.isOpen());
    // Type 2 is a valid command on this link, so -1 comes from the closed device and not from the
    // type.
    QCOMPARE(hid.sendCmd(2), -1);
}

void TstHidInterface::eachTickDrainsTheQueue()
{
    OpenReceiver r;
    QVERIFY(r.opened);
    auto& dev = r.device;
    auto& spy = r.spy;
    // The loop does not return to the event loop, so the reports pile up before a tick can run.
    // Filling each with its own number shows a lost, repeated or swapped one.
    for (int i = 0; i < 40; ++i)
        QVERIFY(FakeHid::pushInput(dev, QByteArray(64, char(i))));
    // All forty come out of the one tick that sees them.
    QVERIFY(spy.wait(2000));
    // wait() returns only after the handler that emitted has finished, so 40 and not 1 means a
    // single tick took them all.
    QCOMPARE(spy.count(), 40);
    for (int i = 0; i < 40; ++i)
        QCOMPARE(spy.at(i).at(0).toByteArray(), QByteArray(64, char(i)));
    QCOMPARE(FakeHid::queued(dev), 0);

    // A full kernel queue drops the newest report, as hidraw does.
    for (int i = 0; i < FakeHid::kQueueCapacity; ++i)
        QVERIFY(FakeHid::pushInput(dev, QByteArray(8, 'x')));
    QVERIFY(!FakeHid::pushInput(dev, QByteArray(8, 'y')));
    QCOMPARE(FakeHid::stats(dev).dropped, 1);
}

void TstHidInterface::disconnectStopsReadingAndWriting()
{
    OpenReceiver r;
    QVERIFY(r.opened);
    auto& dev = r.device;
    auto& hid = r.hid;
    auto& spy = r.spy;
    QVERIFY(hid.sendCmd(2) > 0);
    QVERIFY(hid.isPolling());
    hid.disconnectDevice();
    QVERIFY(!hid.isOpen());
    QVERIFY(!hid.isPolling());
    QVERIFY(!FakeHid::isOpen(dev));
    QCOMPARE(FakeHid::stats(dev).closes, 1);
    // The successful sendCmd() above is in this list already, so the refused sends are checked
    // against its size and not against zero.
    const int written = FakeHid::stats(dev).written.size();
    QCOMPARE(hid.sendCmd(2), -1);
    QCOMPARE(hid.sendhiddpi(800), -1);
    QCOMPARE(hid.sendhidgunlun(1), -1);
    QCOMPARE(FakeHid::stats(dev).written.size(), written);

    const int reads = FakeHid::stats(dev).reads;
    // A timer left running could fire only while the event loop runs; without this wait the read
    // count would stay the same in any case.
    QTest::qWait(60); // several poll periods
    QCOMPARE(FakeHid::stats(dev).reads, reads);
    QCOMPARE(spy.count(), 0);
    hid.disconnectDevice(); // twice is harmless
    QCOMPARE(FakeHid::stats(dev).closes, 1);
}

void TstHidInterface::reconnectReusesTheListener()
{
    OpenReceiver r;
    QVERIFY(r.opened);
    auto& dev = r.device;
    auto& hid = r.hid;
    auto& spy = r.spy;
    hid.disconnectDevice();
    QCOMPARE(hid.connectDevice(kVid, kPid), 1);
    // One open from OpenReceiver and one from the reconnect, both on the same fake device.
    QCOMPARE(FakeHid::stats(dev).opens, 2);
    QVERIFY(hid.isPolling());
    QVERIFY(FakeHid::pushInput(dev, QByteArray::fromHex("a55a0654020100")));
    QVERIFY(spy.wait(2000));
    // A listener connected again on each connect would deliver this report twice.
    QCOMPARE(spy.count(), 1);
}

// Gives the tests a core application without a display; its event loop drives the timers and
// spies. The moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstHidInterface)
#include "tst_hidinterface.moc"
