/*
 * Sends requests over the link that `m_connectType` names and watches for the answer with one
 * single-shot reply timer. `getInfo` and `getBattery` start that timer unless it is already
 * running; when it fires, `checkTimeout` marks the link as lost and hands over to the quiet
 * reconnect. The poll timer and the audio-end timer both lead to `getBattery`, which asks for the
 * device information instead while the serial or the link kind does not fit. `setDPI` and `setWBL`
 * send without starting the reply timer.
 */
#include "core/device/mousedevice.h"

#include "core/audio/wavsegmenter.h"
#include "core/device/connections/blelink.h"
#include "core/device/connections/hidinterface.h"

#include <QCoreApplication>
#include <QDebug>

MouseDevice::MouseDevice(const QString& vid, const QString& pid, QSharedPointer<HidInterface> hid,
                         QObject* parent)
    : HIDDevice(vid, pid, parent)
    , m_hid(std::move(hid))
    , m_replyTimer(this)
    , m_pollTimer(new QTimer(this))
    , m_audioEndTimer(this)
    , m_wavSegments(std::make_unique<WavSegmenter>())
{
    // Registered so that the state can be carried by queued signal connections.
    qRegisterMetaType<LinkState>("LinkState");
    if (m_hid)
        QObject::connect(m_hid.data(), &HidInterface::onData, this, &MouseDevice::analysisData);

    m_replyTimer.setSingleShot(true);
    QObject::connect(&m_replyTimer, &QTimer::timeout, this, &MouseDevice::checkTimeout);

    // One firing makes one request; polling goes on only if the timer is started again.
    m_pollTimer->setSingleShot(true);
    QObject::connect(m_pollTimer, &QTimer::timeout, this, [this] { getBattery(m_pollInterval); });

    // About a second after the last audio packet the mouse has stopped
    // talking: ask for the battery so that a reply frame closes the recording.
    m_audioEndTimer.setInterval(m_timings.audioEndMs);
    m_audioEndTimer.setSingleShot(true);
    QObject::connect(&m_audioEndTimer, &QTimer::timeout, this, [this] {
        // Started before the request because `getBattery` leaves a running reply timer alone; this
        // way the shorter time-out applies even when a longer one was pending.
        startReplyTimer(m_timings.recordEndReplyMs);
        getBattery(m_timings.recordEndReplyMs);
    });

    setUpBatteryPolling();

    // Entry i must belong to button 129 + i, the order `buttonIndex` gives `m_keyTimers`; swapped
    // entries would release the wrong button.
    static constexpr void (MouseDevice::*releases[4])() = {
        &MouseDevice::KeyOne129Over, &MouseDevice::KeyOne130Over,
        &MouseDevice::KeyOne131Over, &MouseDevice::KeyOne132Over};
    for (int i = 0; i < 4; ++i) {
        m_keyTimers[i].setSingleShot(true);
        QObject::connect(&m_keyTimers[i], &QTimer::timeout, this, releases[i]);
    }
}

MouseDevice::~MouseDevice()
{
    discardLastRecording();
}

void MouseDevice::setTimings(const Timings& timings)
{
    m_timings = timings;
    // The timer holds its own copy of this interval, while the other timings are read when they
    // are used.
    m_audioEndTimer.setInterval(m_timings.audioEndMs);
}

QString MouseDevice::description()
{
    return QStringLiteral("old TBWMouse with VID: %1, PID: %2").arg(vid(), pid());
}

void MouseDevice::setBleLink(BleLink* link)
{
    // Without this, setting the same link twice would deliver each packet to the parser twice, and
    // a replaced link would still be heard.
    if (m_ble)
        QObject::disconnect(m_ble, nullptr, this, nullptr);
    m_ble = link;
    if (m_ble) {
        QObject::connect(m_ble, &BleLink::dataReceived, this, &MouseDevice::analysisData);
        QObject::connect(m_ble, &BleLink::sendmacstr, this, &MouseDevice::onBleConnect);
        QObject::connect(m_ble, &BleLink::connectbluettoothonoff, this,
                         &MouseDevice::connectbluettoothonoff);
    }
}

bool MouseDevice::linkThroughReceiver()
{
    if (!m_hid || m_hid->connectDevice(vid(), pid()) != 1)
        return false;
    // Must come before the requests: they choose the link by this state, and under `Disconnected`
    // they would start the reply timer but send nothing.
    m_connectType = HidConnected;
    getInfo();
    getBattery(m_pollInterval);
    emit onConnectState(HidConnected);
    return true;
}

QString MouseDevice::linkModelText() const
{
    switch (m_linkModel) {
    case 2: return QStringLiteral("蓝牙1");
    case 3: return QStringLiteral("蓝牙2");
    case 4: return QStringLiteral("接收器");
    default: return QStringLiteral("未知");
    }
}

void MouseDevice::startReplyTimer(int ms)
{
    qDebug() << "replyTimer start" << ms;
    m_replyTimer.start(ms);
}

void MouseDevice::restartPollTimer(int ms)
{
    if (m_pollTimer->isActive())
        m_pollTimer->stop();
    m_pollTimer->start(ms);
}

// The reply timer starts even when there is no link to send over. `quietLinkStep` relies on that:
// after a failed attempt, the time-out started here brings the next one.
void MouseDevice::getInfo()
{
    // A running timer is not extended, so repeated requests cannot put off the time-out, and the
    // 3000 ms set by `onBleConnect` are not replaced by the 5000 ms used here.
    if (!m_replyTimer.isActive())
        startReplyTimer(m_timings.infoReplyMs);
    if (m_connectType == HidConnected) {
        const int r = m_hid ? m_hid->sendCmd(2) : -1;
        qDebug() << "getInfo sendCmd(2):" << r;
    } else if (m_connectType == BleConnected) {
        if (m_ble)
            m_ble->bluetoothc_sendcmd(2);
        else
            qWarning() << "getInfo: no Bluetooth link";
    }
}

void MouseDevice::getBattery(int ms)
{
    if (m_sn == QLatin1String("unknown")) {
        getInfo();
        return;
    }
    if (!m_replyTimer.isActive())
        startReplyTimer(ms);
    if (m_connectType == HidConnected) {
        // Kind 4 is the receiver. Any other value, such as 0 at the start or `kLinkLost` after a
        // time-out, does not fit this link, so the information is asked for first.
        if (m_linkModel != 4) {
            getInfo();
            return;
        }
        // Old firmware answers the battery only inside its information reply.
        const int type = m_firmware == QLatin1String("A1.0") ? 2 : 3;
        const int r = m_hid ? m_hid->sendCmd(type) : -1;
        qDebug() << "写入成功：" << r;
    } else if (m_connectType == BleConnected) {
        qDebug() << "Ble;" << m_linkModel;
        // The reverse of the receiver case: kind 4 does not fit a Bluetooth link. `closeDevice`
        // leaves `m_linkModel` as it was, so the value can come from an earlier link.
        if (m_linkModel == 4) {
            getInfo();
            return;
        }
        if (m_ble)
            m_ble->bluetoothc_sendcmd(m_firmware == QLatin1String("A1.0") ? 2 : 4);
        else
            qWarning() << "getBattery: no Bluetooth link";
    }
}

// With no link the value is dropped. `m_dpi` is not touched here.
void MouseDevice::setDPI(int value)
{
    if (m_connectType == HidConnected) {
        const int r = m_hid ? m_hid->sendhiddpi(value) : -1;
        qDebug() << "写入成功：" << r;
    } else if (m_connectType == BleConnected && m_ble) {
        m_ble->bluetooth_setdpi(value);
    }
}

void MouseDevice::setWBL(int value)
{
    if (m_connectType == HidConnected) {
        const int r = m_hid ? m_hid->sendhidgunlun(value) : -1;
        qDebug() << "写入成功：" << r;
    } else if (m_connectType == BleConnected && m_ble) {
        m_ble->bluetooth_setgunlun(value);
    }
}

void MouseDevice::checkTimeout()
{
    qDebug() << "heartCount: " << m_timeouts << "linkModel: " << m_linkModel;
    m_replyTimer.stop();
    ++m_timeouts;
    // Only the first time-out of an outage closes the receiver and signals the change; while
    // `m_linkModel` stays `kLinkLost`, later ones just try again.
    if (m_linkModel != kLinkLost) {
        m_linkModel = kLinkLost;
        if (m_connectType == HidConnected) {
            qDebug() << "关闭设备，发出信号1";
            if (m_hid)
                m_hid->disconnectDevice();
        }
        emit onInfoData();
    }
    // Returns at once if a chain of attempts is already running.
    silent_connection();
}
