#include "platform/platform.h"

#include "platform/linux/desktopautostart.h"
#include "platform/linux/linuxosinfo.h"
#include "platform/linux/qtclipboardport.h"
#include "platform/linux/signalcrashhandler.h"
#include "platform/linux/symlinkshelllinks.h"
#include "platform/nullplatform.h"
#include "platform/x11/x11set.h"

#include <QDebug>
#include <QGuiApplication>

#include <X11/Xlib.h>

Platform& Platform::instance()
{
    static Platform platform;
    return platform;
}

bool Platform::hasX11Display()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

void Platform::installDefaults()
{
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
}

void Platform::shutdown()
{
    m_keySynth.reset();
    m_hotKeys.reset();
    m_inputMonitor.reset();
    m_clipboard.reset();
    m_selection.reset();
    m_deviceNotifier.reset();
    m_autostart.reset();
    m_shellLinks.reset();
    m_crashHandler.reset();
    m_osInfo.reset();
}

KeySynth& Platform::keySynth()
{
    if (!m_keySynth)
        m_keySynth = std::make_unique<NullKeySynth>();
    return *m_keySynth;
}

HotKeyService& Platform::hotKeys()
{
    if (!m_hotKeys)
        m_hotKeys = std::make_unique<NullHotKeyService>();
    return *m_hotKeys;
}

InputMonitor& Platform::inputMonitor()
{
    if (!m_inputMonitor)
        m_inputMonitor = std::make_unique<NullInputMonitor>();
    return *m_inputMonitor;
}

ClipboardPort& Platform::clipboard()
{
    if (!m_clipboard)
        m_clipboard = std::make_unique<QtClipboardPort>();
    return *m_clipboard;
}

SelectionSource& Platform::selection()
{
    if (!m_selection)
        m_selection = std::make_unique<NullSelectionSource>();
    return *m_selection;
}

DeviceNotifier& Platform::deviceNotifier()
{
    if (!m_deviceNotifier)
        m_deviceNotifier = std::make_unique<NullDeviceNotifier>();
    return *m_deviceNotifier;
}

Autostart& Platform::autostart()
{
    if (!m_autostart)
        m_autostart = std::make_unique<DesktopAutostart>();
    return *m_autostart;
}

ShellLinks& Platform::shellLinks()
{
    if (!m_shellLinks)
        m_shellLinks = std::make_unique<SymlinkShellLinks>();
    return *m_shellLinks;
}

CrashHandler& Platform::crashHandler()
{
    if (!m_crashHandler)
        m_crashHandler = std::make_unique<SignalCrashHandler>();
    return *m_crashHandler;
}

OsInfo& Platform::osInfo()
{
    if (!m_osInfo)
        m_osInfo = std::make_unique<LinuxOsInfo>();
    return *m_osInfo;
}
