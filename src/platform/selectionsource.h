#pragma once
#include <QString>

// The text the user has selected in another program, or "" when none.
class SelectionSource {
public:
    virtual ~SelectionSource() = default;
    virtual QString selectedText() = 0;
};
