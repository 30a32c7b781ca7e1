/*
 * Turns csv text into rows of cells and picks columns out of them. readCsvFile hands each line to
 * splitCsvLine; columnValues then takes one column from the rows, and languageDisplayColumn tells
 * which column holds the names for an interface language.
 */
#include "widget/language/languagetable.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>

QStringList splitCsvLine(const QString& line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            // The second quote of the pair is skipped by the extra ++i, so "a""b",c gives the two
            // cells a"b and c.
            if (quoted && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char(',') && !quoted) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    // No comma follows the last cell, so it is added here; an empty line therefore gives one empty
    // cell, not an empty list.
    cells << cell;
    return cells;
}

QVector<QStringList> readCsvFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QVector<QStringList> rows;
    // Each line is split by itself, so a quoted cell cannot run over a line break.
    while (!in.atEnd())
        rows << splitCsvLine(in.readLine());
    return rows;
}

QStringList columnValues(const QVector<QStringList>& rows, int column)
{
    QStringList values;
    for (const QStringList& row : rows)
        if (!row.isEmpty())
            values << row.value(column);
    return values;
}

int languageDisplayColumn(const QString& sysLang)
{
    static const struct {
        QLocale locale;
        int column;
    } columns[] = {
        {QLocale(QLocale::Chinese), 2},  {QLocale(QLocale::English), 3},
        {QLocale(QLocale::Indonesian), 4}, {QLocale(QLocale::Korean), 5},
        {QLocale(QLocale::Chinese, QLocale::HongKong), 6}, {QLocale(QLocale::Japanese), 7},
        {QLocale(QLocale::Vietnamese), 8}, {QLocale(QLocale::Spanish), 10},
        {QLocale(QLocale::Russian), 14},
    };
    const QLocale locale(sysLang);
    // The comparison covers the country as well as the language, which is how zh_HK passes the
    // first entry and gives 6 instead of 2.
    for (const auto& entry : columns)
        if (entry.locale == locale)
            return entry.column;
    return 2;
}
