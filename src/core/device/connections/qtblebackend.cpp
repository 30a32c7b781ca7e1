/*
 * Implements the Bluetooth backend interfaces on top of Qt's LE classes. The backend runs one
 * discovery agent at a time and makes a controller for a chosen device; the controller in turn
 * makes service wrappers once services are discovered. Calls go down to the wrapped Qt object and
 * its signals are passed up, with characteristics reduced to their UUIDs. Code above therefore
 * works without Qt's controller and service objects, which lets another backend take their place.
 */
#include "core/device/connections/qtblebackend.h"

#include <QBluetoothLocalDevice>
#include <QDebug>

namespace {

// Wraps one Qt service and names characteristics by UUID. Each operation looks the characteristic
// up again, so no Qt characteristic object is stored here.
class QtBleService : public BleService {
public:
    QtBleService(QLowEnergyService* service, QObject* parent)
        : BleService(parent), m_service(service)
    {
        // Takes ownership: the Qt service now lives exactly as long as this wrapper and cannot be
        // left behind when the wrapper is deleted.
        service->setParent(this);
        QObject::connect(service, &QLowEnergyService::stateChanged, this, &BleService::stateChanged);
        QObject::connect(service, &QLowEnergyService::characteristicChanged, this,
                         [this](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                             emit characteristicChanged(c.uuid(), v);
                         });
        QObject::connect(service, &QLowEnergyService::characteristicRead, this,
                         [this](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                             emit characteristicRead(c.uuid(), v);
                         });
        QObject::connect(service, &QLowEnergyService::characteristicWritten, this,
                         [this](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                             emit characteristicWritten(c.uuid(), v);
                         });
        // In this Qt API `error` is both a getter and a signal, so the overload has to be picked
        // by its argument type.
        QObject::connect(service, QOverload<QLowEnergyService::ServiceError>::of(&QLowEnergyService::error),
                         this, &BleService::error);
    }

    QBluetoothUuid serviceUuid() const override { return m_service->serviceUuid(); }
    QLowEnergyService::ServiceState state() const override { return m_service->state(); }
    void discoverDetails() override { m_service->discoverDetails(); }

    QList<BleCharacteristic> characteristics() const override
    {
        QList<BleCharacteristic> out;
        const QList<QLowEnergyCharacteristic> all = m_service->characteristics();
        for (const QLowEnergyCharacteristic& c : all) {
            if (!c.isValid())
                continue;
            // This is the descriptor through which a client switches notifications on. A
            // characteristic without it is still listed, with the last field false, so the caller
            // can tell that `writeNotifyDescriptor` would do nothing for it.
            const QLowEnergyDescriptor d =
                c.descriptor(QBluetoothUuid::ClientCharacteristicConfiguration);
            out.append({c.uuid(), c.properties(), d.isValid()});
        }
        return out;
    }

    void writeCharacteristic(const QBluetoothUuid& uuid, const QByteArray& value,
                             QLowEnergyService::WriteMode mode) override
    {
        const QLowEnergyCharacteristic c = m_service->characteristic(uuid);
        // An unknown UUID gives an invalid characteristic and the write is dropped without any
        // signal, so a caller waiting for `characteristicWritten` needs its own time limit.
        if (c.isValid())
            m_service->writeCharacteristic(c, value, mode);
    }

    void readCharacteristic(const QBluetoothUuid& uuid) override
    {
        const QLowEnergyCharacteristic c = m_service->characteristic(uuid);
        // As with writes, an unknown UUID ends here silently and no `characteristicRead` follows.
        if (c.isValid())
            m_service->readCharacteristic(c);
    }

    void writeNotifyDescriptor(const QBluetoothUuid& uuid, const QByteArray& value) override
    {
        // An invalid characteristic returns an invalid descriptor, so the one check below covers
        // both a missing characteristic and a missing descriptor.
        const QLowEnergyDescriptor d = m_service->characteristic(uuid).descriptor(
            QBluetoothUuid::ClientCharacteristicConfiguration);
        if (d.isValid())
            m_service->writeDescriptor(d, value);
    }

private:
    QLowEnergyService* m_service;
};

// Wraps one Qt controller in the central role. The Qt object is a child of the wrapper and goes
// with it, so deleting the wrapper is enough to release both.
class QtBleController : public BleController {
public:
    QtBleController(const QBluetoothDeviceInfo& device, QObject* parent)
        : BleController(parent), m_controller(QLowEnergyController::createCentral(device, this))
    {
        QObject::connect(m_controller, &QLowEnergyController::connected, this, &BleController::connected);
        QObject::connect(m_controller, &QLowEnergyController::disconnected, this,
                         &BleController::disconnected);
        QObject::connect(m_controller, &QLowEnergyController::serviceDiscovered, this,
                         &BleController::serviceDiscovered);
        QObject::connect(m_controller, &QLowEnergyController::discoveryFinished, this,
                         &BleController::discoveryFinished);
        QObject::connect(m_controller,
                         QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error), this,
                         &BleController::error);
        QObject::connect(m_controller, &QLowEnergyController::stateChanged, this,
                         &BleController::stateChanged);
    }

    void connectToDevice() override { m_controller->connectToDevice(); }
    void disconnectFromDevice() override { m_controller->disconnectFromDevice(); }
    void discoverServices() override { m_controller->discoverServices(); }
    QList<QBluetoothUuid> services() const override { return m_controller->services(); }
    BleService* createServiceObject(const QBluetoothUuid& uuid, QObject* parent) override
    {
        QLowEnergyService* service = m_controller->createServiceObject(uuid);
        // Qt returns null for a service it has not discovered on this device, and the null is
        // passed on, so callers must check. The wrapper belongs to the given `parent`, not to this
        // controller.
        return service ? new QtBleService(service, parent) : nullptr;
    }
    QString remoteName() const override { return m_controller->remoteName(); }
    QString remoteAddress() const override { return m_controller->remoteAddress().toString(); }
    QString errorString() const override { return m_controller->errorString(); }

private:
    QLowEnergyController* m_controller;
};

} // namespace

QtBleBackend::QtBleBackend(QObject* parent)
    : BleBackend(parent)
{
}

QtBleBackend::~QtBleBackend() { dropAgent(); }

bool QtBleBackend::adapterPoweredOn()
{
    // Built anew on each call, so an adapter plugged in or switched on since the last call is
    // noticed. No usable adapter counts as powered off.
    QBluetoothLocalDevice adapter;
    if (!adapter.isValid())
        return false;
    return adapter.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
}

void QtBleBackend::dropAgent()
{
    if (!m_agent)
        return;
    // Signals are cut before the stop, so nothing the old agent still reports can be taken for a
    // result of the next scan. `deleteLater` keeps the agent valid when this call came from one of
    // its own signals.
    QObject::disconnect(m_agent, nullptr, this, nullptr);
    m_agent->stop();
    m_agent->deleteLater();
    m_agent = nullptr;
}

void QtBleBackend::startDiscovery(int timeoutMs)
{
    // Each scan starts with a fresh agent, so a scan still running is replaced, not joined.
    dropAgent();
    m_agent = new QBluetoothDeviceDiscoveryAgent(this);
    m_agent->setLowEnergyDiscoveryTimeout(timeoutMs);
    QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                     &BleBackend::deviceDiscovered);
    QObject::connect(m_agent,
                     QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(&QBluetoothDeviceDiscoveryAgent::error),
                     this, &BleBackend::discoveryError);
    QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this,
                     &BleBackend::discoveryFinished);
    // Started last, once the time limit and all connections are in place. Only LE devices are
    // searched for; the classic Bluetooth inquiry is left out.
    m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtBleBackend::stopDiscovery()
{
    // The agent is kept, with its connections, until the next scan or destruction. Qt reports a
    // stop through `canceled`, which is not connected here, so stopping by hand does not count as
    // `discoveryFinished`.
    if (m_agent && m_agent->isActive())
        m_agent->stop();
}

bool QtBleBackend::isDiscovering() const { return m_agent && m_agent->isActive(); }

BleController* QtBleBackend::createController(const QBluetoothDeviceInfo& device, QObject* parent)
{
    // Ownership goes to `parent`; the backend keeps no pointer to the controller.
    return new QtBleController(device, parent);
}
