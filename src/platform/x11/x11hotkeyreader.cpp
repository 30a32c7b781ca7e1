/*
 * Registration turns a key and its modifiers into pairs of keycode and X mask, grabs them on the
 * root window and files them in m_grabs under the caller's id. readEvents drains the connection: a
 * grabbed press enters m_held, starts a repeat timer and emits activated for the ids on that
 * combination; the raw release removes the entry and emits released. The socket notifier wakes it
 * for new data, and registrations queue an extra run. start comes before any event is read and
 * stop ends the work, both on the thread whose event loop serves the object.
 */
#include "platform/x11/x11hotkeyreader.h"

#include "platform/hotkeyservice.h"
#include "platform/x11/x11display.h"
#include "platform/x11/x11keymap.h"
#include "platform/x11/x11keytable.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace {
// The modifier bit (Mod1..Mod5) a modifier key is on, or `fallback`.
unsigned modifierMaskOf(Display* display, std::initializer_list<KeySym> keysyms, unsigned fallback)
{
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return fallback;
    unsigned mask = 0;
    // The table has one row of max_keypermod keycodes per modifier, with Shift in row 0 and Mod1
    // in row 3. With 4 keys per row, Mod4 (row 6) fills entries 24 to 27, and a match there gives
    // 1 << 6 = 64, which is Mod4Mask. The first matching row ends the search.
    for (int mod = Mod1MapIndex; mod <= Mod5MapIndex && !mask; ++mod) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            const KeyCode code = map->modifiermap[mod * map->max_keypermod + i];
            // Unused places in a row hold 0.
            if (!code)
                continue;
            const KeySym sym = XkbKeycodeToKeysym(display, code, 0, 0);
            if (std::find(keysyms.begin(), keysyms.end(), sym) != keysyms.end())
                mask = 1u << mod;
        }
    }
    XFreeModifiermap(map);
    return mask ? mask : fallback;
}
}

X11HotKeyReader::X11HotKeyReader(Display* display)
    : m_display(display),
      m_altMask(modifierMaskOf(display, {XK_Alt_L, XK_Alt_R}, Mod1Mask)),
      m_metaMask(modifierMaskOf(display, {XK_Super_L, XK_Super_R}, Mod4Mask)),
      m_numLockMask(modifierMaskOf(display, {XK_Num_Lock}, Mod2Mask))
{
    int event = 0, error = 0, major = 2, minor = 2;
    if (XQueryExtension(m_display, "XInputExtension", &m_xiOpcode, &event, &error)
        && XIQueryVersion(m_display, &major, &minor) == Success) {
        // Releases are enough here, since presses arrive through the grabs.
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawKeyRelease);
        XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
        XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    } else {
        // XQueryExtension may have filled in an opcode although the version was refused. -1 keeps
        // readEvents from matching generic events and startRepeating from making timers.
        m_xiOpcode = -1;
        qWarning() << "no XInput 2.2: hot-key releases are not reported";
    }
    unsigned delay = 0, interval = 0;
    // On failure or a zero value the default delay and interval stay.
    if (XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &delay, &interval) && delay && interval) {
        m_repeatDelayMs = int(delay);
        m_repeatIntervalMs = int(interval);
    }
    XFlush(m_display);
}

X11HotKeyReader::~X11HotKeyReader()
{
    stop();
}

void X11HotKeyReader::start()
{
    // Made here, so that it belongs to this thread's event loop.
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11HotKeyReader::readEvents);
    // The constructor's round trips may already have read events off the socket, and the notifier
    // would not report those.
    readEventsLater();
}

// The ungrabs need the open connection, and the notifier must go before the descriptor it watches
// is closed. The null m_display turns a second call, such as the destructor's, and a readEvents
// still queued into no-ops.
void X11HotKeyReader::stop()
{
    if (!m_display)
        return;
    for (const QVector<Grab>& grabs : qAsConst(m_grabs))
        for (const Grab& g : grabs)
            ungrab(g);
    m_grabs.clear();
    for (const Held& held : qAsConst(m_held))
        delete held.repeat;
    m_held.clear();
    delete m_notifier;
    m_notifier = nullptr;
    X11Display::close(m_display);
    m_display = nullptr;
}

// Alt and Meta use the bits looked up in the constructor, because the server's modifier map
// decides which Mod bit they are on. Control and Alt, with Alt on Mod1, give 4 | 8 = 12.
unsigned X11HotKeyReader::xMask(quint32 modifiers) const
{
    unsigned mask = 0;
    if (modifiers & HotKeyService::Alt)
        mask |= m_altMask;
    if (modifiers & HotKeyService::Control)
        mask |= ControlMask;
    if (modifiers & HotKeyService::Shift)
        mask |= ShiftMask;
    if (modifiers & HotKeyService::Meta)
        mask |= m_metaMask;
    return mask;
}

// With Num Lock on Mod2 these are 0, 2, 16 and 18, each to be combined with a grab's own mask.
QVector<unsigned> X11HotKeyReader::lockVariants() const
{
    return {0u, unsigned(LockMask), m_numLockMask, unsigned(LockMask) | m_numLockMask};
}

// XGrabKey returns before the server has judged the request, so a refusal shows only in the trap
// after a sync. The pointer mode is asynchronous; the keyboard alone freezes until readEvents
// ungrabs it.
bool X11HotKeyReader::grab(const Grab& g)
{
    X11ErrorTrap trap(m_display);
    const Window root = DefaultRootWindow(m_display);
    for (unsigned lock : lockVariants())
        XGrabKey(m_display, g.keycode, g.mask | lock, root, False, GrabModeAsync, GrabModeSync);
    const int error = trap.sync();
    if (error == 0)
        return true;
    // Part of the variants may be ours now; a half grab would fire only with
    // some lock states.
    for (unsigned lock : lockVariants())
        XUngrabKey(m_display, g.keycode, g.mask | lock, root);
    trap.sync();
    qWarning() << "cannot grab keycode" << g.keycode << "mask" << g.mask
               << (error == BadAccess ? "(held by another client)" : "X error") << error;
    return false;
}

void X11HotKeyReader::ungrab(const Grab& g)
{
    const Window root = DefaultRootWindow(m_display);
    for (unsigned lock : lockVariants())
        XUngrabKey(m_display, g.keycode, g.mask | lock, root);
    XFlush(m_display);
}

// The others are other ids in m_grabs, not other X clients. Ids that share a combination share one
// grab on the server, so it is requested for the first of them and must last until the last is
// gone.
bool X11HotKeyReader::isGrabbedByOthers(const Grab& g, int exceptId) const
{
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it)
        if (it.key() != exceptId && it.value().contains(g))
            return true;
    return false;
}

bool X11HotKeyReader::registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers)
{
    readEventsLater();
    const X11Keymap map = X11Keymap::fetch(m_display);
    const QVector<int> keycodes = map.keycodesFor(X11KeyTable::keysymFor(virtualKey));
    const int kernelKeycode = int(X11KeyTable::kernelKeycodeForFunctionKey(virtualKey));
    if (kernelKeycode) {
        // The mouse's key arrives on this keycode whatever the keymap says.
        if (!registerRawKeycode(id, quint32(kernelKeycode), modifiers))
            return false;
        // Keycodes from the keymap are extras here: a refusal is logged and the key still counts
        // as registered.
        for (int code : keycodes)
            if (code != kernelKeycode && !registerRawKeycode(id, quint32(code), modifiers))
                qWarning() << "virtual key" << virtualKey << "is not grabbed on keycode" << code;
        return true;
    }
    if (keycodes.isEmpty()) {
        qWarning() << "no keycode for virtual key" << virtualKey << ": hot key not grabbed";
        return false;
    }
    // Without a kernel keycode it is all or nothing: one refused keycode releases everything filed
    // under the id.
    for (int code : keycodes) {
        if (!registerRawKeycode(id, quint32(code), modifiers)) {
            unregisterHotKey(id);
            return false;
        }
    }
    return true;
}

bool X11HotKeyReader::registerRawKeycode(int id, quint32 keycode, quint32 modifiers)
{
    const Grab g{int(keycode), xMask(modifiers)};
    if (m_grabs.value(id).contains(g))
        return true;
    readEventsLater();
    // The entry is added only when the server already holds the grab or has just granted it.
    if (!isGrabbedByOthers(g, id) && !grab(g))
        return false;
    m_grabs[id].append(g);
    return true;
}

void X11HotKeyReader::readEventsLater()
{
    QMetaObject::invokeMethod(this, &X11HotKeyReader::readEvents, Qt::QueuedConnection);
}

QVector<int> X11HotKeyReader::idsOn(int keycode, unsigned mask, bool anyMask) const
{
    QVector<int> ids;
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it)
        for (const Grab& g : it.value())
            if (g.keycode == keycode && (anyMask || g.mask == mask)) {
                ids.append(it.key());
                break;
            }
    return ids;
}

bool X11HotKeyReader::unregisterHotKey(int id)
{
    if (!m_grabs.contains(id))
        return false;
    // A key still held keeps its m_held entry: its timer no longer finds this id, and the release
    // clears the entry.
    const QVector<Grab> grabs = m_grabs.take(id);
    for (const Grab& g : grabs)
        if (!isGrabbedByOthers(g, id))
            ungrab(g);
    return true;
}

void X11HotKeyReader::readEvents()
{
    if (!m_display)
        return; // stopped
    // Only the modifiers count; lock and pointer-button bits do not.
    const unsigned relevant = (ShiftMask | ControlMask | Mod1Mask | Mod2Mask | Mod3Mask | Mod4Mask
                               | Mod5Mask) & ~(unsigned(LockMask) | m_numLockMask);
    while (XPending(m_display)) {
        XEvent e;
        XNextEvent(m_display, &e);
        if (e.type == KeyPress) {
            // Hand the keyboard back first: nothing typed meanwhile is lost.
            XUngrabKeyboard(m_display, e.xkey.time);
            // Without the flush the ungrab could wait in Xlib's output buffer while the listeners
            // below run.
            XFlush(m_display);
            const int keycode = int(e.xkey.keycode);
            // The server's own repeat of a key we repeat already.
            if (m_held.contains(keycode) && m_held.value(keycode).repeat)
                continue;
            // A state of 22 (Control 4, Caps Lock 2, Num Lock on Mod2 16) becomes 4, the mask
            // stored for a Control grab.
            const unsigned mask = e.xkey.state & relevant;
            startRepeating(keycode, mask);
            emitActivated(keycode, mask);
        } else if (e.type == GenericEvent && e.xcookie.extension == m_xiOpcode
                   && XGetEventData(m_display, &e.xcookie)) {
            const auto* raw = static_cast<XIRawEvent*>(e.xcookie.data);
            // Copied out because the event data is gone after XFreeEventData. The event type needs
            // no check: raw releases are the only XInput events selected.
            const int keycode = raw->detail;
            XFreeEventData(m_display, &e.xcookie);
            // Raw events report releases of keys that were never grabbed too; those are skipped.
            const auto held = m_held.constFind(keycode);
            if (held == m_held.cend())
                continue;
            delete held->repeat;
            m_held.erase(held);
            // The mask is ignored because the modifiers may be let go before the key. So each id
            // on this keycode gets released, even one whose combination was not the one pressed.
            for (int id : idsOn(keycode, 0, true))
                emit released(id);
        }
    }
}

void X11HotKeyReader::emitActivated(int keycode, unsigned mask)
{
    // A listener may unregister keys: emit from a copy.
    for (int id : idsOn(keycode, mask, false))
        emit activated(id);
}

void X11HotKeyReader::startRepeating(int keycode, unsigned mask)
{
    Held held{mask, nullptr};
    // Without raw events no release is seen; the server's repeats count then.
    if (m_xiOpcode >= 0) {
        held.repeat = new QTimer(this);
        connect(held.repeat, &QTimer::timeout, this, [this, keycode] { repeat(keycode); });
        held.repeat->start(m_repeatDelayMs);
    }
    // This replaces an entry without a timer at most, as readEvents skips presses of a key whose
    // timer exists.
    m_held.insert(keycode, held);
}

void X11HotKeyReader::repeat(int keycode)
{
    const auto held = m_held.constFind(keycode);
    if (held == m_held.cend())
        return;
    // The first timeout comes after the delay, later ones after the interval: with 660 and 40 ms,
    // activations fall at about 0, 660, 700 and 740 ms.
    held->repeat->setInterval(m_repeatIntervalMs);
    emitActivated(keycode, held->mask);
}
