#pragma once
#include "platform/hotkeyservice.h"

#include <QHash>

#include <memory>

typedef struct _XDisplay Display;
class QSocketNotifier;
class QTimer;

// Hot keys as passive key grabs on the root window, on a connection of its
// own read on the GUI thread. Each combination is grabbed four times, with
// and without Caps Lock and Num Lock, so the locks do not hide it.
//
// While a grabbed key is held, X sends every key event to the grabbing
// client; typing into the focused window while the voice key is held would be
// lost. The keys are therefore grabbed in synchronous mode and the keyboard is
// handed straight back after each grabbed press (and each autorepeat press,
// which activates the grab anew). Releases are read from raw XInput 2 events,
// which arrive whoever holds the keyboard.
//
// A held key repeats `activated` from a timer of its own, at the server's
// repeat rate, until its release: the server repeats only the key pressed
// last, so the first key typed while the voice key is held (the typing's own
// Ctrl+V or Backspace) would end the voice key's repeats, and the held key
// would look released a moment later.
class X11HotKeyService : public HotKeyService {
    Q_OBJECT
public:
    // nullptr when the display cannot be opened.
    static std::unique_ptr<X11HotKeyService> create();
    ~X11HotKeyService() override;

    // Grabs every keycode carrying the key's keysym; the kernel's F13 to F24
    // keycodes (the mouse's keys) are grabbed for those keys in any case.
    bool registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers) override;
    bool registerRawKeycode(int id, quint32 keycode, quint32 modifiers) override;
    void unregisterHotKey(int id) override;

private:
    struct Grab {
        int keycode;
        unsigned mask; // X modifier mask without the lock bits
        bool operator==(const Grab& o) const { return keycode == o.keycode && mask == o.mask; }
    };
    explicit X11HotKeyService(Display* display);
    unsigned xMask(quint32 modifiers) const;
    QVector<unsigned> lockVariants() const;
    bool grab(const Grab& g);
    void ungrab(const Grab& g);
    bool isGrabbedByOthers(const Grab& g, int exceptId) const;
    void readEvents();
    // After a request outside readEvents: events Xlib queued meanwhile would
    // not wake the socket notifier.
    void readEventsLater();
    QVector<int> idsOn(int keycode, unsigned mask, bool anyMask) const;
    void emitActivated(int keycode, unsigned mask);
    void startRepeating(int keycode, unsigned mask);
    void repeat(int keycode);

    struct Held {
        unsigned mask = 0;        // the modifiers it was pressed with
        QTimer* repeat = nullptr; // null without XInput 2 (no release is seen)
    };

    Display* m_display;
    QSocketNotifier* m_notifier = nullptr;
    int m_xiOpcode = -1;
    unsigned m_altMask, m_metaMask, m_numLockMask;
    QHash<int, QVector<Grab>> m_grabs;
    QHash<int, Held> m_held; // grabbed keycodes pressed and not yet released
    int m_repeatDelayMs = 660;
    int m_repeatIntervalMs = 40;
};
