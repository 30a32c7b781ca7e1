#pragma once
#include "platform/devicenotifier.h"

#include <QByteArray>
#include <QSet>

class QSocketNotifier;
struct udev;
struct udev_device;
struct udev_monitor;

// USB arrival and removal from udev's monitor: events that udev sends once
// its rules have run, so the user's access to a new hidraw node is set by
// the time it is told (the kernel's own messages come before that). The
// library checks that udev sent them. A plug is told when the first hidraw
// node of a USB device has arrived, once per device; an unplug when the USB
// device goes.
class UdevDeviceNotifier : public DeviceNotifier {
    Q_OBJECT
public:
    explicit UdevDeviceNotifier(QObject* parent = nullptr);
    ~UdevDeviceNotifier() override;

    bool start() override;
    void stop() override;
    bool isRunning() const { return m_monitor != nullptr; }

    // One udev event, as read off a device: emits its notice, if any.
    struct Event {
        QByteArray action;
        QByteArray subsystem;
        QByteArray devtype;
        // Of the USB device itself (for a hidraw node: of the USB device
        // above it; empty when there is none).
        QByteArray usbProduct;
        QByteArray usbDevpath;
    };
    void handleEvent(const Event& event);

private:
    void readDevices();
    static Event eventOf(udev_device* device);

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QSet<QByteArray> m_announced; // USB devices whose plug was told
};
