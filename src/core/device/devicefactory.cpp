/*
 * Looks the id pair up in a table built on the first call and runs the stored creator, so a model
 * object is made only when its pair is asked for; a pair not in the table gets a plain
 * `HIDDevice`.
 */
#include "core/device/devicefactory.h"

#include "core/device/hiddevice.h"
#include "core/device/mousedevice.h"

#include <QHash>
#include <QPair>

#include <functional>

HIDDevice* createHIDDevice(const QString& vid, const QString& pid)
{
    using Creator = std::function<HIDDevice*()>;
    static const QHash<QPair<QString, QString>, Creator> creators = {
        {{QStringLiteral("046d"), QStringLiteral("c52b")},
         [] { return new TBWMouse(QStringLiteral("046d"), QStringLiteral("c52b")); }},
        {{QStringLiteral("046d"), QStringLiteral("c532")},
         [] { return new HWLDMouse(QStringLiteral("046d"), QStringLiteral("c532")); }},
        {{MouseDevice::kReceiverVid, MouseDevice::kReceiverPid},
         [] { return MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid).data(); }},
    };
    // Letter case matters: "046D" with "c52b" misses the first row and ends in the fallback below.
    const auto it = creators.constFind(qMakePair(vid, pid));
    if (it != creators.constEnd())
        return it.value()();
    return new HIDDevice(vid, pid);
}
