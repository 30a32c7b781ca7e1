#pragma once
// Produces input as a user would, through XTest on a connection of its own,
// independent of the code under test.
#include <QByteArray>
#include <QPoint>

typedef struct _XDisplay Display;

class XTestDriver {
public:
    XTestDriver();
    ~XTestDriver();
    bool isValid() const { return m_display != nullptr; }
    Display* display() const { return m_display; }
    void key(int keycode, bool down);
    void tap(int keycode) { key(keycode, true); key(keycode, false); }
    int keycodeOf(unsigned long keysym);
    void moveTo(QPoint p);
    void button(int button, bool down);
    // A left click at a global position.
    void click(QPoint p);
    // A left-button drag in `steps` moves.
    void drag(QPoint from, QPoint to, int steps = 8);
    // Taps the keys of lower-case letters, digits and spaces (no Shift).
    void typeText(const QByteArray& text);
    // True when the lock (Caps or Num) is on, as the server's indicator says.
    bool lockOn(unsigned long lockKeysym);
    void setLock(unsigned long lockKeysym, bool on);
    void sync();
    // True when a window manager has announced itself on the root window
    // (_NET_SUPPORTING_WM_CHECK), as with-xvfb.sh --wm makes sure.
    bool windowManagerRunning();
    // The window that holds the keyboard focus (0 for none), and the name of
    // the nearest window at or above one that has a name.
    unsigned long focusWindow();
    QByteArray windowName(unsigned long window);

private:
    Display* m_display = nullptr;
};
