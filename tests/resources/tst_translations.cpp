// The nine interface translations against the code: every text the code
// marks is in every file, translated, with its placeholders, edge spaces,
// colons and line breaks, and every file loads as the language it reports.
#include "systemsetting.h"
#include "tsfile.h"
#include "zymresources.h"

#include <algorithm>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {
const char* const kHint = "run `cmake --build build --target update_translations` and translate";

// File language and the language the file reports (what start-up stores).
struct Language {
    const char* file;
    const char* reported;
};
const Language kLanguages[] = {
    {"zh_CN", "zh_CN"}, {"zh_Hant", "zh_HK"}, {"en_US", "en_US"}, {"ru_RU", "ru_RU"}, {"vi", "vi_VN"},
    {"es", "es_ES"},    {"id", "id"},         {"ja", "ja_JP"},    {"ko", "ko"},
};

// Languages written without Han characters: a Han character in their
// translation is a Chinese source left in place.
const char* const kNoHan[] = {"en_US", "ru_RU", "vi", "es", "id", "ko"};

// Words the code joins to the text before them ("上传" + "成功"): a language
// that puts spaces between words starts them with one.
struct JoinedPiece {
    const char* context;
    const char* source;
};
const JoinedPiece kJoinedPieces[] = {{"SystemSetting", "成功"}, {"SystemSetting", "失败"}};

QString fileName(const char* language)
{
    return QStringLiteral("pexora_%1.ts").arg(QLatin1String(language));
}

QString committedFolder()
{
    return qEnvironmentVariable("ZYM_SOURCE_DIR") + QStringLiteral("/resources/i18n");
}

bool hasHan(const QString& text)
{
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

bool hasLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

QStringList placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0));
    found.sort();
    return found;
}

QString leadingSpace(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.left(i);
}

// The end of a text as its reader sees it: trailing spaces, and a final
// colon with the space after it. A full-width colon holds its own space, so
// "：" and ": " end a text alike, ":" alone does not.
QString ending(const QString& text)
{
    int i = text.size();
    while (i > 0 && text.at(i - 1).isSpace())
        --i;
    const QString space = text.mid(i);
    if (i > 0 && text.at(i - 1) == QChar(0xff1a))
        return QStringLiteral(": ") + space;
    if (i > 0 && text.at(i - 1) == QLatin1Char(':'))
        return QStringLiteral(":") + space;
    return space;
}

int colons(const QString& text)
{
    return text.count(QLatin1Char(':')) + text.count(QChar(0xff1a));
}

bool isJoinedPiece(const TsMessage& m)
{
    for (const JoinedPiece& p : kJoinedPieces)
        if (m.context == QLatin1String(p.context) && m.source == QString::fromUtf8(p.source))
            return true;
    return false;
}

// What is wrong with the shape of one translation, "" when nothing.
QString shapeFault(const TsMessage& m, const QString& translation)
{
    if (placeholders(translation) != placeholders(m.source))
        return QStringLiteral("has placeholders %1 where the text has %2")
            .arg(placeholders(translation).join(QLatin1Char(' ')), placeholders(m.source).join(QLatin1Char(' ')));
    const QString lead = leadingSpace(translation);
    if (lead != leadingSpace(m.source) && !(isJoinedPiece(m) && lead == QLatin1String(" ")))
        return QStringLiteral("starts with \"%1\" where the text starts with \"%2\"").arg(lead, leadingSpace(m.source));
    if (ending(translation) != ending(m.source))
        return QStringLiteral("ends with \"%1\" where the text ends with \"%2\"").arg(ending(translation), ending(m.source));
    if (colons(translation) != colons(m.source))
        return QStringLiteral("has %1 colons where the text has %2").arg(colons(translation)).arg(colons(m.source));
    if (translation.count(QLatin1Char('\n')) != m.source.count(QLatin1Char('\n')))
        return QStringLiteral("has %1 line breaks where the text has %2")
            .arg(translation.count(QLatin1Char('\n')))
            .arg(m.source.count(QLatin1Char('\n')));
    return QString();
}

QString report(const QString& file, const QStringList& faults)
{
    return file + QStringLiteral(":\n  ") + faults.join(QStringLiteral("\n  "));
}
}

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void theNineFilesAndTheirLanguages();
    void extractionMatchesTheFiles_data() { perFile(); }
    void extractionMatchesTheFiles();
    void everyEntryTranslated_data() { perFile(); }
    void everyEntryTranslated();
    void translationsKeepTheTextsShape_data() { perFile(); }
    void translationsKeepTheTextsShape();
    void chineseFileHoldsEveryText();
    void untranslatedTextsStayOut_data() { perFile(); }
    void untranslatedTextsStayOut();
    void compiledFilesLoadAndAnswer_data() { perFile(); }
    void compiledFilesLoadAndAnswer();

private:
    void perFile();

    QTemporaryDir m_extracted;
    QString m_lupdateOutput;
};

void TestTranslations::perFile()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reported");
    for (const Language& l : kLanguages)
        QTest::newRow(l.file) << fileName(l.file) << QString::fromLatin1(l.reported);
}

void TestTranslations::initTestCase()
{
    initZymResources();
    QVERIFY2(!qEnvironmentVariable("ZYM_SOURCE_DIR").isEmpty(), "ZYM_SOURCE_DIR is not set");
    QVERIFY(m_extracted.isValid());
    // The extraction of the update_translations target, run on copies.
    for (const Language& l : kLanguages)
        QVERIFY2(QFile::copy(QDir(committedFolder()).filePath(fileName(l.file)), m_extracted.filePath(fileName(l.file))),
                 qUtf8Printable(fileName(l.file) + QStringLiteral(" cannot be copied")));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(ZYM_CMAKE_COMMAND),
                  {QStringLiteral("-DLUPDATE=" ZYM_LUPDATE),
                   QStringLiteral("-DSOURCE_DIR=") + qEnvironmentVariable("ZYM_SOURCE_DIR") + QStringLiteral("/src"),
                   QStringLiteral("-DTS_DIR=") + m_extracted.path(),
                   QStringLiteral("-P"),
                   qEnvironmentVariable("ZYM_SOURCE_DIR") + QStringLiteral("/cmake/UpdateTranslations.cmake")});
    QVERIFY2(lupdate.waitForFinished(60000), "lupdate did not finish");
    m_lupdateOutput = QString::fromUtf8(lupdate.readAll()).trimmed();
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qUtf8Printable(m_lupdateOutput));
    // A warning names a text lupdate could not place (a tr() outside its
    // class, an unknown context): it would be missing from every file.
    QVERIFY2(m_lupdateOutput.isEmpty(), qUtf8Printable(QStringLiteral("lupdate warns:\n") + m_lupdateOutput));
}

void TestTranslations::theNineFilesAndTheirLanguages()
{
    QStringList expected;
    for (const Language& l : kLanguages)
        expected.append(fileName(l.file));
    expected.sort();
    QCOMPARE(QDir(committedFolder()).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name), expected);

    for (const Language& l : kLanguages) {
        const TsFile committed = TsFile::read(QDir(committedFolder()).filePath(fileName(l.file)));
        QVERIFY2(committed.error.isEmpty(), qUtf8Printable(committed.error));
        // Start-up stores the reported language under sysLang.
        QVERIFY2(committed.language == QLatin1String(l.reported),
                 qUtf8Printable(QStringLiteral("%1 reports \"%2\", not \"%3\"")
                                .arg(fileName(l.file), committed.language, QLatin1String(l.reported))));
        const TsFile extracted = TsFile::read(m_extracted.filePath(fileName(l.file)));
        QVERIFY2(extracted.error.isEmpty(), qUtf8Printable(extracted.error));
        QVERIFY2(extracted.language == committed.language,
                 qUtf8Printable(QStringLiteral("the extraction turned the language of %1 into \"%2\"")
                                .arg(fileName(l.file), extracted.language)));
    }
}

void TestTranslations::extractionMatchesTheFiles()
{
    QFETCH(QString, file);
    const TsFile committed = TsFile::read(QDir(committedFolder()).filePath(file));
    const TsFile extracted = TsFile::read(m_extracted.filePath(file));
    QVERIFY2(committed.error.isEmpty(), qUtf8Printable(committed.error));
    QVERIFY2(extracted.error.isEmpty(), qUtf8Printable(extracted.error));

    QSet<QString> inFile;
    QStringList faults;
    for (const TsMessage& m : committed.messages) {
        if (inFile.contains(m.key()))
            faults.append(m.where() + QStringLiteral(": twice in the file; ") + QLatin1String(kHint));
        inFile.insert(m.key());
        if (m.locations > 0)
            faults.append(m.where() + QStringLiteral(": carries line numbers; ") + QLatin1String(kHint));
    }
    QSet<QString> inCode;
    for (const TsMessage& m : extracted.messages) {
        inCode.insert(m.key());
        if (!inFile.contains(m.key()))
            faults.append(m.where() + QStringLiteral(": in the code, not in the file; ") + QLatin1String(kHint));
    }
    for (const TsMessage& m : committed.messages)
        if (!inCode.contains(m.key()))
            faults.append(m.where() + QStringLiteral(": no longer in the code; ") + QLatin1String(kHint));
    QVERIFY2(faults.isEmpty(), qUtf8Printable(report(file, faults)));
}

void TestTranslations::everyEntryTranslated()
{
    QFETCH(QString, file);
    const TsFile committed = TsFile::read(QDir(committedFolder()).filePath(file));
    QVERIFY2(committed.error.isEmpty(), qUtf8Printable(committed.error));
    QVERIFY(!committed.messages.isEmpty());
    QStringList faults;
    for (const TsMessage& m : committed.messages) {
        // The compiled file leaves an unfinished or empty entry out, and its
        // text shows the Chinese source whatever the language.
        if (!m.type.isEmpty())
            faults.append(m.where() + QStringLiteral(": marked %1; ").arg(m.type) + QLatin1String(kHint));
        const QStringList forms = m.numerus ? m.forms : QStringList{m.translation};
        if (forms.isEmpty() || std::any_of(forms.begin(), forms.end(), [](const QString& f) { return f.isEmpty(); }))
            faults.append(m.where() + QStringLiteral(": empty; ") + QLatin1String(kHint));
    }
    QVERIFY2(faults.isEmpty(), qUtf8Printable(report(file, faults)));
}

void TestTranslations::translationsKeepTheTextsShape()
{
    QFETCH(QString, file);
    const TsFile committed = TsFile::read(QDir(committedFolder()).filePath(file));
    QVERIFY2(committed.error.isEmpty(), qUtf8Printable(committed.error));
    bool noHan = false;
    for (const char* language : kNoHan)
        noHan = noHan || file == fileName(language);
    QStringList faults;
    for (const TsMessage& m : committed.messages) {
        const QStringList forms = m.numerus ? m.forms : QStringList{m.translation};
        for (const QString& form : forms) {
            if (form.isEmpty())
                continue;  // everyEntryTranslated reports it
            const QString fault = shapeFault(m, form);
            if (!fault.isEmpty())
                faults.append(m.where() + QStringLiteral(": translation \"%1\" ").arg(form) + fault);
            if (noHan && hasHan(form))
                faults.append(m.where() + QStringLiteral(": translation \"%1\" is still Chinese").arg(form));
        }
    }
    QVERIFY2(faults.isEmpty(), qUtf8Printable(report(file, faults)));
}

void TestTranslations::chineseFileHoldsEveryText()
{
    // A Chinese text is its own translation; an English one is given in
    // Chinese, so the simplified-Chinese interface shows no English word the
    // others translate.
    const QString file = fileName("zh_CN");
    const TsFile committed = TsFile::read(QDir(committedFolder()).filePath(file));
    QVERIFY2(committed.error.isEmpty(), qUtf8Printable(committed.error));
    QStringList faults;
    for (const TsMessage& m : committed.messages) {
        if (hasHan(m.source) && m.translation != m.source)
            faults.append(m.where() + QStringLiteral(": translation \"%1\" is not the text itself").arg(m.translation));
        else if (!hasHan(m.source) && hasLetter(m.source) && !hasHan(m.translation))
            faults.append(m.where() + QStringLiteral(": translation \"%1\" is not Chinese").arg(m.translation));
    }
    QVERIFY2(faults.isEmpty(), qUtf8Printable(report(file, faults)));
}

void TestTranslations::untranslatedTextsStayOut()
{
    QFETCH(QString, file);
    // Shown as they stand in every language: the help entry's "product"
    // (until the mouse tells its model), the hidden diagnostics entry, a
    // search engine's own name and each display language's name in its own
    // writing. In a file, a translation would change them.
    QStringList kept{QStringLiteral("product"), QStringLiteral("Debug"), QStringLiteral("Yahoo")};
    for (const SystemSetting::DisplayLanguage& language : SystemSetting::displayLanguages())
        kept << language.text;
    const TsFile committed = TsFile::read(QDir(committedFolder()).filePath(file));
    QVERIFY2(committed.error.isEmpty(), qUtf8Printable(committed.error));
    QStringList faults;
    for (const TsMessage& m : committed.messages)
        if (kept.contains(m.source))
            faults.append(m.where() + QStringLiteral(": is shown untranslated; keep it out of tr()"));
    QVERIFY2(faults.isEmpty(), qUtf8Printable(report(file, faults)));
}

void TestTranslations::compiledFilesLoadAndAnswer()
{
    QFETCH(QString, file);
    QFETCH(QString, reported);
    // Looked up as start-up looks it up: by the locale start-up stores.
    QTranslator translator;
    QVERIFY(translator.load(QLocale(reported), QStringLiteral("pexora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
    QCOMPARE(QFileInfo(translator.filePath()).completeBaseName() + QStringLiteral(".ts"), file);
    QCOMPARE(translator.language(), reported);

    const TsFile committed = TsFile::read(QDir(committedFolder()).filePath(file));
    QVERIFY2(committed.error.isEmpty(), qUtf8Printable(committed.error));
    QStringList faults;
    for (const TsMessage& m : committed.messages) {
        if (m.numerus || m.translation.isEmpty())
            continue;
        const QString answer = translator.translate(qUtf8Printable(m.context), qUtf8Printable(m.source),
                                                    m.comment.isEmpty() ? nullptr : qUtf8Printable(m.comment));
        if (answer != m.translation)
            faults.append(m.where() + QStringLiteral(": the compiled file answers \"%1\"").arg(answer));
    }
    QVERIFY2(faults.isEmpty(), qUtf8Printable(report(file, faults)));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
