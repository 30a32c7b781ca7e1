// The program's one mouse over the shared links, wired to the desktop: the
// platform layer decides whether Bluetooth LE may run and delivers the
// buttons' keys. Kept apart from the mouse's own code, which needs none of it.
#include "core/device/connections/bleinterface.h"
#include "core/device/connections/hidinterface.h"
#include "core/device/connections/qtblebackend.h"
#include "core/device/mousedevice.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDebug>

QSharedPointer<MouseDevice> MouseDevice::getInstance(const QString& vid, const QString& pid)
{
    // The platform layer first, so that it outlives the mouse (its hot keys)
    // when a program ends without quitting its event loop.
    Platform::instance();
    static QSharedPointer<MouseDevice> instance;
    if (!instance) {
        if (!QCoreApplication::instance())
            qWarning() << "MouseDevice created before the application object";
        instance.reset(new MouseDevice(vid, pid, HidInterface::getInstance()));
        instance->setBleLink(BLEInterface::getInstance(instance.data()));
        instance->installButtonKeys();
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { instance.reset(); });
    }
    return instance;
}

BLEInterface* BLEInterface::getInstance(QObject* parent)
{
    if (!s_shared) {
        // Bluetooth LE is left off on systems too old for it; Linux counts as new enough.
        const bool disabled = !Platform::instance().osInfo().isWindows10OrLater();
        s_shared = new BLEInterface(std::make_unique<QtBleBackend>(), parent, disabled);
    }
    return s_shared;
}
