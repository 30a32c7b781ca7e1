#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Every format the clipboard held, so a simulated copy or paste can put the
// user's clipboard back exactly as it was.
struct ClipboardSnapshot {
    QList<QPair<QString, QByteArray>> formats;
    bool isEmpty() const { return formats.isEmpty(); }
};

// The system clipboard. Must be used on the GUI thread.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual ClipboardSnapshot save() = 0;
    virtual void restore(const ClipboardSnapshot& snapshot) = 0;
    virtual QString text() = 0;
    virtual void setText(const QString& text) = 0;

    // Puts `text` on the clipboard for a paste into another window and calls
    // `onFetched` each time a program reads that text while it is still
    // there (on the GUI thread, once the answer to the read has been sent).
    // Returns whether this clipboard sees such reads; when it does not,
    // `onFetched` never runs.
    virtual bool setPasteText(const QString& text, std::function<void()> onFetched)
    {
        Q_UNUSED(onFetched);
        setText(text);
        return false;
    }
};
