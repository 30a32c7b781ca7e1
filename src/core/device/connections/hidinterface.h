#pragma once
#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

struct hid_device_;
typedef struct hid_device_ hid_device;
class HIDListener;

// The USB HID link to the mouse's receiver: finds and opens its interface 0,
// polls it every 10 ms on the GUI thread and writes command reports to it.
class HidInterface : public QObject {
    Q_OBJECT
public:
    // The one shared link of the program (created on first use, after the
    // application object; released when the application quits).
    static QSharedPointer<HidInterface> getInstance();

    // Tests make their own links; the program uses `getInstance`.
    explicit HidInterface(QObject* parent = nullptr);
    ~HidInterface() override;

    // What the pairing check looks at in one enumerated HID device.
    struct EntryFacts {
        QString manufacturer;
        QString product;
        unsigned short vendorId = 0;
        unsigned short productId = 0;
        int busType = 0; // hid_bus_type
    };
    // True when the entry is the mouse paired over Bluetooth rather than its
    // receiver. The kernel gives Bluetooth HID devices no manufacturer, so
    // without one the bus type and the product name decide.
    static bool isBluetoothPairedMouse(const EntryFacts& entry, unsigned short receiverVid,
                                       unsigned short receiverPid);

    // 1 when the mouse is present as a Bluetooth HID device, else 0. Touches
    // no member: runs on the thread pool.
    int checkBleHidDevice(const QString& vid, const QString& pid) const;

    // 1 when the receiver is open (also when it already was), 0 on failure.
    int connectDevice(const QString& vid, const QString& pid);
    void disconnectDevice();
    bool isOpen() const { return m_device != nullptr; }
    // The 10 ms poll is running.
    bool isPolling() const;
    bool foundInterface() const { return m_found != 0; }
    QByteArray path() const { return QByteArray(m_path); }

    // Each writes one report; bytes written, or -1 (nothing open, unknown type,
    // write failed).
    int sendCmd(int type);
    int sendhiddpi(int dpi);
    int sendhidgunlun(int value);

signals:
    void onData(const QByteArray& info);

public slots:
    void readWorkHiddata(const QByteArray& data);
    void closeHid();

private:
    int write(const QByteArray& report);
    int writeLogged(const QByteArray& report);

    hid_device* m_device = nullptr;
    HIDListener* m_listener = nullptr;
    char m_path[256] = {};
    int m_found = 0;
};
