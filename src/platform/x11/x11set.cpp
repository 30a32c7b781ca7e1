#include "platform/x11/x11set.h"

#include "platform/platform.h"
#include "platform/x11/x11keysynth.h"

bool installX11Set(Platform& platform)
{
    if (!platform.hasKeySynth()) {
        auto synth = X11KeySynth::create();
        if (!synth)
            return false;
        platform.setKeySynth(std::move(synth));
    }
    return true;
}
