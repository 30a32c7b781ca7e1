#pragma once
#include <QMetaType>

// How the program is linked to the mouse right now. The values are stored and
// compared as plain ints by callers (`MouseDevice::connectType`), so they are fixed.
enum LinkState : int {
    Scanning = -1,     // linking has started
    Disconnected = 0,  // no link
    HidConnected = 1,  // through the USB receiver
    BleConnected = 2,  // over Bluetooth LE
};

Q_DECLARE_METATYPE(LinkState)
