#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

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
};
