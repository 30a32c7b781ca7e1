#pragma once
// The focused window of the fake platform, for the control centre's typing:
// a FakeClipboard and a key synth that writes down what the keys did,
// installed in the platform layer, and a VirtualEditor on them. Build it
// after the case's TestEnv (which drops the fakes when the case ends) and
// let it go before; the typing queue must be idle by then (drainTyping).
#include "fakes/fakeplatform.h"
#include "fakes/virtualeditor.h"

#include <QMutex>
#include <QSet>
#include <QStringList>

#include <memory>

// What the keys did in the window, one entry per step: "+text" for a paste
// (Ctrl+V with the clipboard's text at that moment), "-n" for a run of n
// Backspace presses with nothing between them.
class TypingLogSynth : public FakeKeySynth {
public:
    explicit TypingLogSynth(FakeClipboard& clipboard) : m_clipboard(clipboard) {}
    int sendKeys(const QVector<KeyStroke>& strokes) override;
    QStringList operations() const;
    int backspaces() const;
    int pastes() const;
    // Any key held down now (a paste's Ctrl or V not yet released).
    bool anyKeyDown() const;

private:
    FakeClipboard& m_clipboard;
    mutable QMutex m_mutex;
    QSet<quint16> m_down;
    QStringList m_operations;
    int m_backspaces = 0;
    int m_pastes = 0;
};

class TypingDesk {
public:
    TypingDesk();
    ~TypingDesk();
    TypingDesk(const TypingDesk&) = delete;
    TypingDesk& operator=(const TypingDesk&) = delete;

    // The global typing queue has carried out the tasks queued before this
    // call: a finish task of its own, whose finish signal reaches whoever
    // listens (a control centre too). Call it when no other finish task is
    // on its way, or it may return at that one. False after `ms`.
    static bool drainTyping(int ms = 15000);

    FakeClipboard* clipboard = nullptr; // owned by the platform layer
    TypingLogSynth* keys = nullptr;     // owned by the platform layer
    std::unique_ptr<VirtualEditor> editor;
};
