/*
 * Plays the radio and the mice behind the app's Bluetooth LE interfaces. Discovery turns peers
 * into device infos, createController matches an info back to its peer by address, and command
 * writes on the resulting service go to the peer, whose replies come back as notifications.
 * Controllers and services share the peer, and the peer points back at the controller that last
 * asked it to connect. Signals leave from the event loop, after the call that caused them has
 * returned. Services must be discovered on a connected controller before service objects can be
 * made, and a service's details before it lists characteristics.
 */
#include "fakeblebackend.h"

#include "core/device/connections/bleinterface.h"

#include <QTimer>

namespace {

// Runs `f` from the event loop, while `context` lives.
template <class F>
void later(QObject* context, F f)
{
    // Qt drops the call if the context is destroyed first, so a lambda that captures the context
    // as this never runs on a dead object.
    QTimer::singleShot(0, context, f);
}

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

class FakeBleService : public BleService {
public:
    FakeBleService(FakeBlePeerPtr peer, const QBluetoothUuid& uuid, QObject* parent)
        : BleService(parent), m_peer(std::move(peer)), m_uuid(uuid)
    {
    }

    QBluetoothUuid serviceUuid() const override { return m_uuid; }
    QLowEnergyService::ServiceState state() const override { return m_state; }

    void discoverDetails() override
    {
        m_state = QLowEnergyService::DiscoveringServices;
        later(this, [this] {
            emit stateChanged(QLowEnergyService::DiscoveringServices);
            // The state changes before the signal goes out, so a slot that calls characteristics()
            // gets the full list instead of an empty one.
            m_state = QLowEnergyService::ServiceDiscovered;
            emit stateChanged(QLowEnergyService::ServiceDiscovered);
        });
    }

    QList<BleCharacteristic> characteristics() const override
    {
        if (m_state != QLowEnergyService::ServiceDiscovered)
            return {};
        using C = QLowEnergyCharacteristic;
        if (m_uuid == BLEInterface::kDataService)
            return {{FakeBlePeer::kDataWrite, C::WriteNoResponse, false},
                    {FakeBlePeer::kDataNotify, C::Read | C::Notify, true}};
        // This must agree with the mode check in writeCharacteristic, which refuses an unconfirmed
        // write when cmdWriteNoResponse is off.
        const C::PropertyTypes write = m_peer->cmdWriteNoResponse ? C::PropertyTypes(C::WriteNoResponse | C::Write)
                                                                  : C::PropertyTypes(C::Write);
        return {{FakeBlePeer::kCmdWrite, write, false}, {FakeBlePeer::kCmdNotify, C::Notify, true}};
    }

    void writeCharacteristic(const QBluetoothUuid& c, const QByteArray& value,
                             QLowEnergyService::WriteMode mode) override
    {
        // The command characteristic is the one place that takes writes; a write to kDataWrite
        // ends in the same error as a write without a link.
        if (c != FakeBlePeer::kCmdWrite || !m_peer->isConnected()) {
            later(this, [this] { emit error(QLowEnergyService::CharacteristicWriteError); });
            return;
        }
        if (mode == QLowEnergyService::WriteWithoutResponse && !m_peer->cmdWriteNoResponse) {
            // As BlueZ answers a mode the characteristic does not offer.
            later(this, [this] { emit error(QLowEnergyService::CharacteristicWriteError); });
            return;
        }
        // Refused writes have returned by now, so the two lists hold accepted pieces and stay in
        // step, entry for entry.
        m_peer->cmdPieces.append(value);
        m_peer->cmdModes.append(mode);
        if (mode == QLowEnergyService::WriteWithResponse && m_peer->confirmsWrites)
            later(this, [this, c, value] { emit characteristicWritten(c, value); });
        m_peer->onCommand(value);
    }

    void readCharacteristic(const QBluetoothUuid& c) override
    {
        // Unlike a refused write, a refused read is dropped without an error signal.
        if (c != FakeBlePeer::kDataNotify || !m_peer->isConnected())
            return;
        // The value is copied now, so a later change to dataReadValue does not alter a read
        // already under way.
        const QByteArray v = m_peer->dataReadValue;
        later(this, [this, c, v] { emit characteristicRead(c, v); });
    }

    void writeNotifyDescriptor(const QBluetoothUuid& c, const QByteArray& value) override
    {
        // Recorded ahead of the failure check, so attempts that fail show up in the list too.
        m_peer->descriptorWrites.append({c, value});
        if (m_peer->failsDescriptorWrites || !m_peer->isConnected()) {
            later(this, [this] { emit error(QLowEnergyService::DescriptorWriteError); });
            return;
        }
        // The two bytes are the notification bit in little-endian order; another value, such as
        // 0000, switches notifications off. Success sends no signal.
        m_peer->setNotify(c, value == hex("0100"));
    }

    // A value the mouse sends on one of this service's characteristics.
    void deliver(const QBluetoothUuid& c, const QByteArray& value)
    {
        later(this, [this, c, value] { emit characteristicChanged(c, value); });
    }

private:
    FakeBlePeerPtr m_peer;
    QBluetoothUuid m_uuid;
    QLowEnergyService::ServiceState m_state = QLowEnergyService::DiscoveryRequired;
};

} // namespace

FakeBlePeer::FakeBlePeer(const QString& n, const QString& a)
    : name(n), address(a)
{
    profile.linkKind = 2;
}

QBluetoothDeviceInfo FakeBlePeer::info() const
{
    QBluetoothDeviceInfo i(address, name, 0);
    i.setCoreConfigurations(lowEnergy ? QBluetoothDeviceInfo::LowEnergyCoreConfiguration
                                      : QBluetoothDeviceInfo::BaseRateCoreConfiguration);
    i.setRssi(-60);
    return i;
}

bool FakeBlePeer::notificationsOn(const QBluetoothUuid& c) const { return m_notifying.contains(c); }

bool FakeBlePeer::isConnected() const { return m_controller && m_controller->isConnected(); }

void FakeBlePeer::setNotify(const QBluetoothUuid& c, bool on)
{
    // Removing first keeps at most one entry per characteristic, so switching on twice still needs
    // just one switch off.
    m_notifying.removeAll(c);
    if (on)
        m_notifying.append(c);
}

void FakeBlePeer::vanish()
{
    // Cleared before the link is dropped, and it also stops a connection still in progress: the
    // queued step in connectToDevice checks it again.
    connects = false;
    if (m_controller)
        m_controller->dropLink();
}

void FakeBlePeer::notify(const QByteArray& value)
{
    if (!isConnected() || !notificationsOn(kCmdNotify))
        return;
    // The command service object the link made, if any.
    const auto services = m_controller->parent()->findChildren<BleService*>();
    // The search covers all descendants of the controller's parent, so the controller needs a
    // parent and the service object must sit somewhere below that same parent to receive the
    // value.
    for (BleService* s : services) {
        if (s->serviceUuid() == BLEInterface::kCmdService)
            static_cast<FakeBleService*>(s)->deliver(kCmdNotify, value);
    }
}

void FakeBlePeer::onCommand(const QByteArray& piece)
{
    if (silent)
        return;
    const MouseSimulator::Profile& p = profile;
    // Values fit one notification (20 bytes) as over a default link.
    auto send = [this](const QByteArray& frame) { notify(frame.left(20)); };
    // Pieces are matched one at a time and never joined, so a command split over several writes
    // gets no reply. This one gets two frames, the second chosen by firmware.
    if (piece == hex("9da55a0601ff")) {
        send(MouseSimulator::infoFrame(p.serial, p.linkKind));
        if (p.firmware == MouseSimulator::Firmware::New)
            send(MouseSimulator::modelFrame(p.modelText, p.versionMajor, p.versionMinor));
        else
            send(MouseSimulator::voltageFrame(p.voltage));
    } else if (piece == hex("9da55a050aff")) {
        if (p.firmware == MouseSimulator::Firmware::New)
            send(MouseSimulator::batteryFrame(p.batteryPercent));
    } else if (piece.size() == 8 && piece.startsWith(hex("9da55a0804"))) {
        // Low byte first: 20 03 gives 0x20 | 0x03 << 8 = 0x320, or 800. The quint8 casts keep
        // bytes from 0x80 up from turning negative where char is signed.
        send(MouseSimulator::dpiFrame(quint8(piece.at(5)) | quint8(piece.at(6)) << 8));
    } else if (piece.size() == 10 && piece.startsWith(hex("9da55a0702"))) {
        send(MouseSimulator::wheelFrame(quint8(piece.at(5))));
    }
}

void FakeBleBackend::startDiscovery(int timeoutMs)
{
    ++discoveries;
    lastDiscoveryTimeout = timeoutMs;
    discovering = true;
    // The list is fixed here, extra devices ahead of peers; peers added before the event loop runs
    // are not reported in this round.
    QList<QBluetoothDeviceInfo> found = extraDevices;
    for (const FakeBlePeerPtr& p : qAsConst(peers))
        found.append(p->info());
    const auto error = failWith;
    later(this, [this, found, error] {
        for (const QBluetoothDeviceInfo& i : found) {
            // A slot may call stopDiscovery while devices are being reported; a stop seen here
            // ends the round with neither a finish nor an error signal.
            if (!discovering)
                return;
            emit deviceDiscovered(i);
        }
        // Cleared before the end signal, so a slot can start the next discovery without this line
        // undoing its flag.
        discovering = false;
        if (error)
            emit discoveryError(*error);
        else
            emit discoveryFinished();
    });
}

BleController* FakeBleBackend::createController(const QBluetoothDeviceInfo& device, QObject* parent)
{
    FakeBlePeerPtr peer;
    for (const FakeBlePeerPtr& p : qAsConst(peers)) {
        // Without a match the peer stays null and the controller never connects. If two peers
        // share an address, the later one in the list wins.
        if (p->address == device.address())
            peer = p;
    }
    auto* c = new FakeBleController(peer, device, parent);
    controllers.append(c);
    return c;
}

FakeBleController::FakeBleController(FakeBlePeerPtr peer, const QBluetoothDeviceInfo& device, QObject* parent)
    : BleController(parent), m_peer(std::move(peer)), m_device(device)
{
}

FakeBleController::~FakeBleController()
{
    // A newer controller may have taken over the peer; its registration must survive the deletion
    // of this one.
    if (m_peer && m_peer->controller() == this)
        m_peer->setController(nullptr);
}

void FakeBleController::connectToDevice()
{
    // With no peer, or one that does not answer, the controller stays in this state and emits
    // nothing, like a request to a device out of range.
    m_state = QLowEnergyController::ConnectingState;
    if (!m_peer)
        return;
    ++m_peer->connectRequests;
    if (!m_peer->connects)
        return;
    m_peer->setController(this);
    later(this, [this] {
        // Between the request and this step the caller may have disconnected or the peer vanished;
        // either way no connected signal may follow.
        if (m_state != QLowEnergyController::ConnectingState || !m_peer->connects)
            return;
        m_state = QLowEnergyController::ConnectedState;
        emit stateChanged(m_state);
        emit connected();
    });
}

void FakeBleController::disconnectFromDevice()
{
    // Giving up an unfinished connection attempt is silent; the signals are sent just for a link
    // that was up.
    const bool wasConnected = isConnected();
    m_state = QLowEnergyController::UnconnectedState;
    if (wasConnected) {
        later(this, [this] {
            emit stateChanged(QLowEnergyController::UnconnectedState);
            emit disconnected();
        });
    }
}

void FakeBleController::dropLink()
{
    if (!isConnected())
        return;
    m_state = QLowEnergyController::UnconnectedState;
    later(this, [this] {
        emit stateChanged(QLowEnergyController::UnconnectedState);
        emit disconnected();
    });
}

void FakeBleController::discoverServices()
{
    later(this, [this] {
        if (!isConnected() || !m_peer)
            return;
        m_services.clear();
        if (m_peer->hasGenericService)
            m_services << QBluetoothUuid(QBluetoothUuid::GenericAccess);
        if (m_peer->hasDataService)
            m_services << BLEInterface::kDataService;
        if (m_peer->hasCmdService)
            m_services << BLEInterface::kCmdService;
        // The list is complete before the first signal, so a slot that calls services() already
        // sees the whole set.
        for (const QBluetoothUuid& s : qAsConst(m_services))
            emit serviceDiscovered(s);
        if (m_peer->finishesServiceDiscovery)
            emit discoveryFinished();
    });
}

BleService* FakeBleController::createServiceObject(const QBluetoothUuid& service, QObject* parent)
{
    // A service counts as known once discoverServices has run its queued step; asked for earlier,
    // it yields null.
    if (!m_services.contains(service) || !m_peer)
        return nullptr;
    return new FakeBleService(m_peer, service, parent);
}
