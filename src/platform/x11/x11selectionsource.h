#pragma once
#include "platform/selectionsource.h"

#include <memory>

typedef struct _XDisplay Display;
class QSocketNotifier;

// The selected text of another program: the X PRIMARY selection, which every
// X program sets to what the user selects. Only a selection made since the
// last left-button press counts, so a press or drag that selected nothing
// does not return an old selection. Owner changes (XFixes) and button presses
// (XInput 2 raw events) are read on one connection, so both carry the
// server's time and their order is the server's. No key is injected.
class X11SelectionSource : public SelectionSource {
public:
    // nullptr when the display cannot be opened or lacks XFixes or XInput 2.
    static std::unique_ptr<X11SelectionSource> create();
    ~X11SelectionSource() override;

    QString selectedText() override;

    // Texts longer than this are cut: a selection this large is not a word
    // to translate.
    static constexpr int kMaxLength = 4096;
    static constexpr int kReplyTimeoutMs = 500;

private:
    X11SelectionSource(Display* display, int xfixesEvent, int xiOpcode);
    void handleEvent(void* event);
    void drainEvents();
    bool waitForConversion(unsigned long target, QByteArray* bytes);

    Display* m_display;
    // Reads events as they come, so a long day's clicks do not pile up.
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_xfixesEvent;
    int m_xiOpcode;
    unsigned long m_window = 0;
    unsigned long m_property = 0;
    unsigned long m_owner = 0;
    unsigned long m_ownerChangedAt = 0;
    unsigned long m_lastPressAt = 0;
    bool m_seenChange = false;
};
