#pragma once
// Whether the texts a shown window holds can be read: each label's, button's,
// combo item's, list item's, table header's and placeholder's text measured
// in the font the widget paints with against the room the widget gives it,
// the widget not cut off by the widgets around it, and every character drawn
// from a real glyph of that font or of the fonts Qt falls back to.
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace TextFit {

// A widget whose text may be cut short, by its object name or class name
// (its characters must still have glyphs).
struct MayElide {
    const char* widget;
    const char* why;
};

// What cannot be read in the shown part of `window`, one line per fault,
// each naming the widget (its path of object names) and its text.
QStringList faults(QWidget* window, const QList<MayElide>& mayElide = {});

// The characters of `text` that neither `font` nor any fallback draws.
QString missingGlyphs(const QString& text, const QFont& font);

}
