#pragma once
#include <QString>

#include <memory>

// The typing worker's way to the clipboard, which belongs to the GUI thread.
// The worker blocks while the GUI thread sets the text, as a blocking queued
// call would, but a quit makes every wait return at once: after the event
// loop has ended nothing would ever set the text, and pasting then would put
// the user's old clipboard into the window.
//
// It also keeps pastes in order on clipboards that report reads (X11): a
// window fetches the text only when it handles the Ctrl+V, so the next text
// must not replace it before that fetch, or the window pastes the newer text
// in place of the older one; nor may the next keys overtake it.
class ClipboardHandOver {
public:
    ClipboardHandOver();
    ~ClipboardHandOver();
    ClipboardHandOver(const ClipboardHandOver&) = delete;
    ClipboardHandOver& operator=(const ClipboardHandOver&) = delete;

    // Worker thread: sets `text` through the GUI thread and waits until it is
    // set. False when a quit came first; the text is then never set.
    bool setText(const QString& text);
    // Worker thread: the paste keys go out now; reads of the text from now on
    // are the paste target's (a clipboard manager reads right after the set).
    // The text keeps the clipboard from selected-text captures until it is
    // fetched, at most `fetchLimitMs` from now.
    void markPasteSent(int fetchLimitMs);
    // Worker thread: the paste keys are out.
    void markPasteKeysDone();
    // Worker thread: waits until the text set last was read after its paste
    // keys, at most `limitMs`, or until a quit. Returns at once when the
    // clipboard does not report reads or nothing was pasted. False when the
    // wait ended without a read.
    bool waitUntilFetched(int limitMs);

    // Any thread: ends every wait now and makes later ones return at once.
    void quit();
    bool isQuitting() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
