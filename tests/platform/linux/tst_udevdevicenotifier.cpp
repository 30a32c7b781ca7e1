// USB notices from udev's monitor: which events count (a plug is told by the
// first hidraw node of a USB device, after udev's rules ran; an unplug by
// the USB device), one notice per plug, names the mouse's matcher reads; and
// the kernel's uevents as the source where udev does not run.
#include "core/device/mousedevice.h"
#include "platform/linux/linuxdevicenotifier.h"
#include "platform/linux/udevdevicenotifier.h"
#include "platform/linux/ueventdevicenotifier.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Event = UdevDeviceNotifier::Event;

// The default path of both event builders below, so that a plug and an unplug made with them
// concern the same device.
const QByteArray kReceiverPath = "/devices/pci0000:00/0000:00:14.0/usb1/1-2";

// A node's event has no device type; the product and path it carries are those of the USB device
// above it.
Event hidraw(const QByteArray& action, const QByteArray& product = "5a37/6b19/100",
             const QByteArray& usbPath = kReceiverPath)
{
    return {action, "hidraw", QByteArray(), product, usbPath};
}

Event usbDevice(const QByteArray& action, const QByteArray& product = "5a37/6b19/100",
                const QByteArray& usbPath = kReceiverPath)
{
    return {action, "usb", "usb_device", product, usbPath};
}

// Uses the mouse's own matcher, so the cases check that a name works for its reader and not how it
// is spelled.
bool isReceiver(const QString& name)
{
    return MouseDevice::interfaceNameMatches(name, MouseDevice::kReceiverVid, MouseDevice::kReceiverPid);
}

} // namespace

// Lets lists of events travel through the test table, which stores its cells as QVariant.
Q_DECLARE_METATYPE(UdevDeviceNotifier::Event)

class TstUdevDeviceNotifier : public QObject {
    Q_OBJECT
private slots:
    void events_data()
    {
        QTest::addColumn<QList<Event>>("events");
        QTest::addColumn<QStringList>("notices"); // "+" arrival, "-" removal, receiver or "other"
        // A Bluetooth node has no USB device above it, so product and path are both empty.
        const Event bluetoothNode{"add", "hidraw", QByteArray(), QByteArray(), QByteArray()};
        // Three events give one notice: the device's own add is silent, the first node speaks, and
        // the second belongs to a path already announced.
        QTest::newRow("plug: device, then its nodes")
            << QList<Event>{usbDevice("add"), hidraw("add"), hidraw("add")} << QStringList{"+receiver"};
        // Nodes going away say nothing; the removal is told once, when the device itself goes.
        QTest::newRow("unplug: nodes, then the device")
            << QList<Event>{hidraw("remove"), hidraw("remove"), usbDevice("remove")} << QStringList{"-receiver"};
        // The removal has to forget the path. Otherwise the second plug would be taken for one
        // more node of the first and be swallowed.
        QTest::newRow("plugged twice")
            << QList<Event>{hidraw("add"), usbDevice("remove"), hidraw("add"), hidraw("add")}
            << QStringList{"+receiver", "-receiver", "+receiver"};
        // Both receivers have the same ids and differ only in their path, so plugs are told apart
        // by path.
        QTest::newRow("two receivers")
            << QList<Event>{hidraw("add"), hidraw("add", "5a37/6b19/100", "/devices/usb2/2-1")}
            << QStringList{"+receiver", "+receiver"};
        QTest::newRow("another device") << QList<Event>{hidraw("add", "46d/c52b/1203", "/devices/usb1/1-3")}
                                        << QStringList{"+other"};
        QTest::newRow("node without a USB device above it") << QList<Event>{bluetoothNode} << QStringList{};
        QTest::newRow("bind and change are no plug")
            << QList<Event>{usbDevice("bind"), hidraw("change"), usbDevice("change")} << QStringList{};
        QTest::newRow("the device's add alone is not yet usable") << QList<Event>{usbDevice("add")}
                                                                  << QStringList{};
        // Not hexadecimal, empty, and lacking the second id: each gives silence instead of a
        // notice with made-up ids, for arrivals and removals alike.
        QTest::newRow("unreadable product")
            << QList<Event>{hidraw("add", "zz/6b19/1"), hidraw("add", ""), usbDevice("remove", "5a37")}
            << QStringList{};
        // An interface repeats its device's product and path; only the device type shows that it
        // is not the device.
        QTest::newRow("interface event")
            << QList<Event>{{"add", "usb", "usb_interface", "5a37/6b19/100", kReceiverPath}} << QStringList{};
    }
    void events()
    {
        QFETCH(QList<Event>, events);
        QFETCH(QStringList, notices);
        UdevDeviceNotifier notifier;
        QStringList got;
        // Sender and receiver live in one thread, so the handlers run inside handleEvent and the
        // list is complete when the loop ends.
        QObject::connect(&notifier, &DeviceNotifier::deviceArrived, &notifier,
                         [&](const QString& n) { got << (isReceiver(n) ? "+receiver" : "+other"); });
        QObject::connect(&notifier, &DeviceNotifier::deviceRemoved, &notifier,
                         [&](const QString& n) { got << (isReceiver(n) ? "-receiver" : "-other"); });
        for (const Event& e : events)
            notifier.handleEvent(e);
        QCOMPARE(got, notices);
    }

    // The name carries the ids where the matcher looks, and the device path
    // cannot move them.
    void nameOfANotice()
    {
        UdevDeviceNotifier notifier;
        QSignalSpy arrived(&notifier, &DeviceNotifier::deviceArrived);
        // The path carries its own # signs and the receiver's ids, while the product holds other,
        // short ones. If the path leaked into the id field, this device would pass for the mouse.
        notifier.handleEvent(hidraw("add", "1/2/0", "/devices/a#VID_5A37&PID_6B19#b"));
        QCOMPARE(arrived.count(), 1);
        const QString name = arrived.at(0).at(0).toString();
        // The ids come from the product and are padded to four digits: 1 becomes 0001.
        QCOMPARE(name.section(QLatin1Char('#'), 1, 1), QStringLiteral("VID_0001&PID_0002"));
        // Two separators in all means that the two # signs of the path did not survive.
        QCOMPARE(name.count(QLatin1Char('#')), 2);
    }

    // Without udev (no control socket) the kernel's messages are read.
    void sourceFollowsUdev_data()
    {
        QTest::addColumn<bool>("udevRuns");
        QTest::newRow("udev runs") << true;
        QTest::newRow("no udev") << false;
    }
    void sourceFollowsUdev()
    {
        QFETCH(bool, udevRuns);
        QTemporaryDir run;
        const QString control = run.filePath(QStringLiteral("control"));
        // An ordinary file is enough to stand for udev's control socket. It stays on disk after
        // the temporary QFile closes.
        if (udevRuns)
            QVERIFY(QFile(control).open(QIODevice::WriteOnly));
        LinuxDeviceNotifier notifier(nullptr, control);
        if (!notifier.start())
            QSKIP("neither udev nor uevent sockets are allowed here");
        // A repeated start succeeds without adding a second source, which would double the
        // notices; the child count below confirms it.
        QVERIFY(notifier.start()); // already running
        QCOMPARE(notifier.findChildren<DeviceNotifier*>().size(), 1);
        const auto expected = udevRuns ? LinuxDeviceNotifier::Source::Udev : LinuxDeviceNotifier::Source::Kernel;
        // Start succeeded but with another source than udev, so udev's monitor could not be used
        // and there is nothing to compare.
        if (udevRuns && notifier.source() != expected)
            QSKIP("udev's monitor is not allowed here");
        QCOMPARE(notifier.source(), expected);

        // The notices of whichever source reach the mouse through it.
        QSignalSpy arrived(&notifier, &DeviceNotifier::deviceArrived);
        QSignalSpy removed(&notifier, &DeviceNotifier::deviceRemoved);
        if (udevRuns) {
            // The event goes straight into the child source, so no device has to be plugged in;
            // only the forwarding to the outer notifier is under test.
            auto* udev = notifier.findChild<UdevDeviceNotifier*>();
            QVERIFY(udev);
            udev->handleEvent(hidraw("add"));
            udev->handleEvent(usbDevice("remove"));
        } else {
            auto* kernel = notifier.findChild<UeventDeviceNotifier*>();
            QVERIFY(kernel);
            QByteArray m = "add@" + kReceiverPath;
            // A zero byte ends the header, and one ends each field after it.
            m.append('\0');
            for (const QByteArray& f : QList<QByteArray>{"ACTION=add", "SUBSYSTEM=usb", "DEVTYPE=usb_device",
                                                         "PRODUCT=5a37/6b19/100", "DEVPATH=" + kReceiverPath})
                m.append(f).append('\0');
            kernel->handleMessage(m);
            // The replacement changes both the header and the ACTION field, so the two still agree
            // in the removal message.
            kernel->handleMessage(m.replace("add", "remove"));
        }
        QCOMPARE(arrived.count(), 1);
        QCOMPARE(removed.count(), 1);
        QVERIFY(isReceiver(arrived.at(0).at(0).toString()));

        notifier.stop();
        QCOMPARE(notifier.source(), LinuxDeviceNotifier::Source::None);
        // The source is gone as soon as stop returns, not at some later turn of the event loop.
        QVERIFY(!notifier.findChild<DeviceNotifier*>());
        // Stopping again with no source must do no harm.
        notifier.stop();
    }
};

QTEST_GUILESS_MAIN(TstUdevDeviceNotifier)
#include "tst_udevdevicenotifier.moc"
