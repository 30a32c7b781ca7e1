#pragma once
// Where a page shows a command's or a search's result for the user: the
// target area of the shared translation pop-up. A test installs a presenter
// that records each text.
#include <QString>

#include <functional>

namespace SearchResultSeam {

using Presenter = std::function<void(const QString& text)>;

// An empty presenter puts the pop-up back.
void setPresenter(Presenter presenter);

// Shows `text` as plain text in the pop-up's result area.
void show(const QString& text);

}
