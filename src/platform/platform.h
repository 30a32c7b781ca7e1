#pragma once
// The platform layer: small interfaces for what the program needs of the
// desktop (key synthesis, hot keys, global input, clipboard, selected text,
// USB notices, autostart, shortcut files, crash reports, OS facts, desktop
// actions).
// `Platform` holds the implementation of each in use. At start-up it picks the
// X11 set when an X display is there and a null set otherwise; tests install
// fakes from tests/support/fakes/.
#include "platform/autostart.h"
#include "platform/clipboardport.h"
#include "platform/crashhandler.h"
#include "platform/desktopactions.h"
#include "platform/devicenotifier.h"
#include "platform/hotkeyservice.h"
#include "platform/inputmonitor.h"
#include "platform/keysynth.h"
#include "platform/osinfo.h"
#include "platform/selectionsource.h"
#include "platform/shelllinks.h"

#include <memory>

class Platform {
public:
    static Platform& instance();

    // Installs the real implementations. Call once after the application object
    // exists; anything a test installed before stays.
    void installDefaults();
    // Deletes every implementation but the crash handler; called when the
    // application quits, so no object outlives the event loop it was made on.
    // The crash handler stays until the process ends: a crash while windows
    // are destroyed, during the wait for background work or in libcurl's
    // clean-up is still reported.
    void shutdown();

    KeySynth& keySynth();
    HotKeyService& hotKeys();
    InputMonitor& inputMonitor();
    ClipboardPort& clipboard();
    SelectionSource& selection();
    DeviceNotifier& deviceNotifier();
    Autostart& autostart();
    ShellLinks& shellLinks();
    CrashHandler& crashHandler();
    OsInfo& osInfo();
    DesktopActions& desktopActions();

    void setKeySynth(std::unique_ptr<KeySynth> v) { m_keySynth = std::move(v); }
    void setHotKeys(std::unique_ptr<HotKeyService> v) { m_hotKeys = std::move(v); }
    void setInputMonitor(std::unique_ptr<InputMonitor> v) { m_inputMonitor = std::move(v); }
    void setClipboard(std::unique_ptr<ClipboardPort> v) { m_clipboard = std::move(v); }
    void setSelection(std::unique_ptr<SelectionSource> v) { m_selection = std::move(v); }
    void setDeviceNotifier(std::unique_ptr<DeviceNotifier> v) { m_deviceNotifier = std::move(v); }
    void setAutostart(std::unique_ptr<Autostart> v) { m_autostart = std::move(v); }
    void setShellLinks(std::unique_ptr<ShellLinks> v) { m_shellLinks = std::move(v); }
    void setCrashHandler(std::unique_ptr<CrashHandler> v) { m_crashHandler = std::move(v); }
    void setOsInfo(std::unique_ptr<OsInfo> v) { m_osInfo = std::move(v); }
    void setDesktopActions(std::unique_ptr<DesktopActions> v) { m_desktopActions = std::move(v); }

    // Whether a slot the X11 set fills is taken already (by a test's fake).
    bool hasKeySynth() const { return bool(m_keySynth); }
    bool hasHotKeys() const { return bool(m_hotKeys); }
    bool hasInputMonitor() const { return bool(m_inputMonitor); }
    bool hasSelection() const { return bool(m_selection); }

    // True when an X display can be opened; the X11 set needs one.
    static bool hasX11Display();

private:
    Platform() = default;
    std::unique_ptr<KeySynth> m_keySynth;
    std::unique_ptr<HotKeyService> m_hotKeys;
    std::unique_ptr<InputMonitor> m_inputMonitor;
    std::unique_ptr<ClipboardPort> m_clipboard;
    std::unique_ptr<SelectionSource> m_selection;
    std::unique_ptr<DeviceNotifier> m_deviceNotifier;
    std::unique_ptr<Autostart> m_autostart;
    std::unique_ptr<ShellLinks> m_shellLinks;
    std::unique_ptr<CrashHandler> m_crashHandler;
    std::unique_ptr<OsInfo> m_osInfo;
    std::unique_ptr<DesktopActions> m_desktopActions;
};
