// USB notices from kernel uevents: which messages count, the interface name
// they give, and that it is the name the mouse's matcher accepts.
#include "core/device/mousedevice.h"
#include "platform/linux/ueventdevicenotifier.h"
#include "platform/linux/ueventparser.h"

#include <QSignalSpy>
#include <QtTest>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A kernel uevent as it comes off the netlink socket.
QByteArray uevent(const QByteArray& action, const QList<QByteArray>& fields)
{
    const QByteArray devpath = "/devices/pci0000:00/0000:00:14.0/usb1/1-2";
    // The message opens with action@path, ended by a zero byte, and continues with KEY=value
    // fields, each ended the same way.
    QByteArray m = action + "@" + devpath;
    m.append('\0');
    m.append("ACTION=" + action).append('\0');
    m.append("DEVPATH=" + devpath).append('\0');
    for (const QByteArray& f : fields)
        m.append(f).append('\0');
    return m;
}

// Includes fields that play no part in the decision, such as BUSNUM and SEQNUM, so the parser has
// to pass over them.
QList<QByteArray> receiverDevice()
{
    return {"SUBSYSTEM=usb", "DEVNAME=bus/usb/001/007", "DEVTYPE=usb_device", "PRODUCT=5a37/6b19/100",
            "TYPE=0/0/0", "BUSNUM=001", "DEVNUM=007", "SEQNUM=4711"};
}

} // namespace

// The parser is tested first as a plain function on byte strings, then the notifier with messages
// handed to it, and at the end its real socket, which a sandbox may refuse.
class TstUeventDeviceNotifier : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("arrived");
        // In rows without a notice, this column and the one before it are fillers: the test
        // returns before it reads them.
        QTest::addColumn<QString>("ids");

        const QList<QByteArray> dev = receiverDevice();
        QTest::newRow("receiver added") << uevent("add", dev) << true << true << "VID_5A37&PID_6B19";
        QTest::newRow("receiver removed") << uevent("remove", dev) << true << false << "VID_5A37&PID_6B19";
        // The kernel writes ids without leading zeros. They are widened to four digits and put in
        // capitals, so 46d becomes 046D.
        QTest::newRow("short ids padded")
            << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=46d/c52b/1203"}) << true << true
            << "VID_046D&PID_C52B";
        QTest::newRow("bind is no plug") << uevent("bind", dev) << false << false << "";
        QTest::newRow("change is no plug") << uevent("change", dev) << false << false << "";
        // The interface names the same product as its device. Accepting it would add a further
        // notice for each interface of one plug.
        QTest::newRow("interface of the device")
            << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_interface", "PRODUCT=5a37/6b19/100",
                              "INTERFACE=3/0/0"})
            << false << false << "";
        QTest::newRow("hidraw node")
            << uevent("add", {"SUBSYSTEM=hidraw", "DEVNAME=hidraw3"}) << false << false << "";
        QTest::newRow("no devtype") << uevent("add", {"SUBSYSTEM=usb", "PRODUCT=5a37/6b19/100"}) << false
                                    << false << "";
        QTest::newRow("no product") << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device"}) << false
                                    << false << "";
        // Five digits do not fit a 16-bit id. Cut down to 16 bits, 15a37 would become 5a37 and
        // pass for the receiver, so it has to be refused.
        QTest::newRow("product too wide")
            << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=15a37/6b19/100"}) << false
            << false << "";
        QTest::newRow("product not hex")
            << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=zz/6b19/100"}) << false << false
            << "";
        // Common number conversions let a sign, a 0x prefix or a leading blank through. An id may
        // hold hexadecimal digits and nothing else, in the first place as in the second.
        for (const char* product : {"PRODUCT=+5a3/6b19/100", "PRODUCT=0x5a/6b19/100", "PRODUCT= 5a3/6b19/100",
                                    "PRODUCT=5a37/-1/100", "PRODUCT=5a37/6b1 /100"})
            QTest::addRow("%s", product)
                << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device", product}) << false << false << "";
        QTest::newRow("product one id")
            << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=5a37"}) << false << false << "";
        QTest::newRow("empty") << QByteArray() << false << false << "";
        // Without a zero byte the header never ends, so no fields can follow.
        QTest::newRow("no header end") << QByteArray("add@/devices/x") << false << false << "";
        // Everything but the separator is intact, so the header alone causes the refusal.
        QTest::newRow("header without @") << uevent("add", dev).replace('@', '!') << false << false << "";
        // The length is given because the literal contains a zero byte, at which a plain
        // conversion would stop: seven letters, the zero and four more bytes make 12.
        QTest::newRow("udev's own format")
            << QByteArray("libudev\0\xfe\xed\xca\xfe", 12) + QByteArray(40, '\0') << false << false << "";
        // The end of the message closes the last field as well as a zero byte would.
        QTest::newRow("last field unterminated")
            << uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device"}) + "PRODUCT=5a37/6b19/100" << true << true
            << "VID_5A37&PID_6B19";
        // The header with its zero byte takes 46 bytes and the ACTION field 11 more, so 60 bytes
        // end after DEV, the start of a key without a value.
        QTest::newRow("cut inside a key") << uevent("add", dev).left(60) << false << false << "";
        // A key without an equals sign, a value without a key and an empty value: none of them may
        // count as the subsystem or device type, although the product is fine.
        QTest::newRow("fields without value")
            << uevent("add", {"SUBSYSTEM", "=usb", "DEVTYPE=", "PRODUCT=5a37/6b19/100"}) << false << false << "";
    }
    void parse()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, notice);
        QFETCH(bool, arrived);
        QFETCH(QString, ids);
        const auto n = UeventParser::parse(message);
        QCOMPARE(n.has_value(), notice);
        // A refused message has no content to look at, and reading the empty optional would be
        // undefined.
        if (!notice)
            return;
        QCOMPARE(n->arrived, arrived);
        QCOMPARE(n->interfaceName.section(QLatin1Char('#'), 1, 1), ids);
    }

    // The name the notifier makes is one the mouse's matcher reads.
    void nameMatchesTheReceiver()
    {
        const auto n = UeventParser::parse(uevent("add", receiverDevice()));
        QVERIFY(n);
        QVERIFY(MouseDevice::interfaceNameMatches(n->interfaceName, MouseDevice::kReceiverVid,
                                                  MouseDevice::kReceiverPid));
    }

    void devicePathCannotMoveTheIds()
    {
        QByteArray m = "add@/devices/a#VID_0001&PID_0002#b";
        m.append('\0');
        // The path field comes before the product and names the receiver, so a parser that
        // searched the text for ids would find the wrong ones first.
        m.append("DEVPATH=/devices/a#VID_5A37&PID_6B19#b").append('\0');
        m.append("ACTION=add").append('\0');
        m.append("SUBSYSTEM=usb").append('\0');
        m.append("DEVTYPE=usb_device").append('\0');
        m.append("PRODUCT=1/2/0").append('\0');
        const auto n = UeventParser::parse(m);
        QVERIFY(n);
        QCOMPARE(n->interfaceName.section(QLatin1Char('#'), 1, 1), QStringLiteral("VID_0001&PID_0002"));
        // Exactly the name's own two separators remain; those in the path were taken out.
        QCOMPARE(n->interfaceName.count(QLatin1Char('#')), 2);
    }

    // Any bytes at all: a defined answer, never a read past the end.
    void arbitraryBytes()
    {
        const QByteArray good = uevent("add", receiverDevice());
        // Tries every length from empty to the full message. The results are not looked at:
        // getting through without a crash is the test.
        for (int cut = 0; cut <= good.size(); ++cut)
            UeventParser::parse(good.left(cut));
        // A fixed seed gives the same messages in each run, so a failure can be repeated.
        quint32 seed = 12345;
        for (int round = 0; round < 2000; ++round) {
            QByteArray m = good;
            for (int k = 0; k < 4; ++k) {
                // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies
                // on.
                seed = seed * 1103515245u + 12345u;
                // The remainder keeps the position inside the message. The new byte comes from
                // higher bits, as the low bits of such a generator repeat after a short cycle.
                m[int(seed % quint32(m.size()))] = char(seed >> 16);
            }
            UeventParser::parse(m);
        }
    }

    void notifierEmitsOnePerPlug()
    {
        UeventDeviceNotifier notifier;
        QSignalSpy arrived(&notifier, &DeviceNotifier::deviceArrived);
        QSignalSpy removed(&notifier, &DeviceNotifier::deviceRemoved);
        // One plug as the kernel tells it: the device, its interfaces, the binds.
        notifier.handleMessage(uevent("add", receiverDevice()));
        notifier.handleMessage(uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_interface", "PRODUCT=5a37/6b19/100"}));
        notifier.handleMessage(uevent("add", {"SUBSYSTEM=hidraw", "DEVNAME=hidraw3"}));
        notifier.handleMessage(uevent("bind", receiverDevice()));
        // Four messages for one plug, and only the device's own add counted.
        QCOMPARE(arrived.count(), 1);
        QCOMPARE(removed.count(), 0);
        // Unbind precedes the removal and stays silent, so the count of one below comes from the
        // remove message.
        notifier.handleMessage(uevent("unbind", receiverDevice()));
        notifier.handleMessage(uevent("remove", receiverDevice()));
        QCOMPARE(removed.count(), 1);
        // The removal names the device in the same form as the arrival, so the mouse can recognise
        // its own unplugging.
        QVERIFY(MouseDevice::interfaceNameMatches(removed.at(0).at(0).toString(), MouseDevice::kReceiverVid,
                                                  MouseDevice::kReceiverPid));
    }

    // Any process with the right to send to the kernel's group could fake a
    // plug; only the kernel's own messages count.
    void messageFromAProcessIsIgnored()
    {
        UeventDeviceNotifier notifier;
        if (!notifier.start())
            QSKIP("no uevent socket here");
        QSignalSpy arrived(&notifier, &DeviceNotifier::deviceArrived);
        const int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
        QVERIFY(fd >= 0);
        sockaddr_nl to{};
        to.nl_family = AF_NETLINK;
        // A bit mask: its lowest bit is the group in which the kernel sends its uevents, the one
        // the notifier listens to.
        to.nl_groups = 1;
        // Ids no device has, so no other listener on this machine acts on it;
        // from the kernel it would be a notice.
        const QByteArray fake = uevent("add", {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=fffe/fffd/0"});
        // Shows that the content would be accepted, so that only the sender can be the reason for
        // ignoring it.
        QVERIFY(UeventParser::parse(fake));
        const bool sent = sendto(fd, fake.constData(), size_t(fake.size()), 0,
                                 reinterpret_cast<sockaddr*>(&to), sizeof to) == fake.size();
        // Closed before the result is judged, because a skip leaves the function at once.
        close(fd);
        if (!sent)
            QSKIP("not allowed to send to the kernel's uevent group");
        // Waits until the message was received and counted as foreign. Without this, no arrivals
        // could simply mean that it had not come in yet.
        QTRY_VERIFY(notifier.foreignMessages() >= 1);
        QCOMPARE(arrived.count(), 0);
    }

    void startsAndStops()
    {
        UeventDeviceNotifier notifier;
        // A sandbox may refuse the socket; then start says so and stays off.
        const bool started = notifier.start();
        QCOMPARE(notifier.isRunning(), started);
        // A second start gives the same answer as the first, whether the socket is already open or
        // was refused.
        QCOMPARE(notifier.start(), started);
        // Also reached when start failed, so stop has to cope with a notifier that never ran.
        notifier.stop();
        QVERIFY(!notifier.isRunning());
        notifier.stop();
    }
};

QTEST_GUILESS_MAIN(TstUeventDeviceNotifier)
#include "tst_ueventdevicenotifier.moc"
