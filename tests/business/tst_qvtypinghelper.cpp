/*
 * Checks how the typing helper turns one text into another by deleting from the end and typing a
 * new tail. Each row of the diff table is run through two results for the same pair of texts: a
 * string form joined with "add::", "del::" or "&&", and an edit holding a delete count and the
 * text to insert. The string form works on UTF-16 units, while the edit counts whole code points,
 * and the emoji rows show where the two part. Further tests cover the debug lines logged during a
 * comparison and the code point count.
 */
#include "business/qvtypinghelper.h"
#include "testenv.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {
// Builds text from UTF-16 units so the rows can name surrogate halves exactly.
QString units(std::initializer_list<char16_t> codes)
{
    QString s;
    for (char16_t c : codes)
        s.append(QChar(c));
    return s;
}

// grin and smiley share the high surrogate D83D and differ only in the low one, so a comparison by
// UTF-16 unit finds their first difference in the middle of a pair.
const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");   // U+1F600, D83D DE00
const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x83"); // U+1F603, D83D DE03
const QString rareHan = QString::fromUtf8("\xF0\xA0\x80\x80"); // U+20000, D840 DC00
}

class TstQvTypingHelper : public QObject {
    Q_OBJECT
private slots:
    // Silences the default category's debug output for the table rows; the logging test lifts this
    // rule for its own call and sets it again.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }

    void diff_data();
    void diff();
    void stringFormLogsEachComparedPair();
    void codePointCount_data();
    void codePointCount();
};

void TstQvTypingHelper::diff_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("stringForm");
    QTest::addColumn<int>("deleteCount");
    QTest::addColumn<QString>("insertText");

    auto row = [](const char* name, const QString& o, const QString& n, const QString& s, int d,
                  const QString& i) { QTest::newRow(name) << o << n << s << d << i; };
    const auto u = [](const char* s) { return QString::fromUtf8(s); };

    row("empty to text", "", "abc", "add::abc", 0, "abc");
    row("text to empty", "abc", "", "del::abc", 3, "");
    row("equal", "abc", "abc", "", 0, "");
    row("both empty", "", "", "", 0, "");
    row("last character differs", "abc", "abd", "c&&d", 1, "d");
    // Only a common start is kept. The shared "bc" at the end does not help, since deleting runs
    // backwards from the end, so all three characters go.
    row("first character differs", "abc", "xbc", "abc&&xbc", 3, "xbc");
    row("tail removed", "abc", "ab", "del::c", 1, "");
    row("case matters", "Hello", "hello", "Hello&&hello", 5, "hello");
    row("interim grows", "hello wor", "hello world", "add::ld", 0, "ld");
    // The string form cannot tell this from a replacement; the edit types "&&" as it is.
    row("appended tail holds &&", "ab", "ab&&c", "add::&&c", 0, "&&c");
    // Decoding the string form splits at every "&&" and deletes one character, not four.
    row("replaced tail holds &&", "x&&y", "z", "x&&y&&z", 4, "z");
    row("removed tail holds &&", "a&&b", "a", "del::&&b", 3, "");
    row("CJK appended", u("你好"), u("你好世界"), u("add::世界"), 0, u("世界"));
    row("CJK corrected", u("你好世界"), u("你好世纪"), u("界&&纪"), 1, u("纪"));
    // The texts agree up to "hello wor"; then "l" meets "d", so two characters are deleted and the
    // rest typed.
    row("mixed correction", "hello world", u("hello wordy 你好"), u("ld&&dy 你好"), 2,
        u("dy 你好"));
    // Both emoji share their high surrogate; the string form splits the pair.
    row("emoji replaced by emoji", "a" + grin, "a" + smiley,
        units({0xDE00}) + "&&" + units({0xDE03}), 1, smiley);
    // The emoji is two UTF-16 units but one deletion.
    row("emoji deleted", "hi " + grin, "hi ", "del::" + grin, 1, "");
    row("two emoji deleted", "hi" + grin + smiley, "hi", "del::" + grin + smiley, 2, "");
    row("emoji appended", "hi", "hi" + grin, "add::" + grin, 0, grin);
    row("emoji replaced by text", "ok" + grin, "okay", grin + "&&ay", 1, "ay");
    row("rare Han replaced", rareHan + "x", rareHan + "y", "x&&y", 1, "y");
    // The old text ends in half a pair. The string form adds just the missing low half, but the
    // edit deletes the lone half and types the whole emoji, so no half is ever typed.
    row("pair completed from lone high surrogate", "a" + units({0xD83D}), "a" + grin,
        "add::" + units({0xDE00}), 1, grin);
}

void TstQvTypingHelper::diff()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, stringForm);
    QFETCH(int, deleteCount);
    QFETCH(QString, insertText);

    qvTypingHelper* helper = qvTypingHelper::instance();
    QCOMPARE(helper, qvTypingHelper::instance());
    QCOMPARE(helper->compareTextWithString1(oldText, newText), stringForm);
    const TypingEdit edit = helper->typingEdit(oldText, newText);
    QCOMPARE(edit.deleteCount, deleteCount);
    QCOMPARE(edit.insertText, insertText);
    // An edit is empty exactly when the texts are equal.
    QCOMPARE(edit.isEmpty(), oldText == newText);
    // Applying the edit to the old text yields the new text, counting per code point.
    QString applied = oldText;
    // Plays the deletions as an editor would, one code point each: "a" plus an emoji is three
    // units, and one step leaves "a". A lone surrogate goes as a single unit.
    for (int i = 0; i < edit.deleteCount; ++i) {
        const bool pair = applied.size() >= 2 && applied.at(applied.size() - 1).isLowSurrogate()
                          && applied.at(applied.size() - 2).isHighSurrogate();
        applied.chop(pair ? 2 : 1);
    }
    QCOMPARE(applied + edit.insertText, newText);
}

namespace {
// A Qt message handler is a plain function pointer and can capture nothing, so the lines are
// gathered in a global.
QStringList g_lines;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { g_lines << message; }
}

void TstQvTypingHelper::stringFormLogsEachComparedPair()
{
    TestEnv env;
    // Empty rules drop the filter set in initTestCase, without which the debug lines would never
    // reach the handler.
    QLoggingCategory::setFilterRules(QString());
    g_lines.clear();
    qInstallMessageHandler(collect);
    qvTypingHelper::instance()->compareTextWithString1(QStringLiteral("abc"), QStringLiteral("abd"));
    // Handler and filter are put back before the checks, because a failing QCOMPARE or QVERIFY
    // returns from the function at once.
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    const QStringList pairs = g_lines.filter(QStringLiteral("char1:"));
    // "abc" against "abd" compares a/a, b/b and c/d: three lines, the last with the mismatch, and
    // a difference index of 2.
    QCOMPARE(pairs.size(), 3);
    QVERIFY(pairs.last().contains(QStringLiteral("'c'")) && pairs.last().contains(QStringLiteral("'d'")));
    QCOMPARE(g_lines.filter(QStringLiteral("diffIndex:")).size(), 1);
    QVERIFY(g_lines.filter(QStringLiteral("diffIndex:")).first().endsWith(QStringLiteral("2")));
}

void TstQvTypingHelper::codePointCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::newRow("ascii") << QStringLiteral("abc") << 0 << 3;
    QTest::newRow("from middle") << QStringLiteral("abc") << 2 << 1;
    // A start beyond the end counts as zero.
    QTest::newRow("past end") << QStringLiteral("abc") << 5 << 0;
    QTest::newRow("pairs") << (grin + "x" + smiley) << 0 << 3;
    // A low half followed by a high half is not a pair, so each counts as one.
    QTest::newRow("lone surrogates") << units({0xDE00, 0xD83D}) << 0 << 2;
    QTest::newRow("CJK") << QString::fromUtf8("你好") << 0 << 2;
}

void TstQvTypingHelper::codePointCount()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, count);
    QCOMPARE(qvTypingHelper::codePointCount(text, from), count);
}

QTEST_GUILESS_MAIN(TstQvTypingHelper)
#include "tst_qvtypinghelper.moc"
