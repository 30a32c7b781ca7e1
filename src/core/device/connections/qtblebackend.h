#pragma once
// The LE link's backend over Qt Bluetooth (BlueZ on Linux).
#include "core/device/connections/blebackend.h"

#include <QPointer>

class QBluetoothLocalDevice;

class QtBleBackend : public BleBackend {
    Q_OBJECT
public:
    explicit QtBleBackend(QObject* parent = nullptr);
    ~QtBleBackend() override;

    bool adapterPoweredOn() override;
    void startDiscovery(int timeoutMs) override;
    void stopDiscovery() override;
    bool isDiscovering() const override;
    BleController* createController(const QBluetoothDeviceInfo& device, QObject* parent) override;

private:
    void dropAgent();

    // Made for each discovery: an agent made before the adapter existed
    // would never find anything.
    QPointer<QBluetoothDeviceDiscoveryAgent> m_agent;
};
