#pragma once
#include "core/device/mousecommands.h"

#include <QByteArray>
#include <QObject>

// The Bluetooth LE link as `MouseDevice` sees it: the command operations
// (built here, with the recording lock) and the values the mouse sends back.
// The link itself supplies the write and its link flag, and resets the lock
// whenever it is taken down. Tests give a fake.
class BleLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Command types as in `MouseCommands::bleCommand`. While a recording runs
    // only the stop command passes. Nothing is sent, and nothing remembered,
    // while no link is up: a command that did not go out never holds the lock.
    void bluetoothc_sendcmd(int type);
    // Not subject to the recording lock.
    void bluetooth_setdpi(int dpi);
    void bluetooth_setgunlun(int value);

    int lastCmd() const { return m_lock.lastCmd(); }

    virtual bool isLinked() const = 0;
    // Writes one command frame to the command characteristic.
    virtual void cmdwrite(const QByteArray& data) = 0;
    // Looks for the mouse nearby and links the first that answers; while no
    // link comes up the scan is repeated, until `stopScanning`.
    virtual void scanDevices() = 0;
    // Bluetooth is no longer the way to the mouse: no more scans or attempts
    // (a link that is up stays).
    virtual void stopScanning() = 0;
    // Nearby devices found and not yet tried.
    virtual bool hasCandidates() const = 0;
    // At shutdown: no more discovery, the device dropped, the candidates forgotten.
    virtual void stopLink() = 0;

signals:
    void dataReceived(const QByteArray& data);
    // The command service is ready; the link counts as up.
    void sendmacstr();
    // The link dropped.
    void connectbluettoothonoff();

protected:
    // Call whenever the link is taken down, so that a recording lost with it
    // does not block later commands.
    void resetCommandLock() { m_lock.reset(); }

private:
    BleCommandLock m_lock;
};
