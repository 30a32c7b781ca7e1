#pragma once
// The part of Qt Bluetooth the mouse's LE link uses, behind small interfaces:
// the Qt (BlueZ) implementation for real use, a fake for tests that plays a
// mouse. Signals are delivered on the GUI thread.
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothUuid>
#include <QByteArray>
#include <QList>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QObject>

// One characteristic of a discovered service.
struct BleCharacteristic {
    QBluetoothUuid uuid;
    QLowEnergyCharacteristic::PropertyTypes properties;
    // It has a client characteristic configuration descriptor (0x2902).
    bool hasNotifyDescriptor = false;
    bool isValid() const { return !uuid.isNull(); }
};

class BleService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QBluetoothUuid serviceUuid() const = 0;
    virtual QLowEnergyService::ServiceState state() const = 0;
    virtual void discoverDetails() = 0;
    virtual QList<BleCharacteristic> characteristics() const = 0;
    virtual void writeCharacteristic(const QBluetoothUuid& characteristic, const QByteArray& value,
                                     QLowEnergyService::WriteMode mode) = 0;
    virtual void readCharacteristic(const QBluetoothUuid& characteristic) = 0;
    // Writes the characteristic's client characteristic configuration.
    virtual void writeNotifyDescriptor(const QBluetoothUuid& characteristic, const QByteArray& value) = 0;

signals:
    void stateChanged(QLowEnergyService::ServiceState state);
    void characteristicChanged(const QBluetoothUuid& characteristic, const QByteArray& value);
    void characteristicRead(const QBluetoothUuid& characteristic, const QByteArray& value);
    void characteristicWritten(const QBluetoothUuid& characteristic, const QByteArray& value);
    void error(QLowEnergyService::ServiceError error);
};

// A central-role link to one device.
class BleController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void connectToDevice() = 0;
    virtual void disconnectFromDevice() = 0;
    virtual void discoverServices() = 0;
    virtual QList<QBluetoothUuid> services() const = 0;
    // A service object with `parent`; nullptr when the device has no such service.
    virtual BleService* createServiceObject(const QBluetoothUuid& service, QObject* parent) = 0;
    virtual QString remoteName() const = 0;
    // "AA:BB:CC:DD:EE:FF".
    virtual QString remoteAddress() const = 0;
    virtual QString errorString() const = 0;

signals:
    void connected();
    void disconnected();
    void serviceDiscovered(const QBluetoothUuid& service);
    void discoveryFinished();
    void error(QLowEnergyController::Error error);
    void stateChanged(QLowEnergyController::ControllerState state);
};

class BleBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Asks the system each time: an adapter plugged in or switched on later counts.
    virtual bool adapterPoweredOn() = 0;
    virtual void startDiscovery(int timeoutMs) = 0;
    virtual void stopDiscovery() = 0;
    virtual bool isDiscovering() const = 0;
    virtual BleController* createController(const QBluetoothDeviceInfo& device, QObject* parent) = 0;

signals:
    void deviceDiscovered(const QBluetoothDeviceInfo& device);
    void discoveryError(QBluetoothDeviceDiscoveryAgent::Error error);
    void discoveryFinished();
};
