#include "platform/x11/x11set.h"

#include "platform/platform.h"
#include "platform/x11/x11hotkeyservice.h"
#include "platform/x11/x11inputmonitor.h"
#include "platform/x11/x11keysynth.h"

bool installX11Set(Platform& platform)
{
    if (!platform.hasKeySynth()) {
        auto synth = X11KeySynth::create();
        if (!synth)
            return false;
        platform.setKeySynth(std::move(synth));
    }
    if (!platform.hasHotKeys()) {
        auto hotKeys = X11HotKeyService::create();
        if (!hotKeys)
            return false;
        platform.setHotKeys(std::move(hotKeys));
    }
    if (!platform.hasInputMonitor()) {
        auto monitor = X11InputMonitor::create();
        if (!monitor)
            return false;
        platform.setInputMonitor(std::move(monitor));
    }
    return true;
}
