#pragma once
// The compiled-in language tables: a table is one list of cells per line,
// the header line included at index 0; cell 1 is the language code, cells 2
// to 14 its name in thirteen interface languages (empty: not offered there).
#include <QStringList>
#include <QVector>

// Splits one line at every comma outside double quotes, keeping empty cells.
// The quotes are not part of a value; "" inside quotes is one quote.
QStringList splitCsvLine(const QString& line);

// Reads a table file (UTF-8, a byte-order mark skipped), one list of cells per
// line; an empty vector when the file cannot be opened.
QVector<QStringList> readCsvFile(const QString& path);

// Cell `column` of every row that has at least one cell, in row order (the
// header included); a row without that cell gives an empty string. Column 1
// gives the codes, a display column the names, index for index.
QStringList columnValues(const QVector<QStringList>& rows, int column);

// The column of the names shown in the interface language `sysLang` (the
// setting's value, a locale name such as "en_US" or "zh_HK"); the Simplified
// Chinese column for any language without a column of its own.
int languageDisplayColumn(const QString& sysLang);
