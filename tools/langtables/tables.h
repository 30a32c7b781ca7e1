#pragma once
// The thirteen language tables: file names, codes in row order and names.
#include "names.h"

#include <QStringList>
#include <QVector>

namespace langtables {

struct Row {
    QString number; // empty for the dialect rows
    QString code;
    Names names;    // empty names hide a row in that interface language
};

struct Table {
    QString file;
    QVector<Row> rows;
};

// Every table; `problems` receives a line for each row a language lacks a name in.
QVector<Table> buildTables(QStringList* problems);

}
