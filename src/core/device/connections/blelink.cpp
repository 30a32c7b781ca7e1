/*
 * Turns command types, DPI and wheel values into frames built by `MouseCommands` and passes them
 * to the subclass's `cmdwrite`; only typed commands go through the link check and the recording
 * lock on the way.
 */
#include "core/device/connections/blelink.h"

#include <QDebug>

void BleLink::bluetoothc_sendcmd(int type)
{
    qDebug() << "BLEInterface::bluetoothc_sendcmd cmdtype:" << type << isLinked();
    const QByteArray frame = MouseCommands::bleCommand(type);
    if (frame.isEmpty()) {
        qWarning() << "BLEInterface::bluetoothc_sendcmd unknown type" << type;
        return;
    }
    if (!isLinked()) {
        qDebug() << "BLEInterface::bluetoothc_sendcmd not sent: no link";
        return;
    }
    // Asked last, so an unknown type or a missing link returns before the lock sees the command.
    if (!m_lock.accept(type))
        return;
    cmdwrite(frame);
}

void BleLink::bluetooth_setdpi(int dpi)
{
    qDebug() << "bluetooth_setdpi" << MouseCommands::bleDpiHex(dpi);
    cmdwrite(MouseCommands::bleDpi(dpi));
}

void BleLink::bluetooth_setgunlun(int value)
{
    qDebug() << "bluetooth_setgunlun" << MouseCommands::bleWheelHex(value);
    cmdwrite(MouseCommands::bleWheel(value));
}
