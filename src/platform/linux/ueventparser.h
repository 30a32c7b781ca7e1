#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Reads one kernel uevent message: a header "ACTION@DEVPATH" and then
// NUL-separated KEY=VALUE fields. Only the plugging and unplugging of a whole
// USB device counts (SUBSYSTEM=usb, DEVTYPE=usb_device, ACTION add or
// remove): each plug raises several uevents (the device, each interface,
// bind), and only this one stands for the device itself.
namespace UeventParser {

struct UsbNotice {
    bool arrived = false; // add, else remove
    // "\\?\USB#VID_5A37&PID_6B19#<devpath>": the ids where the device
    // matcher looks for them, between the first two "#".
    QString interfaceName;
};

// nullopt for any other message, and for a malformed one (logged).
std::optional<UsbNotice> parse(const QByteArray& message);

// The notice of a USB device's plug (`arrived`) or unplug, from its PRODUCT
// value and device path, as any source of USB events reports them; nullopt
// (logged) when PRODUCT does not hold the ids.
std::optional<UsbNotice> usbNotice(bool arrived, const QByteArray& product, const QByteArray& devpath);

// "VID_xxxx&PID_xxxx" from a PRODUCT value "vid/pid/bcdDevice" (hex without
// leading zeros); empty when the value does not hold two ids of 16 bits.
QString idsFromProduct(const QByteArray& product);

} // namespace UeventParser
