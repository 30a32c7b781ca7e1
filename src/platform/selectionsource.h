#pragma once
#include <QString>

// The text the user has selected in another program since the last press of
// the left mouse button, or "" when none.
class SelectionSource {
public:
    virtual ~SelectionSource() = default;
    virtual QString selectedText() = 0;
};
