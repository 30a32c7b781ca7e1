#pragma once
// How windows and pages show their modal message boxes: the real boxes by
// default; a test installs a presenter that records each box and answers at
// once, so no box waits for a click that never comes.
#include <QString>

#include <functional>

class QWidget;

namespace MessageBoxSeam {

struct Box {
    enum Kind { Information, Warning, Question, Critical };
    Kind kind = Information;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QString buttonText;  // empty: the standard OK button's own text
    int buttons = 0;     // a question's QMessageBox::StandardButtons
};
using Presenter = std::function<int(const Box&)>;

// An empty presenter puts the real boxes back.
void setPresenter(Presenter presenter);

// The kit's information box (el::ElMessageBox) with one button.
int information(QWidget* parent, const QString& title, const QString& text, const QString& buttonText);
// A warning box with an OK button.
int warning(QWidget* parent, const QString& title, const QString& text);
// A question box with these QMessageBox::StandardButtons; returns the
// QMessageBox::StandardButton answered (a presenter returns its choice).
int question(QWidget* parent, const QString& title, const QString& text, int buttons);
// A critical box with an OK button.
int critical(QWidget* parent, const QString& title, const QString& text);

} // namespace MessageBoxSeam
