#pragma once
// A focused text field for typing tests: it applies what a FakeKeySynth
// delivers, on the thread that sends it. Ctrl+V pastes the FakeClipboard's
// text, Backspace deletes one code point before the cursor (as a Qt line edit
// does: a surrogate pair goes at once), Return inserts a line break, letters,
// digits and Space type themselves (Shift for capitals). The cursor stays at
// the end.
//
// A field that pastes asynchronously (a GTK entry, a browser) is had with
// setPastesWhenFetched(true): Ctrl+V then only asks for the text, every other
// key still applies at once, and the text arrives when the test calls
// deliverPastes(), which reads the clipboard then and tells it of the fetch.
#include "fakes/fakeplatform.h"

#include <QMutex>
#include <QSet>
#include <QString>

class VirtualEditor {
public:
    VirtualEditor(FakeKeySynth& synth, FakeClipboard& clipboard);
    ~VirtualEditor();
    VirtualEditor(const VirtualEditor&) = delete;
    VirtualEditor& operator=(const VirtualEditor&) = delete;

    QString text() const;
    void setText(const QString& text);
    int pasteCount() const;

    void setPastesWhenFetched(bool on);
    int pendingPastes() const;
    // GUI thread (where the clipboard serves reads).
    void deliverPastes();

private:
    void apply(const KeyStroke& stroke);
    bool isDown(std::initializer_list<quint16> keys) const;

    FakeKeySynth& m_synth;
    FakeClipboard& m_clipboard;
    mutable QMutex m_lock;
    QString m_text;
    QSet<quint16> m_down;
    int m_pastes = 0;
    bool m_pastesWhenFetched = false;
    int m_pending = 0;
};
