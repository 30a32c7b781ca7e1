#pragma once
#include "platform/clipboardport.h"

// The clipboard through QClipboard; every MIME format is kept on save. On X11
// a paste text reports each read by another program: the text is served from
// our own QMimeData, whose data is asked for when a SelectionRequest arrives.
class QtClipboardPort : public ClipboardPort {
public:
    ClipboardSnapshot save() override;
    void restore(const ClipboardSnapshot& snapshot) override;
    QString text() override;
    void setText(const QString& text) override;
    bool setPasteText(const QString& text, std::function<void()> onFetched) override;
};
