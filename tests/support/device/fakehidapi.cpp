// A stand-in for hidapi with the same C functions, over in-memory devices.
#include "fakehidapi.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <mutex>
#include <vector>

namespace FakeHid {

// Shared by the registry, the test and open handles, so it outlives its removal from the list
// while one of them still holds it. The registry's mutex guards its fields.
class Device {
public:
    DeviceEntry entry;
    Backend* backend = nullptr;
    bool openFails = false;
    int openHandles = 0;
    std::deque<QByteArray> queue;
    DeviceStats stats;
};

namespace {

// One mutex covers the list and the state of all devices. The condition is shared too, so a woken
// reader has to look at its own queue again.
struct Registry {
    QMutex mutex;
    QWaitCondition arrived;
    std::vector<DevicePtr> devices;
    int initCalls = 0;
    int enumerateCalls = 0;
};

Registry& registry()
{
    static Registry r;
    return r;
}

const wchar_t kFakeError[] = L"fake hidapi: no such device";

// Allocated with malloc because hid_free_enumeration releases it with free; the extra element
// holds the terminator.
wchar_t* dupWide(const std::optional<std::wstring>& s)
{
    if (!s)
        return nullptr;
    auto* out = static_cast<wchar_t*>(std::malloc((s->size() + 1) * sizeof(wchar_t)));
    std::wmemcpy(out, s->c_str(), s->size() + 1);
    return out;
}

int copyWide(const std::optional<std::wstring>& s, wchar_t* out, size_t maxlen)
{
    if (!out || maxlen == 0)
        return -1;
    const std::wstring text = s.value_or(std::wstring());
    // Leaves room for the terminator: with maxlen 4, "Mouse" becomes "Mou" and the call still
    // returns 0. A missing string is copied as an empty one, where dupWide gives null.
    const size_t n = std::min(text.size(), maxlen - 1);
    std::wmemcpy(out, text.c_str(), n);
    out[n] = L'\0';
    return 0;
}

struct FirstUse {
    std::once_flag once;
    std::function<void()> plug;
};

FirstUse& firstUse()
{
    static FirstUse f;
    return f;
}

// Outside the registry's lock: the hook adds devices.
void runFirstUse()
{
    FirstUse& f = firstUse();
    std::call_once(f.once, [&f] {
        // The once flag is spent even when no hook is set, so a hook installed after the first use
        // never runs.
        if (f.plug)
            f.plug();
    });
}

} // namespace

void setFirstUseHook(std::function<void()> plug)
{
    firstUse().plug = std::move(plug);
}

DevicePtr addDevice(const DeviceEntry& entry)
{
    auto device = std::make_shared<Device>();
    device->entry = entry;
    if (entry.busType == HID_API_BUS_BLUETOOTH)
        device->entry.manufacturer = std::wstring();
    QMutexLocker lock(&registry().mutex);
    registry().devices.push_back(device);
    return device;
}

void removeDevice(const DevicePtr& device)
{
    QMutexLocker lock(&registry().mutex);
    auto& all = registry().devices;
    // The device just leaves the list: enumeration and new opens no longer find it, while a handle
    // already open keeps working on it.
    all.erase(std::remove(all.begin(), all.end(), device), all.end());
}

void reset()
{
    QMutexLocker lock(&registry().mutex);
    registry().devices.clear();
    registry().enumerateCalls = 0;
}

bool pushInput(const DevicePtr& device, const QByteArray& report)
{
    QMutexLocker lock(&registry().mutex);
    if (device->openHandles == 0) {
        ++device->stats.discardedClosed;
        return false;
    }
    // With 64 reports waiting, the 65th is refused and the older ones stay.
    if (int(device->queue.size()) >= kQueueCapacity) {
        ++device->stats.dropped;
        return false;
    }
    device->queue.push_back(report);
    device->stats.maxQueued = std::max(device->stats.maxQueued, int(device->queue.size()));
    // Readers of different devices wait on the same condition; waking a single one could pick a
    // reader whose queue is still empty.
    registry().arrived.wakeAll();
    return true;
}

void setBackend(const DevicePtr& device, Backend* backend)
{
    QMutexLocker lock(&registry().mutex);
    // The pointer is not owned. The backend must outlive any hid_write that has already picked it
    // up; null detaches it.
    device->backend = backend;
}

void setOpenFails(const DevicePtr& device, bool fails)
{
    QMutexLocker lock(&registry().mutex);
    device->openFails = fails;
}

bool isOpen(const DevicePtr& device)
{
    QMutexLocker lock(&registry().mutex);
    return device->openHandles > 0;
}

int queued(const DevicePtr& device)
{
    QMutexLocker lock(&registry().mutex);
    return int(device->queue.size());
}

DeviceStats stats(const DevicePtr& device)
{
    QMutexLocker lock(&registry().mutex);
    // Returns a copy made under the lock, so the caller holds a snapshot that later traffic does
    // not change.
    return device->stats;
}

int initCalls()
{
    QMutexLocker lock(&registry().mutex);
    return registry().initCalls;
}

int enumerateCalls()
{
    QMutexLocker lock(&registry().mutex);
    return registry().enumerateCalls;
}

} // namespace FakeHid

// Blocking mode belongs to the handle, but the queue belongs to the device: two handles on one
// device compete for the same reports.
struct hid_device_ {
    FakeHid::DevicePtr device;
    bool nonblocking = false;
};

using FakeHid::registry;

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    FakeHid::runFirstUse();
    QMutexLocker lock(&registry().mutex);
    ++registry().initCalls;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_exit(void) { return 0; }

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id)
{
    FakeHid::runFirstUse();
    QMutexLocker lock(&registry().mutex);
    ++registry().enumerateCalls;
    hid_device_info* head = nullptr;
    // Points at the link to fill next, first the head and then the last node's next, so devices
    // are appended in the order they were added with no special case for the first.
    hid_device_info** tail = &head;
    for (const auto& d : registry().devices) {
        const auto& s = d->entry;
        // A zero vendor or product id matches any device.
        if ((vendor_id && vendor_id != s.vendorId) || (product_id && product_id != s.productId))
            continue;
        // Zeroed memory leaves next null, which ends the list at the last node, and gives fields
        // not set below a defined value.
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(s.path.c_str());
        info->vendor_id = s.vendorId;
        info->product_id = s.productId;
        info->serial_number = FakeHid::dupWide(s.serial);
        info->manufacturer_string = FakeHid::dupWide(s.manufacturer);
        info->product_string = FakeHid::dupWide(s.product);
        info->interface_number = s.interfaceNumber;
        info->bus_type = s.busType;
        *tail = info;
        tail = &info->next;
    }
    return head;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs)
{
    while (devs) {
        // Read before the node is freed, since the node cannot be touched afterwards.
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path)
{
    if (!path)
        return nullptr;
    QMutexLocker lock(&registry().mutex);
    for (const auto& d : registry().devices) {
        if (d->entry.path != path)
            continue;
        // The first device with this path decides: if it is set to fail, no later entry is tried.
        if (d->openFails)
            return nullptr;
        if (d->openHandles == 0)
            d->queue.clear(); // a new open starts with an empty queue
        ++d->openHandles;
        ++d->stats.opens;
        auto* handle = new hid_device_;
        handle->device = d;
        return handle;
    }
    return nullptr;
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                 const wchar_t* serial_number)
{
    std::string path;
    {
        // The lock's scope ends before hid_open_path is called, because that function takes the
        // same non-recursive mutex and would deadlock. Unlike in hid_enumerate, zero ids are no
        // wildcards here; a null serial number accepts any.
        QMutexLocker lock(&registry().mutex);
        for (const auto& d : registry().devices) {
            if (d->entry.vendorId != vendor_id || d->entry.productId != product_id)
                continue;
            if (serial_number && d->entry.serial.value_or(std::wstring()) != serial_number)
                continue;
            path = d->entry.path;
            break;
        }
    }
    return path.empty() ? nullptr : hid_open_path(path.c_str());
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    if (!dev || !data)
        return -1;
    const QByteArray report(reinterpret_cast<const char*>(data), int(length));
    FakeHid::Backend* backend = nullptr;
    {
        QMutexLocker lock(&registry().mutex);
        dev->device->stats.written.append(report);
        backend = dev->device->backend;
    }
    // Called with the lock released, so the backend can answer straight away through pushInput,
    // which takes the same mutex.
    if (backend)
        backend->onOutputReport(report);
    return int(length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length,
                                                 int milliseconds)
{
    if (!dev || !data)
        return -1;
    QMutexLocker lock(&registry().mutex);
    auto& d = *dev->device;
    ++d.stats.reads;
    // A timeout of 0 returns at once, a negative one waits until a report is there. Waiting
    // releases the mutex, which lets pushInput in.
    if (d.queue.empty() && milliseconds != 0) {
        if (milliseconds < 0) {
            // A wake-up may be meant for another device's reader, so the queue is checked again
            // before going on.
            while (d.queue.empty())
                registry().arrived.wait(&registry().mutex);
        } else {
            registry().arrived.wait(&registry().mutex, unsigned(milliseconds));
        }
    }
    // 0 means no report came, as distinct from -1 for bad arguments.
    if (d.queue.empty())
        return 0;
    const QByteArray report = d.queue.front();
    d.queue.pop_front();
    ++d.stats.delivered;
    // The report has left the queue whole: reading 20 bytes into a buffer of 8 returns 8, and the
    // other 12 are lost.
    const size_t n = std::min(length, size_t(report.size()));
    std::memcpy(data, report.constData(), n);
    return int(n);
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length)
{
    // A null handle also reaches the call with -1, but is turned away there before any waiting.
    return hid_read_timeout(dev, data, length, dev && dev->nonblocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock)
{
    if (!dev)
        return -1;
    // Affects hid_read alone; hid_read_timeout goes by its own argument.
    dev->nonblocking = nonblock != 0;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device* dev, const unsigned char*, size_t length)
{
    // Claims success for the full length, but the content is neither recorded nor passed to the
    // backend.
    return dev ? int(length) : -1;
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device*, unsigned char*, size_t) { return -1; }

int HID_API_EXPORT HID_API_CALL hid_get_input_report(hid_device*, unsigned char*, size_t) { return -1; }

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev)
{
    if (!dev)
        return;
    {
        QMutexLocker lock(&registry().mutex);
        auto& d = *dev->device;
        // Unread reports are discarded when the last handle closes; while another handle is open
        // they stay for it.
        if (--d.openHandles == 0)
            d.queue.clear();
        ++d.stats.closes;
    }
    // Comes after the locked block because it gives up the handle's share of the device, which may
    // be the last one if the device was removed meanwhile.
    delete dev;
}

int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    if (!dev)
        return -1;
    QMutexLocker lock(&registry().mutex);
    return FakeHid::copyWide(dev->device->entry.manufacturer, string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    if (!dev)
        return -1;
    QMutexLocker lock(&registry().mutex);
    return FakeHid::copyWide(dev->device->entry.product, string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    if (!dev)
        return -1;
    QMutexLocker lock(&registry().mutex);
    return FakeHid::copyWide(dev->device->entry.serial, string, maxlen);
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_get_device_info(hid_device*) { return nullptr; }

int HID_API_EXPORT_CALL hid_get_indexed_string(hid_device*, int, wchar_t*, size_t) { return -1; }

// The text is the same whatever failed and lives in static storage, so callers must not free it.
HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device*) { return FakeHid::kFakeError; }

HID_API_EXPORT const struct hid_api_version* HID_API_CALL hid_version(void)
{
    // Filled from the macros of the hidapi header in use, so it agrees with what callers were
    // compiled against; static, so the returned pointer stays valid.
    static const hid_api_version version = {HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR,
                                            HID_API_VERSION_PATCH};
    return &version;
}

HID_API_EXPORT const char* HID_API_CALL hid_version_str(void) { return HID_API_VERSION_STR; }

} // extern "C"
