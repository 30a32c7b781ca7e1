/*
 * Finds the mouse's receiver through hidapi, opens it and carries reports both ways.
 * `connectDevice` opens the handle and gives it to the listener's worker, whose timer reads
 * reports that come back through `readWorkHiddata` as `onData`. Commands take the opposite path,
 * from `MouseCommands` through `write` to the same handle. Closing runs from `disconnectDevice`
 * through the worker's stop signal to `closeHid`, so polling has ended before the handle is freed.
 * A separate check looks for the mouse as a paired Bluetooth HID device and uses no open handle.
 */
#include "core/device/connections/hidinterface.h"

#include "core/device/connections/blenamefilter.h"
#include "core/device/connections/hidapisupport.h"
#include "core/device/connections/hidlistener.h"
#include "core/device/mousecommands.h"

#include <hidapi/hidapi.h>

#include <QCoreApplication>
#include <QDebug>

namespace {

const QStringList& pairedManufacturers()
{
    static const QStringList names = {QStringLiteral("Pexora"), QStringLiteral("Pexora Quorvex"),
                                      QStringLiteral("Pexora_Quorvex")};
    return names;
}

// Pads to four lower-case digits, so 0x5a is logged as "005a".
QString hex4(unsigned short v)
{
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0'));
}

} // namespace

QSharedPointer<HidInterface> HidInterface::getInstance()
{
    static QSharedPointer<HidInterface> instance;
    if (!instance) {
        // Before any pool task can enumerate.
        HidApiSupport::ensureInitialised();
        instance.reset(new HidInterface);
        if (auto* app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
                // Other holders may keep the object alive past the reset, so the poll is stopped
                // and the handle closed explicitly first.
                if (instance)
                    instance->disconnectDevice();
                instance.reset();
            });
        }
    }
    return instance;
}

HidInterface::HidInterface(QObject* parent)
    : QObject(parent)
{
    // Links made without `getInstance` need hidapi set up as well; repeated calls cost nothing.
    HidApiSupport::ensureInitialised();
}

HidInterface::~HidInterface()
{
    qDebug() << "~HidInterface";
    // A handle must not outlive its owner.
    if (m_device) {
        // The listener is a child and is destroyed later, by the QObject destructor. Its worker
        // cannot read the closed handle in between, because a poll tick needs this thread's event
        // loop.
        hid_close(m_device);
        m_device = nullptr;
    }
}

bool HidInterface::isBluetoothPairedMouse(const EntryFacts& entry, unsigned short receiverVid,
                                          unsigned short receiverPid)
{
    // With a manufacturer present, only an exact match with the list counts, and bus and product
    // are ignored. Without one, a Bluetooth entry with the product "QX41 - 02" passes, while the
    // same product on USB does not.
    const bool looksLikeMouse = entry.manufacturer.isEmpty()
        ? entry.busType == HID_API_BUS_BLUETOOTH && BleNameFilter::accepts(entry.product)
        : pairedManufacturers().contains(entry.manufacturer, Qt::CaseSensitive);
    if (!looksLikeMouse)
        return false;
    // The receiver itself carries the product's name too.
    return entry.vendorId != receiverVid && entry.productId != receiverPid;
}

int HidInterface::checkBleHidDevice(const QString& vid, const QString& pid) const
{
    HidApiSupport::ensureInitialised();
    const unsigned short receiverVid = HidApiSupport::idValue(vid);
    const unsigned short receiverPid = HidApiSupport::idValue(pid);
    // Zero for both ids is hidapi's wildcard, so every HID device is listed.
    hid_device_info* all = hid_enumerate(0, 0);
    int result = 0;
    for (hid_device_info* d = all; d; d = d->next) {
        EntryFacts entry;
        entry.manufacturer = HidApiSupport::text(d->manufacturer_string);
        entry.product = HidApiSupport::text(d->product_string);
        entry.vendorId = d->vendor_id;
        entry.productId = d->product_id;
        entry.busType = d->bus_type;
        qDebug().noquote() << QStringLiteral("  Device Found: %1; %2; %3;")
                                  .arg(entry.manufacturer, hex4(entry.vendorId), hex4(entry.productId));
        qDebug() << "vid:" << vid;
        if (isBluetoothPairedMouse(entry, receiverVid, receiverPid)) {
            result = 1;
            // One match is enough; leaving by `break` rather than `return` lets the list be freed
            // below.
            break;
        }
    }
    hid_free_enumeration(all);
    return result;
}

int HidInterface::connectDevice(const QString& vid, const QString& pid)
{
    // An open link is kept as it is: the ids are not compared with it and the poll is not
    // restarted.
    if (m_device)
        return 1;
    HidApiSupport::ensureInitialised();
    hid_device_info* all = hid_enumerate(HidApiSupport::idValue(vid), HidApiSupport::idValue(pid));
    m_found = 0;
    for (hid_device_info* d = all; d; d = d->next) {
        if (d->interface_number != 0 || !d->path)
            continue;
        qDebug().noquote() << QStringLiteral("interface_number:%1").arg(HidApiSupport::text(d->path));
        // The path belongs to the enumeration, which is freed before the open, so it has to be
        // copied here. `qstrncpy` ends the copy with a null byte, leaving room for 255 characters.
        qstrncpy(m_path, d->path, sizeof m_path);
        m_found = 1;
        break;
    }
    hid_free_enumeration(all);
    if (!m_found) {
        qDebug() << "连接失败";
        return 0;
    }
    hid_device* handle = hid_open_path(m_path);
    if (!handle) {
        qDebug() << "连接失败" << HidApiSupport::text(hid_error(nullptr));
        return 0;
    }
    // The worker reads until nothing is waiting. With a blocking handle its last read would wait
    // for the next report and freeze the GUI thread; now it returns 0 at once.
    hid_set_nonblocking(handle, 1);
    m_device = handle;
    qDebug() << "hid device: " << static_cast<const void*>(handle);

    // The listener survives a disconnect and only gets the new handle on the next connect. Making
    // the signal connections again would deliver each report twice.
    if (m_listener) {
        m_listener->worker()->setDevice(handle);
    } else {
        m_listener = new HIDListener(handle, this);
        QObject::connect(m_listener, &HIDListener::onData, this, &HidInterface::readWorkHiddata);
        QObject::connect(m_listener, &HIDListener::closeHid, this, &HidInterface::closeHid);
    }
    m_listener->worker()->start();
    return 1;
}

bool HidInterface::isPolling() const
{
    return m_listener && m_listener->worker()->isPolling();
}

void HidInterface::disconnectDevice()
{
    qDebug() << "HidInterface disconnectDevice";
    // The signals are direct calls on one thread, so the handle is already closed when `stop`
    // returns. With nothing open this does nothing.
    if (m_device && m_listener)
        m_listener->worker()->stop(); // reaches closeHid through the listener
}

void HidInterface::closeHid()
{
    qDebug() << "closeHid";
    // The worker must not keep a handle that is about to be freed.
    if (m_listener)
        m_listener->worker()->setDevice(nullptr);
    // The null check makes a second call harmless.
    if (m_device) {
        hid_close(m_device);
        m_device = nullptr;
    }
}

// Runs inside the worker's read loop. A receiver of `onData` may call `disconnectDevice`: that
// clears the worker's handle, and the loop ends before another read.
void HidInterface::readWorkHiddata(const QByteArray& data)
{
    emit onData(data);
}

int HidInterface::sendCmd(int type)
{
    qDebug() << "HidInterface::sendCmd" << "type: " << type;
    if (!m_device)
        return -1;
    // An empty report is how an unknown type shows itself; it must not reach `write`.
    const QByteArray report = MouseCommands::hidCommand(type);
    if (report.isEmpty()) {
        qWarning() << "HidInterface::sendCmd unknown type" << type;
        return -1;
    }
    qDebug() << "HidInterface::sendCmd" << MouseCommands::hidCommandName(type);
    return write(report);
}

int HidInterface::sendhiddpi(int dpi)
{
    return writeLogged(MouseCommands::hidDpi(dpi));
}

int HidInterface::sendhidgunlun(int value)
{
    return writeLogged(MouseCommands::hidWheel(value));
}

int HidInterface::writeLogged(const QByteArray& report)
{
    if (!m_device)
        return -1;
    qDebug().noquote() << "hid_write :" << MouseCommands::hexList(report);
    return write(report);
}

// Callers check `m_device` first; there is no check here. A failed write is logged and its
// negative result passed on, but the link stays open.
int HidInterface::write(const QByteArray& report)
{
    const int n = hid_write(m_device, reinterpret_cast<const unsigned char*>(report.constData()),
                            size_t(report.size()));
    if (n < 0)
        qWarning() << "hid_write failed:" << HidApiSupport::text(hid_error(m_device));
    return n;
}
