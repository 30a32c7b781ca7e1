/*
 * Fills the platform's four input slots with X11 implementations, one after another. A slot that
 * is already taken counts as success and its factory is not called.
 */
#include "platform/x11/x11set.h"

#include "platform/platform.h"
#include "platform/x11/x11hotkeyservice.h"
#include "platform/x11/x11inputmonitor.h"
#include "platform/x11/x11keysynth.h"
#include "platform/x11/x11selectionsource.h"

namespace {
// Fills one slot unless a test did; false when the facility cannot be made
// (the slot then gets the null implementation).
template <typename Make, typename Set>
bool fill(bool taken, Make make, Set set)
{
    if (taken)
        return true;
    auto implementation = make();
    if (!implementation)
        return false;
    set(std::move(implementation));
    return true;
}
}

bool installX11Set(Platform& platform)
{
    // The results are joined with &=, which does not short-circuit, so a facility that fails does
    // not keep the later ones from being installed. The result is true only if every slot is
    // filled.
    bool ok = fill(platform.hasKeySynth(), X11KeySynth::create,
                   [&](auto v) { platform.setKeySynth(std::move(v)); });
    ok &= fill(platform.hasHotKeys(), X11HotKeyService::create,
               [&](auto v) { platform.setHotKeys(std::move(v)); });
    ok &= fill(platform.hasInputMonitor(), X11InputMonitor::create,
               [&](auto v) { platform.setInputMonitor(std::move(v)); });
    ok &= fill(platform.hasSelection(), X11SelectionSource::create,
               [&](auto v) { platform.setSelection(std::move(v)); });
    return ok;
}
