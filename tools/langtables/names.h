#pragma once
// Display names of one language code in the thirteen interface languages of
// the tables: ICU's names, with the project's own where ICU has none or the
// program wants another.
#include <QHash>
#include <QString>

#include <array>

namespace langtables {

// Column order of the tables (cells 2 to 14).
enum Lang { ZhHans, En, Id, Ko, ZhHant, Ja, Vi, Th, Es, It, Ms, Hi, Ru, kLangCount };
using Names = std::array<QString, kLangCount>;

// Partial names: the languages given win over ICU.
using NameOverrides = QHash<int, QString>;

// How a code is named by ICU: as a language alone ("Indonesian") or as a
// locale with script or region ("Indonesian (Indonesia)").
enum class NameStyle { Language, Locale };

// ICU's name of a BCP 47 tag in a column's language; empty when ICU has none.
QString icuName(const QString& tag, Lang lang, NameStyle style);

// The names of `tag`: `overrides` first, then ICU; a language without either
// takes the Simplified Chinese name (Traditional Chinese) or the English one
// (every other). Empty English means the code needs an override.
Names resolveNames(const QString& tag, NameStyle style, const NameOverrides& overrides);

}
