#pragma once
#include "platform/hotkeyservice.h"

#include <QThread>

#include <functional>
#include <memory>

class X11HotKeyReader;

// Hot keys as passive key grabs on the root window (X11HotKeyReader), read
// and answered on a thread of their own with an X connection of their own.
// A grabbed key press freezes every program's keyboard until the grabbing
// client gives it back; were that done on the GUI thread, a busy GUI thread
// (a blocking request, a clipboard read, a hung handler) would freeze the
// desktop's keyboard while the voice key is held. The GUI thread asks the
// hot-key thread to grab and ungrab and waits for the answer; the hot-key
// thread never waits for the GUI thread. `activated` and `released` reach the
// GUI thread queued, in the order they happened.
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
    bool unregisterHotKey(int id) override;

private:
    explicit X11HotKeyService(X11HotKeyReader* reader);
    // Runs `job` on the hot-key thread and returns its result.
    bool onReaderThread(const std::function<bool()>& job);

    QThread m_thread;
    X11HotKeyReader* m_reader; // lives on m_thread; deleted once it has ended
};
