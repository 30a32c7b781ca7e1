#include "platform/x11/x11keysynth.h"

#include "platform/x11/x11display.h"
#include "platform/x11/x11keymap.h"
#include "platform/x11/x11keytable.h"

#include <QDebug>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
// Kernel F13 to F24 keycodes belong to the mouse's keys (and are grabbed as
// hot keys), so a temporary binding never uses them.
bool isReservedKeycode(int keycode)
{
    return X11KeyTable::functionKeyForKernelKeycode(quint32(keycode)) != 0;
}
}

std::unique_ptr<X11KeySynth> X11KeySynth::create()
{
    Display* display = X11Display::open();
    if (!display)
        return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        qWarning() << "the X server has no XTest extension: key synthesis is off";
        X11Display::close(display);
        return nullptr;
    }
    return std::unique_ptr<X11KeySynth>(new X11KeySynth(display));
}

X11KeySynth::X11KeySynth(Display* display) : m_display(display) {}

X11KeySynth::~X11KeySynth()
{
    QMutexLocker lock(&m_lock);
    // Keys still down would stay down after we are gone.
    for (int i = m_down.size() - 1; i >= 0; --i)
        XTestFakeKeyEvent(m_display, unsigned(m_down.at(i).second), False, CurrentTime);
    if (!m_down.isEmpty())
        qDebug() << "released" << m_down.size() << "keys still down";
    unbind(m_bound.values().toVector());
    X11Display::close(m_display);
}

int X11KeySynth::sendKeys(const QVector<KeyStroke>& strokes)
{
    QMutexLocker lock(&m_lock);
    const X11Keymap map = X11Keymap::fetch(m_display);
    // Keys this batch pressed and has not released yet, in press order.
    QVector<QPair<quint32, int>> held;
    QVector<int> toUnbind;
    int delivered = 0;
    for (const KeyStroke& stroke : strokes) {
        const unsigned long keysym = X11KeyTable::keysymFor(stroke.virtualKey);
        if (keysym == 0) {
            // As with a virtual key no keyboard has: nothing to press.
            qWarning() << "no X key for virtual key" << stroke.virtualKey;
            ++delivered;
            continue;
        }
        int keycode = 0;
        if (stroke.down) {
            keycode = keycodeForPress(stroke.virtualKey, keysym, map);
        } else if (m_bound.contains(stroke.virtualKey)) {
            keycode = m_bound.take(stroke.virtualKey);
            toUnbind.append(keycode);
        } else {
            keycode = map.keycodeFor(keysym);
        }
        if (keycode == 0 || !XTestFakeKeyEvent(m_display, unsigned(keycode), stroke.down, CurrentTime)) {
            qWarning() << "cannot send virtual key" << stroke.virtualKey << "down" << stroke.down;
            break;
        }
        if (stroke.down) {
            held.append({stroke.virtualKey, keycode});
            if (!m_down.contains({stroke.virtualKey, keycode}))
                m_down.append({stroke.virtualKey, keycode});
        } else {
            held.removeAll({stroke.virtualKey, keycode});
            m_down.removeAll({stroke.virtualKey, keycode});
        }
        ++delivered;
    }
    if (delivered < strokes.size()) {
        // A batch cut short must not leave Ctrl or Shift down for the user.
        for (int i = held.size() - 1; i >= 0; --i) {
            XTestFakeKeyEvent(m_display, unsigned(held.at(i).second), False, CurrentTime);
            m_down.removeAll(held.at(i));
            if (m_bound.value(held.at(i).first) == held.at(i).second)
                toUnbind.append(m_bound.take(held.at(i).first));
        }
    }
    XSync(m_display, False);
    unbind(toUnbind);
    return delivered;
}

int X11KeySynth::keycodeForPress(quint32 virtualKey, unsigned long keysym, const X11Keymap& map)
{
    if (m_bound.contains(virtualKey))
        return m_bound.value(virtualKey);
    if (const int keycode = map.keycodeFor(keysym))
        return keycode;
    const int spare = bindSpareKeycode(keysym, map);
    if (spare)
        m_bound.insert(virtualKey, spare);
    return spare;
}

int X11KeySynth::bindSpareKeycode(unsigned long keysym, const X11Keymap& map)
{
    const QList<int> inUse = m_bound.values();
    for (int code = map.maxKeycode(); code >= map.minKeycode(); --code) {
        if (!map.isUnbound(code) || isReservedKeycode(code) || inUse.contains(code))
            continue;
        KeySym syms[2] = {keysym, keysym};
        X11ErrorTrap trap(m_display);
        XChangeKeyboardMapping(m_display, code, 2, syms, 1);
        if (const int error = trap.sync()) {
            qWarning() << "cannot bind a spare keycode, X error" << error;
            return 0;
        }
        return code;
    }
    qWarning() << "no spare keycode for keysym" << Qt::hex << keysym;
    return 0;
}

void X11KeySynth::unbind(const QVector<int>& keycodes)
{
    if (keycodes.isEmpty())
        return;
    XSync(m_display, False);
    QThread::msleep(kRebindSettleMs);
    for (int code : keycodes) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_display, code, 1, &none, 1);
    }
    XSync(m_display, False);
}

quint32 X11KeySynth::mapVirtualKey(quint32 code, quint32 mapType)
{
    // Scan codes are the kernel's key numbers (X keycode - 8): for the main
    // block of a PC keyboard they are the set-1 scan codes.
    QMutexLocker lock(&m_lock);
    const X11Keymap map = X11Keymap::fetch(m_display);
    switch (mapType) {
    case 0: { // virtual key -> scan code
        const int keycode = map.keycodeFor(X11KeyTable::keysymFor(code));
        return keycode >= 8 ? quint32(keycode - 8) : 0;
    }
    case 1:   // scan code -> virtual key, left and right alike
    case 3: { // scan code -> virtual key, left and right apart
        const quint32 vk = X11KeyTable::virtualKeyFor(map.keysym(int(code) + 8));
        if (mapType == 1 && vk >= 160 && vk <= 165)
            return 16 + (vk - 160) / 2;
        return vk;
    }
    case 2: { // virtual key -> unshifted character, letters as capitals
        const unsigned long sym = X11KeyTable::keysymFor(code);
        if (sym >= XK_a && sym <= XK_z)
            return quint32(sym - XK_a + 'A');
        if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff))
            return quint32(sym);
        return 0;
    }
    default:
        return 0;
    }
}
