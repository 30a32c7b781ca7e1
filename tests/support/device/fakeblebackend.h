#pragma once
// The Bluetooth LE side for tests: a fake radio (`FakeBleBackend`) and the
// mice it hears (`FakeBlePeer`). A peer advertises a name, connects or not,
// offers the mouse's data and command services and answers command frames
// with the reply frames of `MouseSimulator`, as notifications on the command
// service once they are switched on. Everything is delivered queued, on the
// GUI thread, as Qt Bluetooth delivers it.
#include "core/device/connections/blebackend.h"
#include "mousesimulator.h"

#include <QBluetoothAddress>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class FakeBleController;

class FakeBlePeer {
public:
    static inline const QBluetoothUuid kDataWrite{QStringLiteral("{0000ae41-0000-1000-8000-00805f9b34fb}")};
    static inline const QBluetoothUuid kDataNotify{QStringLiteral("{0000ae42-0000-1000-8000-00805f9b34fb}")};
    static inline const QBluetoothUuid kCmdWrite{QStringLiteral("{0000ae51-0000-1000-8000-00805f9b34fb}")};
    static inline const QBluetoothUuid kCmdNotify{QStringLiteral("{0000ae52-0000-1000-8000-00805f9b34fb}")};

    FakeBlePeer(const QString& name, const QString& address);

    QBluetoothDeviceInfo info() const;

    // What it is and does; set before it is found.
    QString name;
    QBluetoothAddress address;
    bool lowEnergy = true;
    bool connects = true;            // answers a connection request
    bool hasDataService = true;
    bool hasCmdService = true;
    bool hasGenericService = true;   // a service the mouse does not use, as real devices have
    bool finishesServiceDiscovery = true; // else its service discovery never ends
    bool cmdWriteNoResponse = true;  // else the command characteristic takes confirmed writes only
    bool confirmsWrites = true;      // a confirmed write is confirmed
    bool failsDescriptorWrites = false;
    bool silent = false;             // receives commands, answers nothing
    QByteArray dataReadValue = QByteArray::fromHex("a55a0654ff");
    MouseSimulator::Profile profile; // what it answers; link kind 2 (Bluetooth channel 1) by default

    // Every piece written to the command characteristic, in order.
    QList<QByteArray> cmdPieces;
    QList<QLowEnergyService::WriteMode> cmdModes;
    // Every client configuration write: (characteristic, value).
    QList<QPair<QBluetoothUuid, QByteArray>> descriptorWrites;
    int connectRequests = 0;

    bool notificationsOn(const QBluetoothUuid& characteristic) const;
    bool isConnected() const;
    // Goes out of range: a link drops, connection requests go unanswered.
    void vanish();
    void comeBack() { connects = true; }
    // A value as a notification on the command service (when switched on).
    void notify(const QByteArray& value);

    // Used by the fakes.
    void setController(FakeBleController* c) { m_controller = c; }
    FakeBleController* controller() const { return m_controller; }
    void onCommand(const QByteArray& piece);
    void setNotify(const QBluetoothUuid& characteristic, bool on);

private:
    QPointer<FakeBleController> m_controller;
    QList<QBluetoothUuid> m_notifying;
};
using FakeBlePeerPtr = std::shared_ptr<FakeBlePeer>;

class FakeBleBackend : public BleBackend {
    Q_OBJECT
public:
    bool adapterPoweredOn() override
    {
        ++adapterChecks;
        return poweredOn;
    }
    // Reports every advertising peer, then the end of the discovery (or `failWith`).
    void startDiscovery(int timeoutMs) override;
    void stopDiscovery() override { discovering = false; }
    bool isDiscovering() const override { return discovering; }
    BleController* createController(const QBluetoothDeviceInfo& device, QObject* parent) override;

    // Peers in range, in the order discovery finds them.
    QList<FakeBlePeerPtr> peers;
    // Reported as devices too, without a peer behind them (they never connect).
    QList<QBluetoothDeviceInfo> extraDevices;
    bool poweredOn = true;
    bool discovering = false;
    std::optional<QBluetoothDeviceDiscoveryAgent::Error> failWith;
    int discoveries = 0;
    int adapterChecks = 0;
    int lastDiscoveryTimeout = 0;
    // Every controller made, in order; an entry goes null once it is deleted.
    QList<QPointer<FakeBleController>> controllers;
};

class FakeBleController : public BleController {
    Q_OBJECT
public:
    FakeBleController(FakeBlePeerPtr peer, const QBluetoothDeviceInfo& device, QObject* parent);
    ~FakeBleController() override;

    void connectToDevice() override;
    void disconnectFromDevice() override;
    void discoverServices() override;
    QList<QBluetoothUuid> services() const override { return m_services; }
    BleService* createServiceObject(const QBluetoothUuid& service, QObject* parent) override;
    QString remoteName() const override { return m_device.name(); }
    QString remoteAddress() const override { return m_device.address().toString(); }
    QString errorString() const override { return QStringLiteral("fake controller error"); }

    bool isConnected() const { return m_state == QLowEnergyController::ConnectedState; }
    void dropLink(); // the device went away
    FakeBlePeerPtr peer() const { return m_peer; }

private:
    FakeBlePeerPtr m_peer; // null: a device nobody answers for
    QBluetoothDeviceInfo m_device;
    QLowEnergyController::ControllerState m_state = QLowEnergyController::UnconnectedState;
    QList<QBluetoothUuid> m_services;
};
