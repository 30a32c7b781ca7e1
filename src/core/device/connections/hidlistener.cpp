#include "core/device/connections/hidlistener.h"

#include <hidapi/hidapi.h>

#include <QDebug>

HIDWorker::HIDWorker(hid_device* device, QObject* parent)
    : QObject(parent)
    , m_device(device)
    , m_timer(this)
{
    m_timer.setInterval(kPollIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, &HIDWorker::updateMsgReceived);
}

void HIDWorker::start()
{
    qDebug() << "start HID worker...";
    m_readFailing = false;
    m_timer.start();
}

void HIDWorker::stop()
{
    qDebug() << "Stopping HID worker...";
    m_timer.stop();
    emit stopHidListen();
}

void HIDWorker::updateMsgReceived()
{
    if (!m_device) {
        qDebug() << "Failed to open HID device";
        return;
    }
    // The receiver sends about 133 reports a second (one 7.5 ms audio unit
    // each), more than one per tick: read until nothing is waiting, or the
    // kernel's queue fills and drops audio.
    unsigned char buffer[kReadBufferSize];
    for (int i = 0; i < kMaxReadsPerTick && m_device; ++i) {
        const int n = hid_read(m_device, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && !m_readFailing)
                qWarning() << "hid_read failed";
            m_readFailing = n < 0;
            return;
        }
        m_readFailing = false;
        // A report handler may close the link; the loop then ends at once.
        emit dataReceived(QByteArray(reinterpret_cast<const char*>(buffer), n));
    }
}

HIDListener::HIDListener(hid_device* device, QObject* parent)
    : QObject(parent)
    , m_worker(new HIDWorker(device, this))
{
    QObject::connect(m_worker, &HIDWorker::dataReceived, this, &HIDListener::handleData);
    QObject::connect(m_worker, &HIDWorker::stopHidListen, this, &HIDListener::closeHid);
}

void HIDListener::handleData(const QByteArray& data)
{
    qDebug() << "Received HID data:" << data.toHex();
    emit onData(data);
}
