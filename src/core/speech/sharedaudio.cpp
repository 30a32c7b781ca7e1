/*
 * Picks the mouse by its receiver's vendor and product ids.
 */
#include "core/speech/sharedaudio.h"

#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"

QObject* sharedMouseAudio()
{
    return createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid);
}
