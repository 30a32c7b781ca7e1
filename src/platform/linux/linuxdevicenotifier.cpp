/*
 * Tries two event sources in turn and passes on the signals of the first that starts as its own,
 * so listeners need not know which one is active. m_active holds that source until stop() and
 * makes a repeated start() return at once.
 */
#include "platform/linux/linuxdevicenotifier.h"

#include "platform/linux/udevdevicenotifier.h"
#include "platform/linux/ueventdevicenotifier.h"

#include <QDebug>
#include <QFileInfo>

LinuxDeviceNotifier::LinuxDeviceNotifier(QObject* parent, const QString& udevControl)
    : DeviceNotifier(parent), m_udevControl(udevControl)
{
}

LinuxDeviceNotifier::~LinuxDeviceNotifier() { stop(); }

bool LinuxDeviceNotifier::start()
{
    if (m_active)
        return true;
    // A udev monitor that fails to start also falls through to the kernel source.
    if (QFileInfo::exists(m_udevControl) && follow(new UdevDeviceNotifier(this))) {
        m_source = Source::Udev;
        return true;
    }
    qDebug() << "udev is not running here: USB notices from the kernel";
    if (follow(new UeventDeviceNotifier(this))) {
        m_source = Source::Kernel;
        return true;
    }
    return false;
}

bool LinuxDeviceNotifier::follow(DeviceNotifier* notifier)
{
    if (!notifier->start()) {
        delete notifier;
        return false;
    }
    QObject::connect(notifier, &DeviceNotifier::deviceArrived, this, &DeviceNotifier::deviceArrived);
    QObject::connect(notifier, &DeviceNotifier::deviceRemoved, this, &DeviceNotifier::deviceRemoved);
    m_active = notifier;
    return true;
}

void LinuxDeviceNotifier::stop()
{
    // Deleting the source also cuts its signal connections; on null it does nothing, so stop() may
    // run twice.
    delete m_active;
    m_active = nullptr;
    m_source = Source::None;
}
