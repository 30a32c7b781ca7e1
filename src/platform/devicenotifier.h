#pragma once
#include <QObject>
#include <QString>

// USB device arrival and removal. `interfaceName` carries "VID_xxxx&PID_xxxx"
// so the matcher reads the same text on every platform.
class DeviceNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool start() = 0;
    virtual void stop() = 0;

signals:
    void deviceArrived(const QString& interfaceName);
    void deviceRemoved(const QString& interfaceName);
};
