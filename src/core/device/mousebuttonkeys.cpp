// The mouse's extra buttons as the desktop delivers them: the keys F17 to
// F20 as global hot keys, with the keyboard hook for any key another program
// holds. What a key event then means is in mousebuttons.cpp.
#include "core/device/mousedevice.h"

#include "global_listen/globalmouse.h"
#include "global_listen/myglobalshortcut.h"

#include <QDebug>

namespace {

struct ButtonKey {
    int button;
    const char* key;
    Qt::ConnectionType connection;
    int hookKey;
    void (MouseDevice::*slot)();
    void (GlobalMouse::*hookSignal)();
};

} // namespace

void MouseDevice::installButtonKeys()
{
    if (m_buttonKeysInstalled)
        return;
    m_buttonKeysInstalled = true;
    static const ButtonKey keys[] = {
        {129, "F18", Qt::QueuedConnection, 129, &MouseDevice::KeyOne129, &GlobalMouse::sendF18},
        {130, "F19", Qt::AutoConnection, 130, &MouseDevice::KeyOne130, &GlobalMouse::sendF19},
        {131, "F20", Qt::AutoConnection, 131, &MouseDevice::KeyOne131, &GlobalMouse::sendF20},
        {132, "F17", Qt::AutoConnection, 128, &MouseDevice::KeyOne132, &GlobalMouse::sendF17},
    };
    for (const ButtonKey& k : keys) {
        auto* shortcut = new MyGlobalShortCut(QString::fromLatin1(k.key), this);
        QObject::connect(shortcut, &MyGlobalShortCut::activated, this, k.slot, k.connection);
        if (shortcut->isRegistered())
            continue;
        qWarning() << "button" << k.button << "through the keyboard hook:" << k.key << "is taken";
        GlobalMouse::addKeyBoard(k.hookKey);
        QObject::connect(GlobalMouse::instance(), k.hookSignal, this, k.slot, Qt::QueuedConnection);
    }
}
