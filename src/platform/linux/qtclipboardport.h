#pragma once
#include "platform/clipboardport.h"

// The clipboard through QClipboard; every MIME format is kept on save.
class QtClipboardPort : public ClipboardPort {
public:
    ClipboardSnapshot save() override;
    void restore(const ClipboardSnapshot& snapshot) override;
    QString text() override;
    void setText(const QString& text) override;
};
