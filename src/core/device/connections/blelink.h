#pragma once
#include <QByteArray>
#include <QObject>

// What `MouseDevice` needs of the Bluetooth LE link: the three command
// operations and the values the mouse sends back. The link itself (discovery,
// GATT services, writes) implements this; tests give a fake.
class BleLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Command types as in `MouseCommands::bleCommand`, subject to the
    // recording lock (`BleCommandLock`).
    virtual void bluetoothc_sendcmd(int type) = 0;
    virtual void bluetooth_setdpi(int dpi) = 0;
    virtual void bluetooth_setgunlun(int value) = 0;

signals:
    void dataReceived(const QByteArray& data);
    // The command service is ready; the link counts as up.
    void sendmacstr();
    // The link dropped.
    void connectbluettoothonoff();
};
