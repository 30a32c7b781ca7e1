/*
 * Turns udev monitor events into the arrival and removal signals of USB devices. start() makes the
 * udev context and monitor and puts a socket notifier on the monitor's descriptor; the event loop
 * then calls readDevices(), which copies each waiting device into an Event and passes it to
 * handleEvent(). The set of announced device paths links plugs to unplugs, so that several hidraw
 * nodes of one device give one arrival.
 */
#include "platform/linux/udevdevicenotifier.h"

#include "platform/linux/ueventparser.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

QByteArray text(const char* s) { return s ? QByteArray(s) : QByteArray(); }

} // namespace

UdevDeviceNotifier::UdevDeviceNotifier(QObject* parent)
    : DeviceNotifier(parent)
{
}

UdevDeviceNotifier::~UdevDeviceNotifier() { stop(); }

bool UdevDeviceNotifier::start()
{
    if (m_monitor)
        return true;
    m_udev = udev_new();
    if (!m_udev) {
        qWarning() << "udev: no context";
        return false;
    }
    // The events udev re-sends after its rules, not the kernel's.
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // The two matches are alternatives: a device passes if it meets either, and a null devtype
    // accepts any. They must be added before receiving is enabled, since that is when the filter
    // is put on the socket.
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") < 0
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        qWarning() << "udev: cannot follow device events";
        // Releases whatever was made so far, so isRunning() is false and a later start() begins
        // afresh.
        stop();
        return false;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, &UdevDeviceNotifier::readDevices);
    qDebug() << "USB notices from udev";
    return true;
}

void UdevDeviceNotifier::stop()
{
    // The notifier goes first because it watches a descriptor that belongs to the monitor and is
    // closed with it.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

void UdevDeviceNotifier::readDevices()
{
    // The socket is non-blocking: null once nothing more is waiting (or a
    // message was dropped by the library's own checks).
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        // The Event holds copies of the strings, so nothing in it depends on the device released
        // next.
        handleEvent(eventOf(device));
        udev_device_unref(device);
    }
}

UdevDeviceNotifier::Event UdevDeviceNotifier::eventOf(udev_device* device)
{
    Event e;
    e.action = text(udev_device_get_action(device));
    e.subsystem = text(udev_device_get_subsystem(device));
    e.devtype = text(udev_device_get_devtype(device));
    // Owned by `device`; a node of a Bluetooth or virtual HID device has none.
    udev_device* usb = e.subsystem == "usb" ? device
                                            : udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    if (usb) {
        e.usbProduct = text(udev_device_get_property_value(usb, "PRODUCT"));
        e.usbDevpath = text(udev_device_get_devpath(usb));
    }
    return e;
}

void UdevDeviceNotifier::handleEvent(const Event& e)
{
    // Arrival and removal come from different subsystems. A device with two hidraw nodes raises
    // two "add" events with the same usbDevpath: the first is told, the second is stopped by
    // m_announced, and the one usb_device "remove" is told as the removal.
    const bool plug = e.subsystem == "hidraw" && e.action == "add";
    const bool unplug = e.subsystem == "usb" && e.devtype == "usb_device" && e.action == "remove";
    if ((!plug && !unplug) || e.usbDevpath.isEmpty())
        return;
    if (plug && m_announced.contains(e.usbDevpath))
        return; // another HID interface of a device already told
    const auto notice = UeventParser::usbNotice(plug, e.usbProduct, e.usbDevpath);
    if (!notice)
        return;
    qDebug() << (plug ? "USB arrival" : "USB removal") << notice->interfaceName;
    if (plug) {
        // Marked only once a notice could be built, so a node with an unreadable PRODUCT does not
        // silence the next one.
        m_announced.insert(e.usbDevpath);
        emit deviceArrived(notice->interfaceName);
    } else {
        // Forgetting the path lets the next device on the same port be told again.
        m_announced.remove(e.usbDevpath);
        emit deviceRemoved(notice->interfaceName);
    }
}
