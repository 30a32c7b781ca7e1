#pragma once
// Control side of the fake hidapi library that device tests link in place of
// the real one. The fake keeps a list of enumerable devices; each open device
// has a bounded input queue like the kernel's hidraw node (64 reports; a
// report that arrives while the queue is full, or while nothing has the
// device open, is dropped), and hands every written report to its backend.
// All of it may be called from any thread.
#include <QByteArray>
#include <QList>

#include <hidapi/hidapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace FakeHid {

constexpr int kQueueCapacity = 64;

// Sees every report written to the device (on the writing thread).
class Backend {
public:
    virtual ~Backend() = default;
    virtual void onOutputReport(const QByteArray& report) = 0;
};

struct DeviceEntry {
    std::string path;
    unsigned short vendorId = 0;
    unsigned short productId = 0;
    // nullopt: hidapi hands out a null string.
    std::optional<std::wstring> manufacturer;
    std::optional<std::wstring> product;
    std::optional<std::wstring> serial;
    int interfaceNumber = 0;
    hid_bus_type busType = HID_API_BUS_USB;
};

struct DeviceStats {
    int opens = 0;
    int closes = 0;
    int reads = 0;             // hid_read calls on an open handle
    int delivered = 0;         // reports handed out by hid_read
    int dropped = 0;           // reports lost because the queue was full
    int discardedClosed = 0;   // reports that came while nothing had it open
    int maxQueued = 0;         // deepest the queue ever got
    QList<QByteArray> written; // every report written, in order
};

class Device;
using DevicePtr = std::shared_ptr<Device>;

// Adds an enumerable device. A Bluetooth entry gets an empty manufacturer,
// as the hidraw backend reports it, whatever the entry says.
DevicePtr addDevice(const DeviceEntry& entry);
void removeDevice(const DevicePtr& device);
// Removes every device and zeroes the enumeration counter (hid_init is
// counted for the whole process: it must run once).
void reset();

// Queues one input report; false when it was dropped.
bool pushInput(const DevicePtr& device, const QByteArray& report);
void setBackend(const DevicePtr& device, Backend* backend);
// Makes hid_open_path fail for this device (true) or work again.
void setOpenFails(const DevicePtr& device, bool fails);
bool isOpen(const DevicePtr& device);
int queued(const DevicePtr& device);
DeviceStats stats(const DevicePtr& device);

int initCalls();
int enumerateCalls();

// Runs `plug` once, at the first hid_init or hid_enumerate of the process,
// on whichever thread comes first; a call racing it waits until it is done,
// so it finds what `plug` added. Set it before hidapi is first used (the
// drop-in receiver sets it when it is loaded).
void setFirstUseHook(std::function<void()> plug);

} // namespace FakeHid
