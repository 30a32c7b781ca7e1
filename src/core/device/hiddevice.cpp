/*
 * Keeps the two id texts and puts them into a one-line description; in the base class `connect`
 * only logs, and `getInfo` and `startRecord` do nothing.
 */
#include "core/device/hiddevice.h"

#include <QDebug>

HIDDevice::HIDDevice(QString vid, QString pid, QObject* parent)
    : QObject(parent)
    , m_vid(std::move(vid))
    , m_pid(std::move(pid))
{
}

QString HIDDevice::description()
{
    // Both places are filled in one pass, so a "%2" inside the vid text stays as it is.
    return QStringLiteral("VID: %1, PID: %2").arg(m_vid, m_pid);
}

void HIDDevice::connect()
{
    qDebug() << "HIDDevice::connect";
}

void HIDDevice::getInfo() {}

void HIDDevice::startRecord() {}

QString TBWMouse::description()
{
    return QStringLiteral("TBWMouse with VID: %1, PID: %2").arg(vid(), pid());
}

QString HWLDMouse::description()
{
    return QStringLiteral("HWLDMouse with VID: %1, PID: %2").arg(vid(), pid());
}
