#pragma once
#include "platform/inputmonitor.h"

#include "platform/x11/x11keymap.h"

#include <memory>

typedef struct _XDisplay Display;
class QSocketNotifier;

// The desktop's keyboard and mouse through XInput 2 raw events on the root
// window, read on the GUI thread from a connection of its own. Raw events
// arrive whoever has the focus or a grab, and carry no autorepeat.
class X11InputMonitor : public InputMonitor {
    Q_OBJECT
public:
    // nullptr when the display cannot be opened or lacks XInput 2.2.
    static std::unique_ptr<X11InputMonitor> create();
    ~X11InputMonitor() override;

    bool start() override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    RepeatTiming repeatTiming() const override;

    // The virtual key a keycode reports under the current keymap.
    quint32 virtualKeyOf(int keycode) const;

private:
    X11InputMonitor(Display* display, int opcode);
    void select(bool on);
    void readEvents();
    void readEventsLater();
    QPoint pointer() const;

    Display* m_display;
    int m_opcode;
    bool m_running = false;
    QSocketNotifier* m_notifier = nullptr;
    X11Keymap m_keymap;
    RepeatTiming m_repeatTiming;
};
