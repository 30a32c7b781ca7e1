#pragma once
#include <QByteArray>
#include <QObject>
#include <QTimer>

struct hid_device_;
typedef struct hid_device_ hid_device;

// Polls the open receiver for input reports on the GUI thread.
class HIDWorker : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 10;
    static constexpr int kReadBufferSize = 244;
    // The kernel keeps at most 64 reports per open hidraw node; one tick never
    // needs more reads than that to empty it.
    static constexpr int kMaxReadsPerTick = 64;

    explicit HIDWorker(hid_device* device, QObject* parent = nullptr);

    void setDevice(hid_device* device) { m_device = device; }
    hid_device* device() const { return m_device; }
    bool isPolling() const { return m_timer.isActive(); }

    void start();
    void stop();

signals:
    void dataReceived(const QByteArray& data);
    void stopHidListen();

public slots:
    void updateMsgReceived();

private:
    hid_device* m_device = nullptr;
    QTimer m_timer;
    bool m_readFailing = false;
};

// Carries the worker's reports to `HidInterface`.
class HIDListener : public QObject {
    Q_OBJECT
public:
    explicit HIDListener(hid_device* device, QObject* parent = nullptr);
    HIDWorker* worker() const { return m_worker; }

signals:
    void onData(const QByteArray& data);
    void closeHid();

public slots:
    void handleData(const QByteArray& data);

private:
    HIDWorker* m_worker;
};
