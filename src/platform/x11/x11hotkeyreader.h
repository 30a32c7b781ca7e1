#pragma once
#include <QHash>
#include <QObject>
#include <QVector>

typedef struct _XDisplay Display;
class QSocketNotifier;
class QTimer;

// The hot keys' own X connection: passive key grabs on the root window, and
// the reading of what they catch. It lives on a thread of its own (see
// X11HotKeyService) and never waits for any other thread, so the keyboard is
// given back however busy the rest of the program is. Each combination is
// grabbed four times, with and without Caps Lock and Num Lock, so the locks
// do not hide it.
//
// While a grabbed key is held, X sends every key event to the grabbing
// client; typing into the focused window while the voice key is held would be
// lost. The keys are therefore grabbed in synchronous mode and the keyboard is
// handed straight back after each grabbed press (and each autorepeat press,
// which activates the grab anew, freezing every program's keyboard until it
// is handed back). Releases are read from raw XInput 2 events, which arrive
// whoever holds the keyboard.
//
// A held key repeats `activated` from a timer of its own, at the server's
// repeat rate, until its release: the server repeats only the key pressed
// last, so the first key typed while the voice key is held (the typing's own
// Ctrl+V or Backspace) would end the voice key's repeats, and the held key
// would look released a moment later.
class X11HotKeyReader : public QObject {
    Q_OBJECT
public:
    // Takes over `display`; call start() on the reader's own thread.
    explicit X11HotKeyReader(Display* display);
    ~X11HotKeyReader() override;

    // On the reader's thread from here on.
    void start();
    // Ungrabs every key and closes the connection.
    void stop();
    // As HotKeyService's functions of the same names.
    bool registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers);
    bool registerRawKeycode(int id, quint32 keycode, quint32 modifiers);
    bool unregisterHotKey(int id);

signals:
    void activated(int id);
    void released(int id);

private:
    struct Grab {
        int keycode;
        unsigned mask; // X modifier mask without the lock bits
        bool operator==(const Grab& o) const { return keycode == o.keycode && mask == o.mask; }
    };
    struct Held {
        unsigned mask = 0;        // the modifiers it was pressed with
        QTimer* repeat = nullptr; // null without XInput 2 (no release is seen)
    };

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

    Display* m_display;
    QSocketNotifier* m_notifier = nullptr;
    int m_xiOpcode = -1;
    unsigned m_altMask, m_metaMask, m_numLockMask;
    QHash<int, QVector<Grab>> m_grabs;
    QHash<int, Held> m_held; // grabbed keycodes pressed and not yet released
    int m_repeatDelayMs = 660;
    int m_repeatIntervalMs = 40;
};
