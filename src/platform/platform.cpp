/*
 * Chooses and owns the implementation behind each platform interface. installDefaults() probes for
 * an X display, lets the X11 set fill its slots if there is one, then calls each getter so that
 * the remaining slots get their defaults. The getters share orDefault(), which creates an object
 * only for an empty slot; an implementation set beforehand is therefore kept by them.
 */
#include "platform/platform.h"

#include "platform/linux/desktopautostart.h"
#include "platform/linux/linuxdevicenotifier.h"
#include "platform/linux/linuxosinfo.h"
#include "platform/linux/qtclipboardport.h"
#include "platform/linux/signalcrashhandler.h"
#include "platform/linux/symlinkshelllinks.h"
#include "platform/nullplatform.h"
#include "platform/x11/x11desktopactions.h"
#include "platform/x11/x11set.h"

#include <QDebug>
#include <QGuiApplication>

#include <X11/Xlib.h>

Platform& Platform::instance()
{
    // Built on the first call and destroyed at process exit, which is also when a crash handler
    // still in its slot goes.
    static Platform platform;
    return platform;
}

bool Platform::hasX11Display()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // A probe only: the connection is closed again at once. A set DISPLAY is not proof enough, as
    // the server it names may not answer.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

void Platform::installDefaults()
{
    // The X11 set must come before the getters below, since they put null objects into the input
    // slots that are still empty.
    if (hasX11Display()) {
        if (!installX11Set(*this))
            qWarning() << "X11 input facilities could not be set up; using the null set";
    } else {
        qWarning() << "no X display: key synthesis, hot keys, hooks and selected text are off";
    }
    // Whatever is still empty gets the always-present or the null implementation.
    keySynth();
    hotKeys();
    inputMonitor();
    clipboard();
    selection();
    deviceNotifier();
    autostart();
    shellLinks();
    crashHandler();
    osInfo();
    desktopActions();
}

void Platform::shutdown()
{
    // An emptied slot is not an error afterwards: a getter called later would build a new default
    // object in it.
    m_keySynth.reset();
    m_hotKeys.reset();
    m_inputMonitor.reset();
    m_clipboard.reset();
    m_selection.reset();
    m_deviceNotifier.reset();
    m_autostart.reset();
    m_shellLinks.reset();
    m_osInfo.reset();
    m_desktopActions.reset();
}

namespace {
// An empty slot gets its always-present or null implementation on first use,
// so callers never meet a missing facility.
template <class Default, class Interface>
Interface& orDefault(std::unique_ptr<Interface>& slot)
{
    // For example, the first keySynth() on an empty slot makes a NullKeySynth and later calls
    // return that same object. The reference holds until the slot is reset or replaced.
    if (!slot)
        slot = std::make_unique<Default>();
    return *slot;
}
}

KeySynth& Platform::keySynth() { return orDefault<NullKeySynth>(m_keySynth); }
HotKeyService& Platform::hotKeys() { return orDefault<NullHotKeyService>(m_hotKeys); }
InputMonitor& Platform::inputMonitor() { return orDefault<NullInputMonitor>(m_inputMonitor); }
// Unlike the input facilities, the clipboard has a working default here, so its slot does not
// depend on the X11 set.
ClipboardPort& Platform::clipboard() { return orDefault<QtClipboardPort>(m_clipboard); }
SelectionSource& Platform::selection() { return orDefault<NullSelectionSource>(m_selection); }
DeviceNotifier& Platform::deviceNotifier() { return orDefault<LinuxDeviceNotifier>(m_deviceNotifier); }
Autostart& Platform::autostart() { return orDefault<DesktopAutostart>(m_autostart); }
ShellLinks& Platform::shellLinks() { return orDefault<SymlinkShellLinks>(m_shellLinks); }
CrashHandler& Platform::crashHandler() { return orDefault<SignalCrashHandler>(m_crashHandler); }
OsInfo& Platform::osInfo() { return orDefault<LinuxOsInfo>(m_osInfo); }
// Opens its own X connection only while it shows the desktop, so it is the
// same with or without a display.
DesktopActions& Platform::desktopActions() { return orDefault<X11DesktopActions>(m_desktopActions); }
