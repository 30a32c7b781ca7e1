// The thirteen compiled-in language tables, byte for byte and cell for cell,
// the line splitter that reads them, and the display column of each
// interface language.
#include "widget/language/languagetable.h"

#include "zymresources.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Splits on every space, so a name that itself holds a space, such as "Chinese (Simplified)",
// cannot go in these lists and is given as a QStringList entry instead.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The codes in row order, as the program's services expect them.
const char* const kListA =
    "cn cht en yue ko ru fr id ar ja af es az ba be bem bg bi bn bs ca ceb co crs cs cy da de ee el eo et eu fa "
    "fi fil fj fy ga gd gl gu ha haw he hi hr ht hu hy am ig is it jv jy ka kek kg kk km kn ku ky la lb lg ln lo "
    "lt lv mg mhr mi mk ml mn mr mrj ms mt mww my nb ne nl no ny om os otq pa pap pl ps rn ro rw sd sg si sk sl "
    "sm sn so sq sr st su sv sw ta te tg tn th ti tig tk to tpi tr ts tt tw ty udm uk ur uy uz vi war xh yi yo "
    "yua pt zu";
const char* const kListB =
    "zh-Hans zh-Hant en yue ko ru fr id ar ja brx bs ca cs cy da de doi dsb dv el bo es et eu fa fi fil fj fo bg "
    "fr-ca ga gl gom gu ha he hi hr hsb ht hu hy as ig ikt is it iu iu-Latn bn ka kk km kmr kn ko ks ku ky ln lo "
    "lt lug lv lzh mai mg mi mk ml mn-Cyrl mn-Mong mr ms mt mww my nb ne nl nso nya or otq pa pl prs ps pt pt-pt "
    "ro ba run rw sd si sk sl sm sn so sq sr-Cyrl sr-Latn st sv sw ta te th ti tk tlh-Latn tlh-Piqd tn to tr tt "
    "ty ug uk ur uz vi xh yo yua af am az zu bho";
const char* const kListC =
    "en id zh-Hans ja ko zh-Hant af anp ar ast awa az be-cyrl be-latn bfy bfz bg bgc bho bi bns br bra brx bs "
    "bua ca ceb ch cnr-cyrl cnr-latn co crh cs csb cy da de dhi doi dsb es et eu fa fi fil fj fo fr fur fy ga "
    "gag gd gil gl gon gv gvr haw hi hlb hne hni hoc hr hsb ht hu ia is it iu Jns jv kaa kaa-cyrl kac kea kfq "
    "kha kk-cyrl kk-latn kl klr kmj kos kpy krc kru ksh ku-arab ku-latn kum kw ky la lb lkt lt mi mn mr ms mt "
    "mww myv nap ne niu nl no nog oc os pa pl prs ps pt quc rab rm ro ru sa sat sck sco sk sl sm sma sme smj "
    "smn sms so sq sr-latn srx sv sw tet tg thf tk to tr tt tyv ug ur uz uz-arab uz-cyrl vo wae xnr xsr yua za "
    "zu";
const char* const kListF =
    "en-US id-ID ja-JP ko-KR zh-CN fr-FR af-ZA am-ET ar-SA da-DK de-AT de-CH de-DE el-GR es-ES et-EE eu-ES "
    "fa-IR fi-FI fil-PH ga-IE gl-ES gu-IN he-IL hi-IN hr-HR hu-HU hy-AM is-IS it-IT jv-ID ka-GE kk-KZ km-KH "
    "kn-IN lo-LA lt-LT lv-LV mk-MK ml-IN mn-MN mr-IN ms-MY mt-MT my-MM nb-NO ne-NP nl-NL or-IN pa-IN pl-PL "
    "ps-AF pt-BR ro-RO ru-RU si-LK sk-SK sl-SI so-SO sq-AL sr-RS sv-SE sw-KE ta-IN te-IN th-TH tr-TR uk-UA "
    "ur-IN uz-UZ vi-VN zu-ZA zh-HK yue-CN zh-TW";
const char* const kVoice = "id_ID MANDARIN en_us ms_MY hi_in ru-ru ja_jp ko_kr vi_VN th_TH bg_bg fr_fr de_DE ar_il "
                           "bn_BD es_es TTT";
// Only the first 14 codes of voice_identify_cn.csv. Its dialect rows share one code, which
// tables_data() appends 18 times, giving 32 data rows in all.
const char* const kVoiceDomestic =
    "zh_cn zh_cn_taiwan_traditional en zh_cn_henanese cn_cantonese zh_cn_cantonese_traditional "
    "zh_cn_shanghainese zh_cn_nanchangnese zh_cn_cn_cantonese zh_cn_cn_lmz zh_cn_minnanese zh_cn_lmz "
    "zh_cn_wuhanese zh_cn_hakkanese";
// One Chinese name for each of the 18 dialect rows, in file order. The count has to match the loop
// in tables_data().
const char* const kDialects = "贵阳话 昆明话 西安话 郑州话 太原话 兰州话 银川话 西宁话 南京话 合肥话 长沙话 苏州话 "
                              "杭州话 济南话 天津话 黑龙江话 吉林话 辽宁话";

// These five tables must hold the same codes in the same order, as each is compared with kListA. A
// language added to one has to be added to the others and to the list.
const QStringList kListAFiles{"voice_translate_cn.csv", "ocr_identify_cn.csv", "ocr_translate_cn.csv",
                              "words_identify_cn.csv", "words_translate_cn.csv"};
const QStringList kListBFiles{"voice_translate.csv", "ocr_translate.csv", "words_identify.csv",
                              "words_translate.csv"};

// Cell indexes counted from zero. Cell 0 is the row number and cell 1 the code, so the names run
// from 2 to 14.
constexpr int kZh = 2;
constexpr int kEn = 3;
constexpr int kTh = 9;
constexpr int kHi = 13;
constexpr int kRu = 14;

QVector<QStringList> table(const QString& file)
{
    return readCsvFile(QStringLiteral(":/data/lang/") + file);
}

// Drops the header cell, so entry 0 belongs to the first language and can be compared directly
// with a list of expected names.
QStringList dataRows(const QString& file, int column)
{
    return columnValues(table(file), column).mid(1);
}
}

class TstLanguageTables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void fixedNames_data();
    void fixedNames();
    void quotedCommas_data();
    void quotedCommas();
    void splitLine_data();
    void splitLine();
    void unreadableFileIsEmpty();
    void columnValuesKeepRowsAligned();
    void displayColumn_data();
    void displayColumn();
};

void TstLanguageTables::initTestCase()
{
    // Runs ahead of every data and test function, since they read the tables from ":/data/lang/"
    // resource paths.
    initZymResources();
}

void TstLanguageTables::tables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("codes");
    QStringList domestic = words(kVoiceDomestic);
    // The shared code is repeated once for each dialect because tables() compares the whole code
    // column, duplicates included.
    for (int i = 0; i < 18; ++i)
        domestic << QStringLiteral("16k_zh_dialect");
    QTest::newRow("voice_identify.csv") << "voice_identify.csv" << words(kVoice);
    QTest::newRow("voice_identify_cn.csv") << "voice_identify_cn.csv" << domestic;
    QTest::newRow("voice_identify_msWin10.csv") << "voice_identify_msWin10.csv" << words(kListF);
    for (const QString& file : kListAFiles)
        QTest::newRow(qPrintable(file)) << file << words(kListA);
    for (const QString& file : kListBFiles)
        QTest::newRow(qPrintable(file)) << file << words(kListB);
    QTest::newRow("ocr_identify.csv") << "ocr_identify.csv" << words(kListC);
}

void TstLanguageTables::tables()
{
    QFETCH(QString, file);
    QFETCH(QStringList, codes);
    // Opened without QIODevice::Text, which would turn CRLF into LF on reading and hide the
    // carriage returns checked for below.
    QFile raw(QStringLiteral(":/data/lang/") + file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "byte-order mark");
    QVERIFY2(!bytes.contains('\r'), "LF line ends only");
    QVERIFY2(bytes.endsWith('\n') && !bytes.endsWith("\n\n"), "one LF after the last line");
    // With exactly one LF ending each line, the LF count is the line count: the header plus one
    // line for each code. For voice_identify_cn.csv that is 32 + 1 = 33.
    QCOMPARE(bytes.count('\n'), codes.size() + 1);

    const QVector<QStringList> rows = table(file);
    QCOMPARE(rows.size(), codes.size() + 1);
    // Checked before any cell is read by index, because at() needs the index to exist. It also
    // rules out empty rows, which columnValues() would leave out and so shift every later code.
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY2(rows.at(i).size() == 15, qPrintable(QStringLiteral("line %1 has %2 cells").arg(i).arg(rows.at(i).size())));
    // Compares order as well as content, so two swapped rows fail even when both codes are known.
    QCOMPARE(columnValues(rows, 1).mid(1), codes);
    // The header is a header: no code of the table.
    QVERIFY(!codes.contains(rows.at(0).value(1)));

    // Starts at 1 to pass over the header, which also makes i the number expected in cell 0.
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        const bool dialect = row.at(0).isEmpty();
        // Tests both directions: a dialect row must have no number, and a row without a number
        // must be a dialect row.
        QCOMPARE(dialect, row.at(1) == QLatin1String("16k_zh_dialect"));
        // In voice_identify_cn.csv rows 1 to 14 carry their own index, while rows 15 to 32 leave
        // the cell empty.
        if (!dialect)
            QCOMPARE(row.at(0), QString::number(i));
        for (int column = 2; column <= 14; ++column) {
            // A cell of blanks counts as unnamed, so padding cannot pass for a translation.
            const bool named = !row.at(column).trimmed().isEmpty();
            // A dialect row is named in Chinese only, and a name in any of its other columns fails
            // too. Every other row needs all 13 names.
            const bool expected = !dialect || column == kZh;
            QVERIFY2(named == expected, qPrintable(QStringLiteral("%1 row %2 (%3) column %4: \"%5\"")
                                                       .arg(file).arg(i).arg(row.at(1)).arg(column).arg(row.at(column))));
        }
    }
}

void TstLanguageTables::fixedNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("names"); // of the first rows, in order

    QTest::newRow("voice Chinese") << "voice_identify.csv" << kZh
                                   << words("印尼语 普通话 英语 马来语 印地语 俄语 日语 韩语 越南语 泰语 保加利亚语 法语 "
                                            "德语 阿拉伯语 孟加拉语 西班牙语 尼泊尔语");
    QTest::newRow("voice English") << "voice_identify.csv" << kEn
                                   << words("Indonesian Mandarin English Malay Hindi Russian Japanese Korean "
                                            "Vietnamese Thai Bulgarian French German Arabic Bengali Spanish Nepali");
    // Covers the whole table: 14 names followed by the 18 dialects.
    QTest::newRow("domestic Chinese")
        << "voice_identify_cn.csv" << kZh
        << words("普通话（简体） 普通话（繁体） 英语 河南话 广东话（简体） 广东话（繁体） 上海话 南昌话 普通话+广东话 "
                 "普通话+四川话 闽南话 四川话 武汉话 客家话")
                  + words(kDialects);
    // Stops after 14 names, because the dialect rows that follow have no English name.
    QTest::newRow("domestic English")
        << "voice_identify_cn.csv" << kEn
        << QStringList{"Mandarin", "Mandarin Tradisional", "English", "Henan dialect", "Cantonese (Simplified)",
                       "Cantonese (Traditional)", "Shanghainese", "Nanchang dialect", "Mandarin+Cantonese",
                       "Mandarin+Sichuan dialect", "Minnan dialect", "Sichuan dialect", "Wuhan dialect",
                       "hakka dialect"};
    for (const QString& file : kListAFiles) {
        // Each file gives two rows, so the language is added to the tag to keep the tags distinct.
        // addRow() takes a printf-style format, hence the conversion of the file name.
        QTest::addRow("%s Chinese", qPrintable(file)) << file << kZh << words("中文(简体) 中文(繁体) 英语 广东话 韩语");
        QTest::addRow("%s English", qPrintable(file)) << file << kEn << QStringList{"Chinese (Simplified)"};
    }
    for (const QString& file : kListBFiles) {
        QTest::addRow("%s Chinese", qPrintable(file)) << file << kZh << words("简体中文 中文(繁体) 英语 广东话 韩语");
        QTest::addRow("%s English", qPrintable(file)) << file << kEn << QStringList{"Simplified Chinese"};
    }
    QTest::newRow("ocr_identify Chinese") << "ocr_identify.csv" << kZh << words("英语 印尼语 简体中文 日语 韩语");
    // The fifth name contains a space, which words() would split in two, so it is appended as a
    // separate entry.
    QTest::newRow("microsoft Chinese") << "voice_identify_msWin10.csv" << kZh
                                       << words("英语（美国） 印度尼西亚语（印度尼西亚） 日语（日本） 韩语(韩国)")
                                              + QStringList{"中文（普通话 简体）"};
    QTest::newRow("microsoft English") << "voice_identify_msWin10.csv" << kEn
                                       << QStringList{"English (US)", "Indonesian (Indonesia)"};
}

void TstLanguageTables::fixedNames()
{
    QFETCH(QString, file);
    QFETCH(int, column);
    QFETCH(QStringList, names);
    // Compares only as many rows as there are names. A table with too few rows gives a shorter
    // list and so fails instead of passing on a partial match.
    QCOMPARE(dataRows(file, column).mid(0, names.size()), names);
}

void TstLanguageTables::quotedCommas_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("russian");
    QTest::newRow("ceb") << "ocr_identify.csv" << "ceb" << "Себуано";
    QTest::newRow("tet") << "ocr_identify.csv" << "tet" << "Тетум";
    QTest::newRow("zh-TW") << "voice_identify_msWin10.csv" << "zh-TW" << "Китайский (Тайвань)";
}

void TstLanguageTables::quotedCommas()
{
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(QString, russian);
    const QVector<QStringList> rows = table(file);
    // The header is still in this list, so a match at 0 would be the header and -1 means the code
    // is absent; the check for at > 0 rejects both. The index also serves as a row index, which
    // holds while the table has no empty rows.
    const int at = columnValues(rows, 1).indexOf(code);
    QVERIFY(at > 0);
    const QStringList& row = rows.at(at);
    QVERIFY2(row.at(kHi).contains(QLatin1Char(',')), qPrintable(row.at(kHi)));
    QVERIFY2(row.at(kTh).contains(QLatin1Char(',')), qPrintable(row.at(kTh)));
    // A comma wrongly taken as a separator would add a cell and push the later ones to the right.
    // With both the Thai (9) and Hindi (13) cells split, the row would have at least 17 cells and
    // index 14 would no longer hold the Russian name.
    QCOMPARE(row.size(), 15);
    QCOMPARE(row.at(kRu), russian);
    // In the file the two cells are quoted, so the line has more commas than cells.
    QFile raw(QStringLiteral(":/data/lang/") + file);
    QVERIFY(raw.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString line = QString::fromUtf8(raw.readAll()).split(QLatin1Char('\n')).at(at);
    // Shows that the commas are protected by quotes in the file itself, so the checks above do
    // exercise the quoted path of the splitter.
    QVERIFY(line.contains(QLatin1Char('"') + row.at(kHi) + QLatin1Char('"')));
    QVERIFY(line.contains(QLatin1Char('"') + row.at(kTh) + QLatin1Char('"')));
}

void TstLanguageTables::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("plain") << "1,en,英语" << QStringList{"1", "en", "英语"};
    // Five commas make six cells, the leading and trailing empty ones included. Dropping them
    // would leave dialect rows short of their 15 cells.
    QTest::newRow("empty cells kept") << ",16k_zh_dialect,贵阳话,,," << QStringList{"", "16k_zh_dialect", "贵阳话", "", "", ""};
    QTest::newRow("only commas") << ",," << QStringList{"", "", ""};
    // An empty line is one empty cell, not a list without cells.
    QTest::newRow("empty line") << "" << QStringList{""};
    QTest::newRow("quoted comma") << "a,\"b, c\",d" << QStringList{"a", "b, c", "d"};
    QTest::newRow("quoted last cell") << "a,\"b,c\"" << QStringList{"a", "b,c"};
    // Inside a quoted cell two quotes stand for one, and the comma after them still belongs to the
    // cell because the quoting has not ended.
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\", ok\",x" << QStringList{"say \"hi\", ok", "x"};
    // The quotes mark the cell without being part of it, so this pair gives an empty string and
    // not a literal quote.
    QTest::newRow("empty quoted cell") << "a,\"\",b" << QStringList{"a", "", "b"};
}

void TstLanguageTables::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    QCOMPARE(splitCsvLine(line), cells);
}

void TstLanguageTables::unreadableFileIsEmpty()
{
    QTemporaryDir dir;
    QVERIFY(readCsvFile(dir.filePath(QStringLiteral("missing.csv"))).isEmpty());
    // A folder where the file should be.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    QVERIFY(readCsvFile(dir.filePath(QStringLiteral("folder.csv"))).isEmpty());
    // No rows means no values, not even an empty one for a header.
    QVERIFY(columnValues({}, 1).isEmpty());
}

void TstLanguageTables::columnValuesKeepRowsAligned()
{
    // The second row has no cells at all and the third stops before column 2, which separates the
    // two cases: an empty row is left out, a short row yields an empty string.
    const QVector<QStringList> rows{{"h0", "h1", "h2"}, {}, {"1", "en"}, {"2", "fr", "French"}};
    QCOMPARE(columnValues(rows, 1), (QStringList{"h1", "en", "fr"}));
    // Each column gives three values, so entry 1 is "en" in one and "" in the other, both from the
    // same row. Skipping the short row here would pair "en" with "French".
    QCOMPARE(columnValues(rows, 2), (QStringList{"h2", "", "French"}));
}

void TstLanguageTables::displayColumn_data()
{
    QTest::addColumn<QString>("sysLang");
    QTest::addColumn<int>("column");
    // The languages the translations report.
    QTest::newRow("zh_CN") << "zh_CN" << 2;
    QTest::newRow("zh_HK") << "zh_HK" << 6;
    QTest::newRow("en_US") << "en_US" << 3;
    QTest::newRow("ru_RU") << "ru_RU" << 14;
    QTest::newRow("vi_VN") << "vi_VN" << 8;
    QTest::newRow("es_ES") << "es_ES" << 10;
    QTest::newRow("id") << "id" << 4;
    QTest::newRow("ja_JP") << "ja_JP" << 7;
    QTest::newRow("ko") << "ko" << 5;
    // Everything else reads the Simplified Chinese names.
    QTest::newRow("empty") << "" << 2;
    QTest::newRow("unknown") << "xx_YY" << 2;
    QTest::newRow("German") << "de_DE" << 2;
    QTest::newRow("Taiwan") << "zh_TW" << 2;
    // en_US gives 3 but en_GB gives 2, so the choice rests on the full locale string and not on
    // its language part. zh_TW and zh_HK differ in the same way.
    QTest::newRow("British English") << "en_GB" << 2;
}

void TstLanguageTables::displayColumn()
{
    QFETCH(QString, sysLang);
    QFETCH(int, column);
    QCOMPARE(languageDisplayColumn(sysLang), column);
}

// Only a core application is created, so these tests need no display.
QTEST_GUILESS_MAIN(TstLanguageTables)
#include "tst_languagetables.moc"
