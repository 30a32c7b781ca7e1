#pragma once
// Whether the texts a shown window holds can be read: each label's, button's,
// combo item's, list item's, table header's and placeholder's text measured
// in the font the widget paints with against the room the widget gives it,
// the widget not cut off by the widgets around it, and every character drawn
// from a real glyph of that font or of the fonts Qt falls back to; and, for a
// language written without Han characters, no Chinese text left in it.
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace TextFit {

// A widget named by its object name or class name (a widget inside it
// counts as it), or "outer/name" for one inside an `outer`; and why it is
// let be.
struct Exception {
    const char* widget;
    const char* why;
};

struct Rules {
    // Texts that may be cut short (their characters must still have glyphs).
    QList<Exception> mayElide;
    // For a language written without Han characters: a Chinese text shown is
    // a text that did not go through the translation.
    bool noChinese = false;
    // Texts that stay Chinese in every language.
    QList<Exception> keepChinese;
};

// What cannot be read in the shown part of `window`, one line per fault,
// each naming the widget (its path of object names) and its text.
QStringList faults(QWidget* window, const Rules& rules = {});

// The characters of `text` that neither `font` nor any fallback draws.
QString missingGlyphs(const QString& text, const QFont& font);

}
