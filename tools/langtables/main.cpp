// zym-langtables OUTDIR: writes the thirteen language tables into OUTDIR.
// Format: UTF-8 with a byte-order mark, LF line ends (the last line too), a
// header line, 15 cells per line (row number, code, 13 names), a cell with a
// comma or a double quote quoted.
#include "tables.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {

QString cell(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

const char* const kHeader = "序号,代码,简体中文,English,Bahasa Indonesia,한국어,繁體中文,日本語,Tiếng Việt,ภาษาไทย,"
                            "Español,Italiano,Bahasa Melayu,हिन्दी,Русский";

bool write(const QString& dir, const langtables::Table& table)
{
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += kHeader;
    bytes += '\n';
    for (const langtables::Row& row : table.rows) {
        QStringList cells{cell(row.number), cell(row.code)};
        for (const QString& name : row.names)
            cells << cell(name);
        bytes += cells.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    QSaveFile file(dir + QLatin1Char('/') + table.file);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "zym-langtables: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zym-langtables OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QStringList problems;
    const QVector<langtables::Table> tables = langtables::buildTables(&problems);
    if (!problems.isEmpty()) {
        for (const QString& problem : problems)
            std::fprintf(stderr, "zym-langtables: %s\n", qPrintable(problem));
        return 1;
    }
    if (!QDir().mkpath(dir))
        return 1;
    for (const langtables::Table& table : tables)
        if (!write(dir, table))
            return 1;
    return 0;
}
