/*
 * Links to one mouse over Bluetooth LE and carries frames both ways. Scan results that pass the
 * name filter queue up as candidates; one at a time gets a controller, then its services are
 * discovered and their characteristics walked, and a device that fails is passed over for the next
 * one. m_linked, m_controller and m_candidates are the shared state by which callbacks and timers
 * decide whether to scan, connect or stop. Outgoing frames are cut into queued pieces, while
 * notified and read values leave through dataReceived. Much of this runs inside signals of the
 * controller or its services, so these objects are unhooked first and deleted later.
 */
#include "core/device/connections/bleinterface.h"

#include "core/device/connections/blenamefilter.h"
#include "core/device/mousecommands.h"

#include <QDebug>

namespace {

// A client characteristic configuration is a 16-bit little-endian value whose lowest bit switches
// notifications on, hence 01 00 and not 00 01.
const QByteArray kNotifyOn = QByteArray::fromHex("0100");
const QByteArray kNotifyOff = QByteArray::fromHex("0000");

QString hex(const QByteArray& bytes) { return MouseCommands::hexList(bytes, QLatin1Char(' ')); }

// The address as the mouse's serial-like text: its six bytes in reverse
// order, without separators.
QString reversedAddress(const QString& address)
{
    // "AA:BB:CC:DD:EE:FF" becomes "FFEEDDCCBBAA". An empty address stays empty, and
    // searchcmdCharacteristic does not accept a link with an empty text.
    QStringList parts = address.split(QLatin1Char(':'));
    std::reverse(parts.begin(), parts.end());
    return parts.join(QString());
}

bool writable(const BleCharacteristic& c)
{
    // Either kind of write is enough; walkCharacteristics notes separately whether the unconfirmed
    // kind is allowed.
    return c.properties & (QLowEnergyCharacteristic::Write | QLowEnergyCharacteristic::WriteNoResponse);
}

} // namespace

BLEInterface* BLEInterface::s_shared = nullptr;

BLEInterface* BLEInterface::existingInstance() { return s_shared; }

void BLEInterface::ExitInstance()
{
    // Works without an instance too, as deleting a null pointer does nothing.
    delete s_shared;
    s_shared = nullptr;
}

// A missing backend counts as disabled, so methods that test m_disabled may use m_backend
// afterwards. The test reads the member, since the parameter has been moved from; m_backend must
// therefore be declared before m_disabled in the class.
BLEInterface::BLEInterface(std::unique_ptr<BleBackend> backend, QObject* parent, bool disabled)
    : BleLink(parent), m_backend(std::move(backend)), m_disabled(disabled || !m_backend)
{
    // A disabled object connects no signal and no timer, so nothing can start a scan behind the
    // guards of the public calls.
    if (m_disabled) {
        qDebug() << "Bluetooth LE link switched off";
        return;
    }
    QObject::connect(m_backend.get(), &BleBackend::deviceDiscovered, this, &BLEInterface::addDevice);
    QObject::connect(m_backend.get(), &BleBackend::discoveryError, this, &BLEInterface::onDeviceScanError);
    QObject::connect(m_backend.get(), &BleBackend::discoveryFinished, this, &BLEInterface::onScanFinished);
    // Unlike the timers made single-shot below, this one goes on ticking: each tick gives up one
    // attempt and moves to the next candidate.
    m_checkTimer.setInterval(m_timings.connectCheckMs);
    QObject::connect(&m_checkTimer, &QTimer::timeout, this, &BLEInterface::checkConnectDevice);
    m_adapterRetry.setSingleShot(true);
    QObject::connect(&m_adapterRetry, &QTimer::timeout, this, &BLEInterface::scanDevices);
    m_rescanTimer.setSingleShot(true);
    QObject::connect(&m_rescanTimer, &QTimer::timeout, this, &BLEInterface::rescan);
    // Runs from the connection until the command service has been walked with success. A device
    // that connects but never shows usable services would otherwise hold up the candidates behind
    // it.
    m_serviceTimer.setSingleShot(true);
    QObject::connect(&m_serviceTimer, &QTimer::timeout, this, [this] {
        qWarning() << "the device did not show its services in time";
        passOver("service discovery timed out");
    });
    m_confirmTimer.setSingleShot(true);
    QObject::connect(&m_confirmTimer, &QTimer::timeout, this,
                     [this] { dropWaitingFrame("cmdwrite: no write confirmation"); });
}

BLEInterface::~BLEInterface()
{
    // An object made directly, beside the shared one, must not clear the shared pointer when it
    // goes.
    if (s_shared == this)
        s_shared = nullptr;
    m_checkTimer.stop();
    dropServices();
    if (m_controller) {
        // Unhooked before the delete, so that a signal sent by the dying controller cannot run a
        // slot of this half-destroyed object.
        QObject::disconnect(m_controller, nullptr, this, nullptr);
        delete m_controller;
    }
    if (m_backend)
        QObject::disconnect(m_backend.get(), nullptr, this, nullptr);
}

// The check timer takes its new interval at once, even while running. The other times are read
// when their timers are next started or created.
void BLEInterface::setTimings(const Timings& timings)
{
    m_timings = timings;
    m_checkTimer.setInterval(m_timings.connectCheckMs);
}

void BLEInterface::setLinked(bool linked)
{
    // walkCharacteristics calls this for each writable characteristic, so without this test one
    // link would be announced several times.
    if (m_linked == linked)
        return;
    // Set before the signal, so that a slot asking for the state sees the new one.
    m_linked = linked;
    emit connectedChanged(linked);
}

void BLEInterface::scanDevices()
{
    if (m_disabled)
        return;
    if (!quietScans())
        qDebug() << "scanDevices" << m_linked << m_controller.data() << m_backend.get();
    // Repeated while nothing links; a link that is up is only being checked.
    m_keepScanning = !m_linked;
    // An attempt is under way and its outcome decides what follows. The request is not lost:
    // m_keepScanning is set above, so scanEnded will plan another scan if the attempt is given up.
    if (m_controller && !m_linked) {
        if (!quietScans())
            qDebug() << "connect ble...";
        return;
    }
    if (m_backend->isDiscovering())
        return; // the scan under way goes on
    // A scan asked for here gives the devices let go earlier another chance. passOver calls
    // startDiscovery directly, which keeps the list.
    m_passedOver.clear();
    startDiscovery();
}

void BLEInterface::startDiscovery()
{
    // With the adapter off, m_adapterRetry leads back here through scanDevices, again and again
    // until the adapter is on.
    if (!m_backend->adapterPoweredOn()) {
        m_connectStarted = false;
        // Once per outage: the retries below would repeat it every few seconds.
        if (!m_waitingLogged)
            qWarning() << "The Bluetooth adaptor is powered off, power it on before doing discovery.";
        m_waitingLogged = true;
        waitForAdapter();
        return;
    }
    m_waitingLogged = false;
    // The scan now running replaces both planned retries; one left active would ask for a further
    // scan.
    m_adapterRetry.stop();
    m_rescanTimer.stop();
    m_backend->startDiscovery(m_timings.discoveryTimeoutMs);
    m_connectStarted = false;
}

void BLEInterface::scanEnded()
{
    // Plans the next scan only while one is wanted and neither a link nor an attempt exists.
    // Callers that give up an attempt must clear m_controller first.
    if (!m_keepScanning || m_linked || m_controller)
        return;
    if (!m_outageTold)
        qInfo() << "no mouse in range over Bluetooth; scanning again every" << m_timings.rescanMs << "ms";
    // Keeps the message to one per outage; a completed link or stopScanning arms it again.
    m_outageTold = true;
    m_rescanTimer.start(m_timings.rescanMs);
}

void BLEInterface::rescan()
{
    // scanDevices sets m_keepScanning itself, so calling it without this test could revive
    // scanning that has been stopped.
    if (m_keepScanning && !m_linked)
        scanDevices();
}

void BLEInterface::stopScanning()
{
    if (m_disabled)
        return;
    qDebug() << "Bluetooth scans stopped; linked:" << m_linked;
    // Cleared before stopDiscovery, so that a finished signal it brings ends in scanEnded without
    // starting the rescan timer.
    m_keepScanning = false;
    m_outageTold = false;
    m_rescanTimer.stop();
    m_adapterRetry.stop();
    m_candidates.clear();
    if (m_backend->isDiscovering())
        m_backend->stopDiscovery();
    m_connectStarted = false;
    // A live link survives; only an unfinished attempt is dropped. This goes through
    // dropController and not linkDown, so connectbluettoothonoff is not emitted.
    if (!m_linked) {
        m_checkTimer.stop();
        m_serviceTimer.stop();
        dropController();
    }
}

void BLEInterface::addDevice(const QBluetoothDeviceInfo& info)
{
    // The configurations are flags, so a device offering both classic Bluetooth and LE passes.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    const QString name = info.name();
    if (!quietScans())
        qDebug() << "Discovered LE Device name: " << name.left(64) << " isValid: " << info.isValid()
                 << " isCached: " << info.isCached() << " serviceClasses: " << info.rssi()
                 << " Address: " << info.address().toString();
    if (!info.isValid() || !BleNameFilter::accepts(name) || m_passedOver.contains(info.address()))
        return;
    // One device may be reported several times in a scan; the queue holds one entry per address.
    for (const QBluetoothDeviceInfo& known : qAsConst(m_candidates)) {
        if (known.address() == info.address())
            return;
    }
    m_candidates.append(info);
    // The first find is tried at once and later ones wait. With A, B and C found in turn, A gets
    // the controller while B and C stay queued for checkConnectDevice or passOver.
    if (!m_connectStarted) {
        m_connectStarted = true;
        connectCurrentDevice();
    }
    qDebug() << "devices: " << m_candidates.size();
}

void BLEInterface::dropController()
{
    dropServices();
    m_serviceTimer.stop();
    if (!m_controller)
        return;
    // Nothing of the old attempt may reach this object once the next one
    // runs; deleted later, as this may run inside one of its own signals.
    QObject::disconnect(m_controller, nullptr, this, nullptr);
    m_controller->disconnectFromDevice();
    m_controller->deleteLater();
    // deleteLater keeps the object alive until the event loop runs, so the pointer is cleared here
    // for the tests of m_controller to see that no attempt exists.
    m_controller = nullptr;
}

void BLEInterface::dropReadTimers()
{
    // Walks the addresses of the two pointers so that both can be cleared. walkCharacteristics
    // creates a timer only where it finds none, so a pointer left to a timer awaiting deletion
    // would leave the next link without polling.
    for (QPointer<QTimer>* t : {&m_dataReadTimer, &m_cmdReadTimer}) {
        if (*t)
            (*t)->deleteLater();
        *t = nullptr;
    }
}

void BLEInterface::passOver(const char* why)
{
    if (!m_controller)
        return;
    // Read now, because dropController below clears m_controller. addDevice ignores listed
    // addresses, so the same device is not picked again in this round.
    const QBluetoothAddress address(m_controller->remoteAddress());
    qDebug() << why << "- let go:" << m_controller->remoteName().left(64);
    if (!m_passedOver.contains(address))
        m_passedOver.append(address);
    // A writable characteristic in the data service already sets m_linked, so a device may count
    // as linked and still be let go when its command service fails to appear.
    setLinked(false);
    resetCommandLock();
    dropReadTimers();
    dropController();
    m_connectStarted = false;
    // The next candidate is tried without waiting for a tick of the check timer.
    if (!m_candidates.isEmpty()) {
        m_connectStarted = true;
        connectCurrentDevice();
    } else if (!m_backend->isDiscovering()) {
        // Its connection may have ended the discovery before the mouse was
        // heard: the scan goes on, without the devices let go.
        startDiscovery();
    }
}

void BLEInterface::connectCurrentDevice()
{
    qDebug() << "size" << m_candidates.size();
    if (m_candidates.isEmpty())
        return;
    if (m_controller && m_linked)
        disconnectDevice();
    dropController();
    // Starting a running timer restarts it, so each candidate gets the full interval. The device
    // then leaves the queue, and a failed attempt does not come back to it by itself.
    m_checkTimer.start();
    const QBluetoothDeviceInfo device = m_candidates.takeFirst();
    qDebug() << "connectCurrentDevice:" << device.name().left(64);
    m_controller = m_backend->createController(device, this);
    BleController* c = m_controller;
    QObject::connect(c, &BleController::serviceDiscovered, this,
                     [](const QBluetoothUuid& uuid) { qDebug() << "onServiceDiscovered" << uuid; });
    QObject::connect(c, &BleController::discoveryFinished, this, &BLEInterface::onServiceScanDone);
    QObject::connect(c, &BleController::error, this, &BLEInterface::onControllerError);
    QObject::connect(c, &BleController::connected, this, &BLEInterface::onDeviceConnected);
    QObject::connect(c, &BleController::disconnected, this, &BLEInterface::onDeviceDisconnected);
    QObject::connect(c, &BleController::stateChanged, this,
                     [](QLowEnergyController::ControllerState s) { qDebug() << "controlStateChanged" << s; });
    c->connectToDevice();
}

void BLEInterface::checkConnectDevice()
{
    qDebug() << "checkConnectDevice" << m_candidates.size() << m_linked << m_controller.data();
    if (m_linked) {
        m_checkTimer.stop();
        return;
    }
    // A tick without a link means the current attempt took too long; connectCurrentDevice drops it
    // and takes the next candidate.
    if (!m_candidates.isEmpty()) {
        connectCurrentDevice();
        return;
    }
    m_checkTimer.stop();
    if (!m_controller)
        return;
    // The last candidate did not connect either: give the attempt up as a
    // dropped link, so that connection management tries again later.
    qDebug() << "no candidate connected";
    // Unhooked first, so that a disconnected signal does not run linkDown a second time.
    QObject::disconnect(m_controller, nullptr, this, nullptr);
    m_controller->disconnectFromDevice();
    linkDown();
    // Must follow linkDown: scanEnded does nothing while m_controller is set.
    scanEnded();
}

void BLEInterface::onDeviceConnected()
{
    if (!m_controller)
        return;
    m_connectStarted = false;
    if (m_backend->isDiscovering())
        m_backend->stopDiscovery();
    qDebug() << "onScanStop";
    // The time limit for connecting ends here, and m_serviceTimer takes over for the discovery of
    // services.
    m_checkTimer.stop();
    // Kept for searchcmdCharacteristic, which needs it to accept the device as the mouse.
    m_macText = reversedAddress(m_controller->remoteAddress());
    qDebug() << "onDeviceConnected: " << m_controller->remoteName().left(64) << "mac:" << m_macText;
    m_services.clear();
    // The other candidates stay until this one proves to be the mouse.
    m_serviceTimer.start(m_timings.serviceDiscoveryMs);
    m_controller->discoverServices();
}

void BLEInterface::onServiceScanDone()
{
    if (!m_controller)
        return;
    m_services = m_controller->services();
    qDebug() << "onServiceScanDone m_control: " << m_controller.data() << ";m_services: " << m_services.size();
    if (m_services.isEmpty()) {
        qDebug() << "Can't find any services.";
        passOver("no services");
        return;
    }
    update_currentService();
}

void BLEInterface::dropServices()
{
    for (BleService* s : {m_dataService.data(), m_cmdService.data()}) {
        if (!s)
            continue;
        // A late signal of an old service could otherwise pass its data on or confirm a write of
        // the next link.
        QObject::disconnect(s, nullptr, this, nullptr);
        s->deleteLater();
    }
    m_dataService = nullptr;
    m_cmdService = nullptr;
    // With the found characteristics cleared, cmdwrite refuses new frames until the next command
    // service has been walked. Queued pieces go too, as they belong to the old link.
    m_data = {};
    m_cmd = {};
    m_cmdWriteMode = QLowEnergyService::WriteWithResponse;
    clearWrites();
}

void BLEInterface::update_currentService()
{
    if (m_dataService)
        qWarning() << "TTTTT";
    if (m_cmdService)
        qWarning() << "TTTTTTT";
    dropServices();
    qDebug() << "update_currentService";
    for (const QBluetoothUuid& uuid : qAsConst(m_services)) {
        qDebug() << "get uuid :" << uuid;
        // The first service of each kind is taken and repeats are ignored. A null result leaves
        // the pointer empty, which the check below catches.
        if (uuid == kDataService && !m_dataService)
            m_dataService = m_controller->createServiceObject(uuid, this);
        else if (uuid == kCmdService && !m_cmdService)
            m_cmdService = m_controller->createServiceObject(uuid, this);
    }
    if (!m_dataService || !m_cmdService) {
        qDebug() << "Service not found.";
        passOver("not the mouse's services");
        return;
    }

    watchService(m_dataService, {"serviceStateChanged, state: ", "Characteristic Changed: ",
                                 "Characteristic Read: ", "onCharacteristicWrite", "Connecting to m_service..."},
                 &BLEInterface::searchCharacteristic, &BLEInterface::serviceError);
    // The data service's walk may have dropped the device.
    if (m_cmdService)
        watchService(m_cmdService, {"onServicecmdStateChanged, state: ", "onCharacteristiccmdChanged: ",
                                    "onCharacteristiccmdRead: ", "onCharacteristiccmdWrite",
                                    "Connecting to m_servicecmd..."},
                     &BLEInterface::searchcmdCharacteristic, &BLEInterface::servicecmdError);
}

// Hooks up one service, then starts its discovery or, when its details are already known, walks it
// at once. The signals are connected first so that no state change is missed. Values from both
// services leave through the same dataReceived, without their characteristic; the 64-byte cut
// affects the log only.
void BLEInterface::watchService(BleService* service, const ServiceLog& log, void (BLEInterface::*search)(),
                                void (BLEInterface::*onError)(QLowEnergyService::ServiceError))
{
    QObject::connect(service, &BleService::stateChanged, this, [this, log, search](QLowEnergyService::ServiceState s) {
        qDebug() << log.state << s;
        if (s == QLowEnergyService::ServiceDiscovered)
            (this->*search)();
    });
    QObject::connect(service, &BleService::characteristicChanged, this,
                     [this, log](const QBluetoothUuid& uuid, const QByteArray& v) {
                         qDebug().noquote() << log.changed << uuid.toString() << hex(v.left(64));
                         emit dataReceived(v);
                     });
    QObject::connect(service, &BleService::characteristicRead, this,
                     [this, log](const QBluetoothUuid& uuid, const QByteArray& v) {
                         qDebug().noquote() << log.read << uuid.toString() << hex(v.left(64));
                         emit dataReceived(v);
                     });
    QObject::connect(service, &BleService::characteristicWritten, this,
                     [this, log, service](const QBluetoothUuid& uuid, const QByteArray&) {
                         qDebug() << log.written << uuid;
                         // Data service writes, if confirmed, must not count against the command
                         // pieces that sendPieces waits for.
                         if (service == m_cmdService)
                             onPieceWritten(uuid);
                     });
    QObject::connect(service, &BleService::error, this, onError);
    if (service->state() == QLowEnergyService::DiscoveryRequired) {
        qDebug() << log.discovering;
        service->discoverDetails();
    } else {
        (this->*search)();
    }
}

// Keeps one characteristic of each kind, the last one found: with two writable ones, the second is
// used. writeNoResponse is set along with write, so both describe the same characteristic.
BLEInterface::Found BLEInterface::walkCharacteristics(BleService* service, QTimer*& readTimer)
{
    Found found;
    const QList<BleCharacteristic> all = service->characteristics();
    for (const BleCharacteristic& c : all) {
        if (!c.isValid())
            continue;
        if (writable(c)) {
            found.write = c.uuid;
            found.writeNoResponse = bool(c.properties & QLowEnergyCharacteristic::WriteNoResponse);
            // The device counts as linked from its first writable characteristic on, before the
            // rest of the walk is done.
            setLinked(true);
        }
        if (c.properties & QLowEnergyCharacteristic::Read) {
            found.read = c.uuid;
            // One timer per service is enough: further readable characteristics, or a second walk,
            // keep the one already running.
            if (!readTimer) {
                readTimer = new QTimer(this);
                readTimer->setInterval(m_timings.readPollMs);
                QObject::connect(readTimer, &QTimer::timeout, this, &BLEInterface::read);
                readTimer->start();
            }
        }
        if (c.hasNotifyDescriptor) {
            found.notify = c.uuid;
            service->writeNotifyDescriptor(c.uuid, kNotifyOn);
        }
    }
    return found;
}

void BLEInterface::searchCharacteristic()
{
    if (!m_dataService)
        return;
    // The member is a guarded pointer, which cannot bind to the QTimer*& parameter, so it goes in
    // and comes back through a plain one.
    QTimer* timer = m_dataReadTimer;
    m_data = walkCharacteristics(m_dataService, timer);
    m_dataReadTimer = timer;
    if (!m_data.notify.isNull())
        qDebug() << "serviceStateChanged  isValid writeDescriptor";
}

void BLEInterface::searchcmdCharacteristic()
{
    if (!m_cmdService)
        return;
    QTimer* timer = m_cmdReadTimer;
    m_cmd = walkCharacteristics(m_cmdService, timer);
    m_cmdReadTimer = timer;
    if (!m_cmd.write.isNull()) {
        // Without response where the characteristic allows it; BlueZ refuses
        // that mode on a characteristic that only takes confirmed writes.
        m_cmdWriteMode = m_cmd.writeNoResponse ? QLowEnergyService::WriteWithoutResponse
                                              : QLowEnergyService::WriteWithResponse;
    }
    // Until this holds, m_serviceTimer keeps running and will let the device go.
    if (m_linked && !m_macText.isEmpty()) {
        // This is the mouse: the scan is over, and a fresh link has no
        // recording running.
        m_serviceTimer.stop();
        m_candidates.clear();
        m_passedOver.clear();
        m_keepScanning = false;
        m_outageTold = false;
        m_rescanTimer.stop();
        resetCommandLock();
        qDebug() << "send macstr";
        // Sent last: the command characteristic and write mode are set by now, so a receiver may
        // call cmdwrite at once.
        emit sendmacstr();
    }
}

void BLEInterface::read()
{
    // Only asks for the value; the answer arrives later as characteristicRead and goes out through
    // dataReceived.
    if (m_dataService && !m_data.read.isNull())
        m_dataService->readCharacteristic(m_data.read);
}

void BLEInterface::cmdwrite(const QByteArray& data)
{
    if (m_disabled)
        return;
    qDebug().noquote() << "cmdwrite" << hex(data.left(64));
    if (!m_cmdService || m_cmd.write.isNull()) {
        qDebug() << "cmdwrite: no command characteristic";
        return;
    }
    // A frame of two chunks and five bytes becomes three pieces, the last of five bytes, with
    // continuesFrame false, true, true. Empty data queues nothing.
    for (int at = 0; at < data.size(); at += kWriteChunk)
        m_writeQueue.append({data.mid(at, kWriteChunk), at > 0});
    sendPieces();
}

// Writes what may go now. Where the mouse confirms writes, a piece that
// continues a frame waits (never for ever) until every write before it is
// confirmed; the program goes on meanwhile, nothing runs inside a write.
void BLEInterface::sendPieces()
{
    while (!m_writeQueue.isEmpty()) {
        // Tested in every round, as a signal raised during a write may have dropped the service.
        if (!m_cmdService || m_cmd.write.isNull()) {
            clearWrites();
            return;
        }
        const bool confirmed = m_cmdWriteMode == QLowEnergyService::WriteWithResponse;
        // Only a continuing piece waits; the start of a frame goes out at once. With A1, A2, B1
        // queued, A1 is written and A2 waits. Its confirmation releases A2, and B1 follows
        // directly, leaving two writes unconfirmed.
        if (confirmed && m_writeQueue.first().continuesFrame && m_unconfirmed > 0) {
            // A running timer is left alone, otherwise each new cmdwrite would put off the time
            // limit.
            if (!m_confirmTimer.isActive())
                m_confirmTimer.start(m_timings.writeConfirmMs);
            return;
        }
        // Taken off the queue and counted before the write, so that a confirmation arriving inside
        // the call finds both up to date and the piece is not sent twice.
        const QByteArray piece = m_writeQueue.takeFirst().bytes;
        if (confirmed)
            ++m_unconfirmed;
        m_cmdService->writeCharacteristic(m_cmd.write, piece, m_cmdWriteMode);
    }
}

void BLEInterface::onPieceWritten(const QBluetoothUuid& characteristic)
{
    // Skips confirmations that no longer count, such as one arriving after dropWaitingFrame reset
    // the number, which must not fall below zero.
    if (characteristic != m_cmd.write || m_unconfirmed == 0)
        return;
    if (--m_unconfirmed == 0) {
        m_confirmTimer.stop();
        sendPieces();
    }
}

void BLEInterface::dropWaitingFrame(const char* why)
{
    m_confirmTimer.stop();
    // The missing confirmations are written off; otherwise the next frame's second piece would
    // wait for them as well.
    m_unconfirmed = 0;
    if (m_writeQueue.isEmpty() || !m_writeQueue.first().continuesFrame)
        return;
    qWarning() << why << "- the rest of the frame is dropped";
    // Stops at the next frame's start: from A2, A3, B1, B2 the first two are removed, then B1 is
    // sent and B2 waits for its confirmation.
    while (!m_writeQueue.isEmpty() && m_writeQueue.first().continuesFrame)
        m_writeQueue.removeFirst();
    sendPieces();
}

void BLEInterface::clearWrites()
{
    m_writeQueue.clear();
    m_unconfirmed = 0;
    m_confirmTimer.stop();
}

// Reports the link as down at once but only asks the controller to disconnect. The controller and
// services stay until its disconnected signal brings onDeviceDisconnected.
void BLEInterface::disconnectDevice()
{
    if (m_disabled)
        return;
    qDebug() << "disconnectDevice" << m_linked;
    dropReadTimers();
    resetCommandLock();
    setLinked(false);
    if (m_controller)
        m_controller->disconnectFromDevice();
    qDebug() << "end";
}

void BLEInterface::onDeviceDisconnected()
{
    // The controller is finished with, so a repeated or late signal of it must not enter linkDown
    // again.
    if (m_controller)
        QObject::disconnect(m_controller, nullptr, this, nullptr);
    linkDown();
}

void BLEInterface::linkDown()
{
    setLinked(false);
    m_checkTimer.stop();
    m_serviceTimer.stop();
    qDebug() << "controller disconnected" << (m_controller ? m_controller->remoteName().left(64) : QString());
    dropReadTimers();
    // Has to come before dropServices, which clears both the service pointers and the
    // characteristics needed here.
    if (m_cmdService && !m_cmd.notify.isNull())
        m_cmdService->writeNotifyDescriptor(m_cmd.notify, kNotifyOff);
    if (m_dataService && !m_data.notify.isNull())
        m_dataService->writeNotifyDescriptor(m_data.notify, kNotifyOff);
    dropServices();
    if (m_controller) {
        // Later: this may run inside one of the controller's own signals.
        m_controller->deleteLater();
        m_controller = nullptr;
    }
    resetCommandLock();
    // Emitted last, with the controller gone, so that a slot may call scanDevices directly; with
    // an unlinked controller still set, that call would return early.
    emit connectbluettoothonoff();
}

// Ends everything, a live link included, where stopScanning would leave the link up.
void BLEInterface::stopLink()
{
    if (m_disabled)
        return;
    m_backend->stopDiscovery();
    disconnectDevice();
    // The command service may outlive the disconnect request for a while, and no queued piece
    // should follow in that time.
    clearWrites();
    m_checkTimer.stop();
    m_serviceTimer.stop();
    m_adapterRetry.stop();
    m_rescanTimer.stop();
    m_keepScanning = false;
    m_candidates.clear();
}

void BLEInterface::onDeviceScanError(QBluetoothDeviceDiscoveryAgent::Error error)
{
    m_connectStarted = false;
    switch (error) {
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
        qWarning() << "The Bluetooth adaptor is powered off, power it on before doing discovery.";
        // A switched-off adapter is polled at its own interval; the other errors take the ordinary
        // wait between scans.
        waitForAdapter();
        break;
    case QBluetoothDeviceDiscoveryAgent::InputOutputError:
        qWarning() << "Writing or reading from the device resulted in an error.";
        scanEnded();
        break;
    default:
        qWarning() << "An unknown error has occurred.";
        scanEnded();
        break;
    }
}

// The adapter is asked again a little later, so one switched on or plugged
// in meanwhile is used without anyone asking for a new scan.
void BLEInterface::waitForAdapter()
{
    // Repeated calls do not push back a retry that is already planned.
    if (!m_adapterRetry.isActive())
        m_adapterRetry.start(m_timings.adapterRetryMs);
}

void BLEInterface::onScanFinished()
{
    if (!quietScans())
        qDebug() << "onScanFinished";
    m_connectStarted = false;
    if (m_candidates.isEmpty())
        scanEnded(); // nothing left to try (an attempt under way ends it its own way)
}

void BLEInterface::onControllerError(QLowEnergyController::Error error)
{
    qWarning() << (m_controller ? m_controller->errorString() : QString()) << "Controller Error:" << error;
    // Other errors are only logged here; an attempt that then stalls is ended by the check or
    // service timer, whichever is running.
    if (error == QLowEnergyController::ConnectionError && m_controller)
        m_controller->disconnectFromDevice();
}

void BLEInterface::dropLater()
{
    // Passing this as the context cancels the call if the object is destroyed meanwhile. The
    // controller is tested when the time comes, as the link may have ended by itself.
    QTimer::singleShot(m_timings.dropAfterErrorMs, this, [this] {
        if (m_controller)
            disconnectDevice();
    });
}

void BLEInterface::serviceError(QLowEnergyService::ServiceError error)
{
    qDebug() << "Service error:" << error;
    // A failed descriptor write means that notifications were not switched on, so the link is
    // dropped and not kept without them.
    if (error == QLowEnergyService::DescriptorWriteError || error == QLowEnergyService::UnknownError)
        dropLater();
}

void BLEInterface::servicecmdError(QLowEnergyService::ServiceError error)
{
    qWarning() << "Service cmd error:" << error;
    // Done for every error: the rest of a broken frame is useless, while frames queued behind it
    // may still go out before the link is dropped.
    dropWaitingFrame("cmdwrite: the write failed");
    if (error == QLowEnergyService::CharacteristicWriteError || error == QLowEnergyService::UnknownError)
        dropLater();
}
