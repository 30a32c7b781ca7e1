// How the mouse is reached and kept: a presence check on the thread pool
// decides between Bluetooth LE (the mouse is paired as a Bluetooth HID
// device) and the USB receiver; a receiver that cannot be opened is retried;
// a reply that does not come in time starts a quiet reconnect that keeps
// trying. Only one chain of attempts runs at a time; a connect asked for
// meanwhile (a receiver plugged in) is remembered, and a chain that fails
// then starts again instead of giving up.
#include "core/device/mousedevice.h"

#include "core/device/connections/bleinterface.h"
#include "core/device/connections/hidinterface.h"
#include "platform/devicenotifier.h"
#include "utils/apppaths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr int kMaxReceiverFailures = 4; // the fifth failure gives up
}

void MouseDevice::setUpBatteryPolling()
{
    // At link set-up the serial is not known yet, so the first battery
    // request turns into an information request, and a mouse that answers
    // with its battery percentage would never be asked again. Once the serial
    // is known, the next poll is due unless one is already.
    QObject::connect(this, &MouseDevice::onSnChange, this, [this] {
        if (m_connectType != Disconnected && !m_pollTimer->isActive())
            m_pollTimer->start(m_pollInterval);
    });
}

void MouseDevice::notifyConnecting()
{
    emit onConnectState(Scanning);
}

void MouseDevice::connect()
{
    if (m_chainRunning) {
        qDebug() << "connect: an attempt is running; it starts again if it fails";
        m_chainAgain = true;
        return;
    }
    m_chainRunning = true;
    m_chainAgain = false;
    connectAttempt();
}

void MouseDevice::connectAttempt()
{
    emit onConnectState(Scanning);
    qDebug() << "设备扫描中..." << vid() << "," << pid();
    runPresenceCheck([this](int paired) {
        qDebug() << "设备扫描中flag..." << paired;
        QTimer::singleShot(m_timings.linkStepDelayMs, this, [this, paired] { linkStep(paired); });
    });
}

void MouseDevice::runPresenceCheck(std::function<void(int)> then)
{
    auto* watcher = new QFutureWatcher<int>(this);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, then] {
        then(watcher->result());
        watcher->deleteLater();
    });
    // The task holds its own reference to the link: it may outlive this call.
    const QSharedPointer<HidInterface> hid = m_hid;
    const QString v = vid(), p = pid();
    watcher->setFuture(QtConcurrent::run([hid, v, p] { return hid ? hid->checkBleHidDevice(v, p) : 0; }));
}

void MouseDevice::linkStep(int bluetoothPaired)
{
    if (bluetoothPaired == 1) {
        endChain();
        bleConnect();
        return;
    }
    stopBluetoothScans();
    receiverStep();
}

void MouseDevice::stopBluetoothScans()
{
    if (m_ble)
        m_ble->stopScanning();
}

void MouseDevice::receiverStep()
{
    if (linkThroughReceiver()) {
        m_chainAgain = false;
        endChain();
        return;
    }
    ++m_receiverFailures;
    if (m_receiverFailures <= kMaxReceiverFailures) {
        QTimer::singleShot(m_timings.linkStepDelayMs, this, [this] { connectAttempt(); });
        return;
    }
    m_receiverFailures = 0;
    const bool again = m_chainAgain;
    endChain();
    if (again) {
        // The receiver arrived while this attempt ran (its node may not have
        // been ready yet): one more attempt rather than giving up.
        qDebug() << "receiver arrived during the attempt: trying again";
        connect();
        return;
    }
    // As if linked, so that the close runs in full and tells everyone.
    m_connectType = HidConnected;
    closeDevice();
}

void MouseDevice::endChain()
{
    m_chainRunning = false;
    m_chainAgain = false;
}

void MouseDevice::bleConnect()
{
    qDebug() << "bleConnect" << m_ble.data();
    if (!m_ble)
        return;
    if (m_ble->hasCandidates() && m_ble->isLinked())
        onBleConnect();
    else
        m_ble->scanDevices();
}

void MouseDevice::onBleConnect()
{
    qDebug() << "onBleConnect 3000";
    m_connectType = BleConnected;
    emit onConnectState(BleConnected);
    startReplyTimer(m_timings.bleSetupReplyMs);
    getInfo();
    getBattery(m_pollInterval);
}

void MouseDevice::connectbluettoothonoff()
{
    qDebug() << "connectbluettoothonoff linkModel" << m_linkModel << "connectType" << m_connectType;
    startReplyTimer(m_linkModel == 2 || m_linkModel == 3 ? 1 : m_timings.bleDropReplyMs);
}

void MouseDevice::silent_connection()
{
    if (m_chainRunning) {
        qDebug() << "quiet reconnect: an attempt is running already";
        return;
    }
    m_chainRunning = true;
    qDebug() << "silent_connection" << vid() << pid();
    runPresenceCheck([this](int paired) {
        qDebug() << "device flag..." << paired;
        QTimer::singleShot(m_timings.linkStepDelayMs, this, [this, paired] { quietLinkStep(paired); });
    });
}

void MouseDevice::quietLinkStep(int bluetoothPaired)
{
    const bool again = m_chainAgain;
    endChain();
    if (bluetoothPaired == 1) {
        bleConnect();
        getInfo();
    } else {
        stopBluetoothScans();
        const int r = m_hid ? m_hid->connectDevice(vid(), pid()) : 0;
        qDebug() << "silent connectDevice" << r;
        if (r == 1) {
            m_connectType = HidConnected;
            getInfo();
            emit onConnectState(HidConnected);
        } else {
            // Its reply time-out brings the next quiet attempt.
            getInfo();
        }
    }
    if (again && m_connectType == Disconnected)
        connect();
}

void MouseDevice::closeDevice()
{
    qDebug() << "close device";
    if (m_connectType == Disconnected)
        return;
    if (m_replyTimer.isActive())
        m_replyTimer.stop();
    // Nothing of the closed link may run afterwards: a poll, or the end of a
    // recording cut off by the close, would only ask a closed link and start
    // a quiet reconnect nobody asked for.
    m_pollTimer->stop();
    m_audioEndTimer.stop();
    qDebug() << "关闭设备，发出信号";
    if (m_connectType == HidConnected) {
        qDebug() << "关闭设备，发出信号1";
        if (m_hid)
            m_hid->disconnectDevice();
    } else if (m_connectType == BleConnected) {
        qDebug() << "关闭设备，发出信号2";
    }
    m_connectType = Disconnected;
    m_sn = QStringLiteral("unknown");
    m_dpi = 0;
    m_wheelSwitch = 0;
    m_battery = 0;
    m_model = QStringLiteral("unknown");
    country = QStringLiteral("unknown");
    m_firmware = QStringLiteral("unknown");
    emit onInfoData();
    emit onConnectState(Disconnected);
}

void MouseDevice::shutdownDevice()
{
    if (!m_lastRecordFile.isEmpty()) {
        // A bare name lies in the application folder, never the working folder.
        const QString file = QFileInfo(m_lastRecordFile).isAbsolute() ? m_lastRecordFile
                                                                       : AppPaths::filePath(m_lastRecordFile);
        if (QFile::exists(file))
            QFile::remove(file);
    }
    closeDevice();
    if (m_ble) {
        BleLink* link = m_ble;
        m_ble->stopLink();
        setBleLink(nullptr);
        if (link == BLEInterface::existingInstance())
            BLEInterface::ExitInstance();
    }
}

bool MouseDevice::interfaceNameMatches(const QString& name, const QString& vid, const QString& pid)
{
    const QStringList parts = name.split(QLatin1Char('#'));
    if (parts.size() <= 2)
        return false;
    const QStringList ids = parts.at(1).split(QLatin1Char('&'));
    if (ids.size() <= 1)
        return false;
    const QString candidateVid = QStringLiteral("0x") + ids.at(0).mid(4);
    const QString candidatePid = QStringLiteral("0x") + ids.at(1).mid(4);
    return candidateVid.compare(vid, Qt::CaseInsensitive) == 0
        && candidatePid.compare(pid, Qt::CaseInsensitive) == 0;
}

bool MouseDevice::followDeviceNotifier(DeviceNotifier* notifier)
{
    if (!notifier)
        return false;
    QObject::connect(notifier, &DeviceNotifier::deviceArrived, this, &MouseDevice::onDeviceArrived,
                     Qt::UniqueConnection);
    QObject::connect(notifier, &DeviceNotifier::deviceRemoved, this, &MouseDevice::onDeviceRemoved,
                     Qt::UniqueConnection);
    if (notifier->start())
        return true;
    qWarning() << "no USB notices: a receiver plugged in later is not linked by itself";
    return false;
}

void MouseDevice::onDeviceArrived(const QString& name)
{
    if (!interfaceNameMatches(name, vid(), pid()))
        return;
    qDebug() << "receiver arrived; link" << m_connectType;
    if (m_connectType != Disconnected)
        return;
    // Linked again by the time the delay is over (the attempt that was
    // running when the notice came succeeded): nothing left to do.
    QTimer::singleShot(m_timings.arrivalDelayMs, this, [this] {
        if (m_connectType == Disconnected)
            connect();
    });
}

void MouseDevice::onDeviceRemoved(const QString& name)
{
    if (!interfaceNameMatches(name, vid(), pid()))
        return;
    qDebug() << "receiver removed; link" << m_connectType;
    if (m_connectType == HidConnected)
        closeDevice();
}
