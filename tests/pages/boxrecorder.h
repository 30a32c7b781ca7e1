#pragma once
// Records every message box a page shows, answers it at once with its only
// button, and runs an optional check at the moment the box would be on
// screen (what a user sees while it is open).
#include "widget/messageboxseam.h"

#include <QList>

#include <functional>

class BoxRecorder {
public:
    explicit BoxRecorder(std::function<void(const MessageBoxSeam::Box&)> whileShown = {})
    {
        MessageBoxSeam::setPresenter([this, whileShown](const MessageBoxSeam::Box& box) {
            boxes.append(box);
            if (whileShown)
                whileShown(box);
            return 2;  // the OK button
        });
    }
    ~BoxRecorder() { MessageBoxSeam::setPresenter({}); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    QList<MessageBoxSeam::Box> boxes;
};
