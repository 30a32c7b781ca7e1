// The voice-command page: commands stored and loaded through cmdkey.ini, the
// add and edit dialog, running a spoken command on the recording desktop
// actions (stored targets, shortcuts found by name, web searches), hostile
// phrases, re-labelling, and pictures of the page, the dialog and the
// pop-up showing a search address.
#include "commandpage.h"
#include "core/setting/inifileinf.h"
#include "desktophome.h"
#include "fakes/fakeplatform.h"
#include "imageprobe.h"
#include "testenv.h"
#include "utils/apppaths.h"
#include "widget/filechooserseam.h"
#include "widgettestkit.h"

#include <QDir>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <optional>

namespace {
// Puts a recorded request into one line that the data rows can spell out, for example "start
// $HOME/bin/tool [] in $HOME/bin" once the row's $HOME is expanded.
QString describe(const FakeDesktopActions::Request& request)
{
    switch (request.kind) {
    case FakeDesktopActions::Request::OpenUrl:
        // The encoded form keeps the percent escapes visible, so a row can tell "%26" from a bare
        // "&".
        return QStringLiteral("open ") + QString::fromLatin1(request.url.toEncoded());
    case FakeDesktopActions::Request::StartProgram:
        // The arguments go in through one arg() call, which replaces the markers in a single pass.
        // A percent sign inside an argument, as in "--zoom=100%", is therefore not read as a
        // marker.
        return QStringLiteral("start %1 [%2] in %3")
            .arg(request.program, request.arguments.join(QLatin1Char(',')), request.workingDirectory);
    case FakeDesktopActions::Request::ShowDesktop:
        return QStringLiteral("show desktop");
    }
    return {};
}

// An entry of the users' desktop, with a quoted program path, a quoted
// argument holding a quote, a field code and a literal percent sign.
QByteArray viewerEntry(const DesktopHome& home)
{
    // The quoted argument is escaped on two levels. The file holds "say \\"hi\\""; reading the
    // entry's value turns each double backslash into one, and reading the quoted argument turns \"
    // into a quote, leaving say "hi". %U vanishes as no file is passed, and %% becomes one percent
    // sign. The Exec of the action group at the end must not replace the main one.
    return "[Desktop Entry]\nType=Application\nName=Viewer\nName[zh_CN]=看图\n"
           "Exec=\"" + QFile::encodeName(home.path(QStringLiteral("bin/my tool")))
        + "\" --open \"say \\\\\"hi\\\\\"\" %U --zoom=100%%\n"
          "[Desktop Action New]\nName=New window\nExec=/bin/false\n";
}
}

// Each test, and each data row, runs between init() and cleanup() with its own settings, home
// folder and recording desktop, so stored commands and recorded requests do not carry over. Most
// tests store a list in the ini file first and then build the page, which reads its table from
// there on construction.
class TstInsSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storeAndLoad_data();
    void storeAndLoad();
    void unknownCodeShownBare();
    void dialogHelpAndBrowse();
    void dialogLeftInEditModeUnlocks_data();
    void dialogLeftInEditModeUnlocks();
    void categoryCells();

    void executeCommand_data();
    void executeCommand();
    void refusedOpeningShowsFailure();
    void readsTheStoredListAtEveryCall();
    void voiceSearchRunsTheCommand();

    void relabelledOnLanguageChange();
    void pictures();

private:
    void fillHome();

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<DesktopHome> m_home;
    // Borrowed: the platform owns the object. It is valid from init() until cleanup() drops the
    // fakes.
    FakeDesktopActions* m_desktop = nullptr;
};

void TstInsSetting::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QVERIFY(buildOfflineControlCentre());
}

void TstInsSetting::init()
{
    m_env = std::make_unique<TestEnv>();
    m_home = std::make_unique<DesktopHome>();
    QVERIFY(m_env->isValid());
    QVERIFY(m_home->isValid());
    auto desktop = std::make_unique<FakeDesktopActions>();
    // Taken before the move below, after which the local pointer is empty.
    m_desktop = desktop.get();
    Platform::instance().setDesktopActions(std::move(desktop));
}

void TstInsSetting::cleanup()
{
    // dialogHelpAndBrowse() installs a chooser that refers to its local variables, so it must not
    // outlive that test, even when the test ends early at a failed check.
    FileChooserSeam::setChooser({});
    m_desktop = nullptr;
    m_env.reset();  // drops the fakes
    m_home.reset();
}

// The stored text is a list of "code|phrase|target" entries joined by "||", with 0 for a folder, 1
// for a file and 2 for a website. The row lists use the same shape with the category's word in
// place of the code.
void TstInsSetting::storeAndLoad_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("action");  // none, add, edit, delete, refused
    QTest::addColumn<int>("position");    // category to add, row to edit or delete
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QStringList>("reloaded");  // what a new page shows then

    // What a new page shows equals the table after the action unless a row says otherwise. The
    // exception is a table row that cannot be stored.
    const auto row = [](const char* name, const QString& stored, const QStringList& loaded, const char* action,
                        int position, const QString& phrase, const QString& target, const QStringList& rowsAfter,
                        const QString& storedAfter, std::optional<QStringList> reloaded = {}) {
        QTest::newRow(name) << stored << loaded << QString::fromLatin1(action) << position << phrase << target
                            << rowsAfter << storedAfter << reloaded.value_or(rowsAfter);
    };
    const QString two = QStringLiteral("0|文档|/home/u/Docs||1|记事本|/usr/bin/gedit");
    const QStringList twoRows{QStringLiteral("folder|文档|/home/u/Docs"), QStringLiteral("file|记事本|/usr/bin/gedit")};

    row("loading writes nothing", two, twoRows, "none", 0, "", "", twoRows, two);
    row("short entries skipped", "0|a||1|b|/b|||2||2|c|http://c", {"file|b|/b", "website|c|http://c"}, "delete", 0,
        "", "", {"website|c|http://c"}, "2|c|http://c");
    // Of the two entries for 记事本 the later one, folder /b, stays in the table. Running a command
    // works the other way: there the first of two equal phrases counts, as executeCommand_data()
    // shows.
    row("duplicates: the table keeps the last", "1|记事本|/a||0|记事本|/b||2|x|y", {"folder|记事本|/b", "website|x|y"},
        "delete", 1, "", "", {"folder|记事本|/b"}, "0|记事本|/b");
    // An empty phrase is a separator to the format; an empty target is one
    // when another entry follows, so such a row is not stored again.
    row("an empty phrase reads as a separator", "1||/t||2|p|/p", {"website|p|/p"}, "none", 0, "", "",
        {"website|p|/p"}, "");
    // Storing "q" with its empty target in front of "r" would give "2|q|||0|r|/r". The first "||"
    // in it ends the entry at "2|q" and leaves a stray bar before "0|r|/r", so "q" is left out and
    // a new page shows two rows instead of three.
    row("empty code and target load; the empty target is not stored again", "|p|/x||2|q|", {"|p|/x", "website|q|"},
        "add", 0, "r", "/r", {"|p|/x", "website|q|", "folder|r|/r"}, "|p|/x||0|r|/r", QStringList{"|p|/x", "folder|r|/r"});
    row("a target holding the separator survives", "2|w|http://a/?x=1|2", {"website|w|http://a/?x=1|2"}, "add", 2,
        "v", "v.example", {"website|w|http://a/?x=1|2", "website|v|v.example"}, "2|w|http://a/?x=1|2||2|v|v.example");
    // Code 7 has no word, so the table row starts with an empty category. The number itself is
    // still written back when another row is deleted.
    row("an unknown code is kept", "7|z|/z||1|a|/a", {"|z|/z", "file|a|/a"}, "delete", 1, "", "", {"|z|/z"},
        "7|z|/z");
    row("an edited unknown code is kept", "7|z|/z||1|a|/a", {"|z|/z", "file|a|/a"}, "edit", 0, "zz", "/zz",
        {"file|a|/a", "|zz|/zz"}, "1|a|/a||7|zz|/zz");
    // Loading already merges the two entries for "x" into the later one. The new phrase is trimmed
    // to "x", takes that row's place and is stored without its spaces.
    row("adding replaces the same phrase", "0|x|/1||1|y|/2||2|x|/3", {"file|y|/2", "website|x|/3"}, "add", 2,
        "  x  ", "http://z", {"file|y|/2", "website|x|http://z"}, "1|y|/2||2|x|http://z");
    row("an edit moves to the end, category kept", two, twoRows, "edit", 0, "资料", "/home/u/Papers",
        {"file|记事本|/usr/bin/gedit", "folder|资料|/home/u/Papers"}, "1|记事本|/usr/bin/gedit||0|资料|/home/u/Papers");
    row("an empty table is stored as nothing", "1|a|/a", {"file|a|/a"}, "delete", 0, "", "", {}, "");
    row("a separator in the phrase is refused", two, twoRows, "refused", 1, "a|b", "/x", twoRows, two);
    // Accepted as it stands, this target would be read back as two commands, "ab" with /x and "y"
    // with /y.
    row("a separator in the target is refused", two, twoRows, "refused", 1, "ab", "/x||1|y|/y", twoRows, two);
    row("a line break in the phrase is refused", two, twoRows, "refused", 1, "a\nb", "/x", twoRows, two);
    // A lone carriage return counts as a line break too.
    row("a line break in the target is refused", two, twoRows, "refused", 1, "ab", "/x\r/y", twoRows, two);
    // The phrase is judged after trimming, so spaces alone are as good as nothing. The row below
    // does the same for a target that is empty.
    row("a phrase of spaces is refused", two, twoRows, "refused", 1, "   ", "/x", twoRows, two);
    row("an empty target is refused", two, twoRows, "refused", 1, "p", "", twoRows, two);
}

void TstInsSetting::storeAndLoad()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, loaded);
    QFETCH(QString, action);
    QFETCH(int, position);
    QFETCH(QString, phrase);
    QFETCH(QString, target);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QString, storedAfter);
    QFETCH(QStringList, reloaded);

    // Has to come before the page is built: the page fills its table on construction and does not
    // follow later changes of the file.
    IniFileInf::set_cmdkey(stored);
    // Raw bytes rather than the decoded value, so a mere change in how the list is written would
    // show as well.
    const QByteArray before = TestEnv::readFile(AppPaths::cmdkeyIni());
    InsSetting page;
    CommandPage ui{page};
    QCOMPARE(ui.rows(), loaded);
    QCOMPARE(TestEnv::readFile(AppPaths::cmdkeyIni()), before);

    if (action == QLatin1String("add") || action == QLatin1String("refused")) {
        ui.clickAdd();
        QVERIFY(ui.dialog()->isVisible());
        // For "add" and "refused" the position is a category; for "edit" and "delete" it is a
        // table row.
        ui.typeList()->setCurrentIndex(position);
        ui.fill(phrase, target);
        QCOMPARE(ui.phraseEdit()->text(), phrase);  // the field itself keeps what it was given
        ui.clickDialogButton("createButton");
    } else if (action == QLatin1String("edit")) {
        ui.clickEdit(position);
        QVERIFY(ui.dialog()->isVisible());
        QCOMPARE(ui.dialog()->title(), QStringLiteral("编辑"));
        // The category of an existing command cannot be changed, hence the rows that expect it to
        // survive an edit.
        QVERIFY(!ui.typeList()->isEnabled());
        ui.fill(phrase, target);
        ui.clickDialogButton("createButton");
    } else if (action == QLatin1String("delete")) {
        ui.clickDelete(position);
    }

    // A refused command leaves the dialog open with its input. In the other cases it has closed
    // again or was never opened.
    QCOMPARE(ui.dialog()->isVisible(), action == QLatin1String("refused"));
    QCOMPARE(ui.rows(), rowsAfter);
    if (action == QLatin1String("none") || action == QLatin1String("refused")) {
        QCOMPARE(TestEnv::readFile(AppPaths::cmdkeyIni()), before);
    } else {
        QCOMPARE(IniFileInf::get_cmdkey(), storedAfter);
        // The second page is built from the file alone and shows what really survives storing,
        // whereas the first still holds its table in memory.
        InsSetting again;
        QCOMPARE(CommandPage{again}.rows(), reloaded);
    }
}

void TstInsSetting::unknownCodeShownBare()
{
    IniFileInf::set_cmdkey(QStringLiteral("9|x|/x||2|w|http://w"));
    InsSetting page;
    CommandPage ui{page};
    QWidget* unknown = ui.categoryCell(0);
    QCOMPARE(unknown->findChild<QLabel*>(QStringLiteral("categoryIcon"))->styleSheet(), QString());
    QCOMPARE(unknown->findChild<QLabel*>(QStringLiteral("categoryName"))->text(), QString());
    QWidget* website = ui.categoryCell(1);
    QCOMPARE(website->findChild<QLabel*>(QStringLiteral("categoryIcon"))->styleSheet(),
             QStringLiteral("border: none;image: url(:/resources/icons/website256.png);"));
    // Editing it shows no category and keeps it locked.
    ui.clickEdit(0);
    // Code 9 has no place in the list, so nothing is selected; type() then falls back to "file".
    QCOMPARE(ui.typeList()->currentIndex(), -1);
    QVERIFY(!ui.typeList()->isEnabled());
    QCOMPARE(ui.dialog()->type(), QStringLiteral("file"));
    ui.clickDialogButton("cancelButton");
    // Leaving the dialog gives the category back and restores the title for adding, so the next
    // use does not inherit the edit mode.
    QVERIFY(ui.typeList()->isEnabled());
    QCOMPARE(ui.dialog()->title(), QStringLiteral("添加语音指令"));
}

void TstInsSetting::dialogHelpAndBrowse()
{
    InsSetting page;
    CommandPage ui{page};
    ui.clickAdd();
    QCOMPARE(ui.dialog()->title(), QStringLiteral("添加语音指令"));
    QCOMPARE(ui.typeList()->currentIndex(), 1);
    QCOMPARE(ui.dialog()->type(), QStringLiteral("file"));

    // The chooser refers to both variables, so giving "answer" a new value changes what the next
    // browse returns, and each call leaves its request in "asked".
    QList<FileChooserSeam::Request> asked;
    QString answer;
    FileChooserSeam::setChooser([&](const FileChooserSeam::Request& request) {
        asked.append(request);
        return answer;
    });
    const struct {
        int position;
        const char* word;
        const char* help;
        bool browsable;
    } positions[] = {
        {0, "folder", "语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹", true},
        {1, "file", "语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用", true},
        {2, "website", "语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页", false},
    };
    // Selecting a category has to change the type word, the help line and the browse action
    // together. A website has nothing to browse for, so its action is hidden.
    for (const auto& p : positions) {
        ui.typeList()->setCurrentIndex(p.position);
        QCOMPARE(ui.dialog()->type(), QLatin1String(p.word));
        QCOMPARE(ui.helpLabel()->text(), QString::fromUtf8(p.help));
        QCOMPARE(ui.browseAction()->isVisible(), p.browsable);
    }

    ui.typeList()->setCurrentIndex(1);
    answer = QStringLiteral("/opt/app/run");
    ui.browseAction()->trigger();
    QCOMPARE(ui.targetEdit()->text(), answer);
    ui.typeList()->setCurrentIndex(0);
    answer = QStringLiteral("/srv/share");
    ui.browseAction()->trigger();
    QCOMPARE(ui.targetEdit()->text(), answer);
    // An empty answer stands for a cancelled chooser. It replaces the target, so /srv/share from
    // the step before is gone.
    answer.clear();  // cancelled
    ui.browseAction()->trigger();
    QCOMPARE(ui.targetEdit()->text(), QString());
    // The cancelled browse counts as well: one question for a file and two for a folder.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(0).kind, FileChooserSeam::Request::OpenFile);
    QCOMPARE(asked.at(0).caption, QStringLiteral("Open"));
    QCOMPARE(asked.at(1).kind, FileChooserSeam::Request::ExistingDirectory);
    QCOMPARE(asked.at(1).caption, QStringLiteral("Select a Directory"));
    QCOMPARE(asked.at(1).parent, ui.dialog());

    // Closing discards what was typed; the next add starts empty.
    ui.fill(QStringLiteral("p"), QStringLiteral("/t"));
    ui.clickDialogButton("closeButton");
    QVERIFY(!ui.dialog()->isVisible());
    QCOMPARE(ui.table()->rowCount(), 0);
    ui.clickAdd();
    QCOMPARE(ui.phraseEdit()->text(), QString());
    QCOMPARE(ui.targetEdit()->text(), QString());
    // QFileInfo gives size 0 for a file that does not exist, so this holds whether the file was
    // never created or is empty.
    QVERIFY(QFileInfo(AppPaths::cmdkeyIni()).size() <= 0);
}

void TstInsSetting::dialogLeftInEditModeUnlocks_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << "close";
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("Escape") << "escape";
}

void TstInsSetting::dialogLeftInEditModeUnlocks()
{
    QFETCH(QString, way);
    // A website, category 2, on purpose: a new command starts at category 1, so the later check
    // can tell a reset list from one left as it was.
    IniFileInf::set_cmdkey(QStringLiteral("2|站|example.org"));
    InsSetting page;
    CommandPage ui{page};
    ui.clickEdit(0);
    QCOMPARE(ui.typeList()->currentIndex(), 2);
    QVERIFY(!ui.typeList()->isEnabled());
    if (way == QLatin1String("escape"))
        QTest::keyClick(ui.dialog(), Qt::Key_Escape);
    else
        ui.clickDialogButton(way == QLatin1String("close") ? "closeButton" : "cancelButton");
    QVERIFY(!ui.dialog()->isVisible());
    QCOMPARE(ui.rows(), QStringList{QStringLiteral("website|站|example.org")});

    // A new command may take any category again, and is added, not edited.
    ui.clickAdd();
    QVERIFY(ui.typeList()->isEnabled());
    QCOMPARE(ui.typeList()->currentIndex(), 1);
    ui.fill(QStringLiteral("新"), QStringLiteral("/new"));
    ui.clickDialogButton("createButton");
    // Had the edit mode lingered, the new command would have replaced the website's row. Both rows
    // prove that it was added.
    QCOMPARE(ui.rows(), QStringList({QStringLiteral("website|站|example.org"), QStringLiteral("file|新|/new")}));
}

void TstInsSetting::categoryCells()
{
    IniFileInf::set_cmdkey(QStringLiteral("0|a|/a||1|b|/b||2|c|c.example"));
    InsSetting page;
    CommandPage ui{page};
    const char* words[] = {"folder", "file", "website"};
    for (int row = 0; row < 3; ++row) {
        QWidget* cell = ui.categoryCell(row);
        // The cell keeps the untranslated word in a property, apart from the label, whose text
        // changes with the language.
        QCOMPARE(cell->property("type").toString(), QLatin1String(words[row]));
        auto* icon = cell->findChild<QLabel*>(QStringLiteral("categoryIcon"));
        QCOMPARE(icon->size(), QSize(40, 40));
        const QString picture = QStringLiteral(":/resources/icons/") + QLatin1String(words[row]) + QStringLiteral("256.png");
        QCOMPARE(icon->styleSheet(), QStringLiteral("border: none;image: url(%1);").arg(picture));
        // A style sheet accepts a path that leads nowhere, so the picture is loaded separately to
        // prove that it exists.
        QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
        // The Chinese catalogue names them; without it the words stand.
        QCOMPARE(cell->findChild<QLabel*>(QStringLiteral("categoryName"))->text(), QLatin1String(words[row]));
        QVERIFY(!ui.editButton(row)->icon().isNull());
        QCOMPARE(ui.deleteButton(row)->styleSheet(),
                 QStringLiteral("border: none;image: url(:/resources/icons/close.png);"));
    }
    QVERIFY(!QImage(QStringLiteral(":/resources/icons/close.png")).isNull());
    QCOMPARE(ui.table()->columnCount(), 5);
    QVERIFY(ui.table()->verticalHeader()->isHidden());
}

// Lays out the files that the stored lists and spoken phrases name. Renaming one here means
// changing the expected requests in executeCommand_data() too.
void TstInsSetting::fillHome()
{
    const DesktopHome& h = *m_home;
    QVERIFY(h.makeFolder(QStringLiteral("Docs")));
    QVERIFY(h.writeFile(QStringLiteral("notes.txt"), "notes"));
    QVERIFY(h.writeFile(QStringLiteral("bin/tool"), "#!/bin/sh\n", true));
    QVERIFY(h.writeFile(QStringLiteral("bin/my tool"), "#!/bin/sh\n", true));
    // The program lies in bin and the desktop has just a link to it. The expected working folder
    // is $HOME/bin, which shows that the link is followed before the program starts.
    QVERIFY(h.link(h.path(QStringLiteral("bin/tool")), QStringLiteral("Desktop/Editor")));
    QVERIFY(h.writeFile(QStringLiteral("Desktop/runme.sh"), "#!/bin/sh\n", true));
    // Written without the executable flag that runme.sh gets, so 打开readme finds no program and
    // becomes a web search.
    QVERIFY(h.writeFile(QStringLiteral("Desktop/readme.txt"), "not a program"));
    // The file name and the Name inside differ deliberately. 打开Viewer finds the entry while 打开org
    // does not, so the lookup goes by the Name.
    QVERIFY(h.writeFile(h.userApplications() + QStringLiteral("/org.example.Viewer.desktop"), viewerEntry(h)));
    QVERIFY(h.writeFile(h.systemApplications() + QStringLiteral("/system.desktop"),
                        "[Desktop Entry]\nType=Application\nName=SysApp\nExec=" + QFile::encodeName(h.path(QStringLiteral("bin/tool"))) + " %f\n"));
    QVERIFY(h.link(h.path(QStringLiteral("Docs")), h.publicDesktop() + QStringLiteral("/Shared")));
    // A link whose target is missing, for the stored command that has to end in the failure
    // message.
    QVERIFY(h.link(h.path(QStringLiteral("missing-target")), QStringLiteral("gone.lnk")));
    // The entry can be read, but its program cannot be found. That is a different way to fail from
    // the dangling link above, with the same message.
    QVERIFY(h.writeFile(QStringLiteral("broken.desktop"),
                        "[Desktop Entry]\nType=Application\nName=Broken\nExec=no-such-program-of-zym %u\n"));
}

void TstInsSetting::executeCommand_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("searchnetstr");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("shown");

    const QString none;
    // The search address expected when no engine is stored, as in the rows that leave searchnetstr
    // empty.
    const QString bing = QStringLiteral("open https://www.bing.com/search?q=");
    const QString baidu = QStringLiteral("www.baidu.com/s?ie=UTF-8&wd=");
    const QString tool = QStringLiteral("start $HOME/bin/tool [] in $HOME/bin");
    const QString docs = QStringLiteral("open file://$HOME/Docs");
    // One list for the rows made with row(). It has "dup" twice with different targets, and 看图
    // both as a stored phrase and as the localised name of a desktop entry, so that the order and
    // the two kinds of lookup can be told apart.
    const QString all = QStringLiteral(
        "0|文档|$HOME/Docs||1|笔记|$HOME/notes.txt||1|工具|$HOME/bin/tool||2|网站|www.example.com||"
        "2|Site|https://example.org/a?b=1||2|本地|localhost:8080/x||0|句号。|$HOME/Docs||"
        "0|dup|$HOME/Docs||1|dup|$HOME/notes.txt||1|坏|$HOME/gone.lnk||0|缺|$HOME/nothing||"
        "1|看图|$HOME/broken.desktop||1|桌面项|$ROOT/usr/share/applications/system.desktop||1|链接|$HOME/Desktop/Editor");
    const auto row = [&](const char* name, const QString& text, const QStringList& requests,
                         const QStringList& shown = {}, const QString& searchnetstr = QString()) {
        QTest::newRow(name) << all << searchnetstr << text << requests << shown;
    };

    row("folder, trailing full stop", "文档。", {docs});
    row("file opens in its program", "笔记", {QStringLiteral("open file://$HOME/notes.txt")});
    // Spaces around the phrase and several closing marks, full-width or not, are dropped before
    // the comparison, which leaves 工具.
    row("executable started in its folder", " 工具！? ", {tool});
    row("website without scheme", "网站", {QStringLiteral("open http://www.example.com")});
    row("website keeps its scheme; case ignored", "SITE?", {QStringLiteral("open https://example.org/a?b=1")});
    row("host and port is no scheme", "本地", {QStringLiteral("open http://localhost:8080/x")});
    // "DUP." loses its full stop and matches "dup" regardless of case. The folder comes first in
    // the list, so it opens and notes.txt does not.
    row("the first of two equal phrases runs", "DUP.", {docs});
    row("a stored .desktop entry starts its command", "桌面项",
        {QStringLiteral("start $HOME/bin/tool [] in $HOME/bin")});
    row("a stored symlink opens its target", "链接", {tool});
    // The message repeats the words as spoken, full stop included, although the comparison was
    // made without it.
    row("a broken shortcut fails", "坏。", {}, {QStringLiteral("坏。指令执行失败，请检查执行路径")});
    row("a missing path fails", "缺", {}, {QStringLiteral("缺指令执行失败，请检查执行路径")});
    row("an entry whose program is not there fails", "看图", {},
        {QStringLiteral("看图指令执行失败，请检查执行路径")});

    row("open: a symlink on the desktop", "打开Editor", {tool});
    row("open: an executable by base name", "打开runme。", {QStringLiteral("start $HOME/Desktop/runme.sh [] in $HOME/Desktop")});
    row("open: a .desktop entry by its Name", "打开Viewer",
        {QStringLiteral("start $HOME/bin/my tool [--open,say \"hi\",--zoom=100%] in $HOME/bin")});
    // The space after 打开 is dropped. Spoken without 打开, the same 看图 runs the stored command, which
    // fails in the row above this group; with it, the desktop entry is found.
    row("open: a .desktop entry by its localised name", "打开 看图",
        {QStringLiteral("start $HOME/bin/my tool [--open,say \"hi\",--zoom=100%] in $HOME/bin")});
    row("open: a system application", "打开SysApp", {tool});
    row("open: the shared desktop", "打开Shared", {docs});
    row("open: a file name is no entry name", "打开org",
        {bing + QStringLiteral("%E6%89%93%E5%BC%80org")}, {QStringLiteral("https://www.bing.com/search?q=打开org")});
    row("open: a file that is no program", "打开readme",
        {bing + QStringLiteral("%E6%89%93%E5%BC%80readme")}, {QStringLiteral("https://www.bing.com/search?q=打开readme")});
    // Unlike stored phrases, the names of shortcuts are compared with their case, so "editor" does
    // not find "Editor". The search then uses the whole spoken text, 打开 included.
    row("open: names compare exactly", "打开editor",
        {bing + QStringLiteral("%E6%89%93%E5%BC%80editor")}, {QStringLiteral("https://www.bing.com/search?q=打开editor")});
    row("open alone searches the web", "打开",
        {bing + QStringLiteral("%E6%89%93%E5%BC%80")}, {QStringLiteral("https://www.bing.com/search?q=打开")});
    row("only after open is a shortcut looked for", "Editor",
        {bing + QStringLiteral("Editor")}, {QStringLiteral("https://www.bing.com/search?q=Editor")});

    // The spoken text is cut to 句号 before the comparison, and the stored phrase still has its 。,
    // so the two cannot be equal. The search gets the text uncut.
    row("a stored phrase ending in 。 never matches", "句号。",
        {bing + QStringLiteral("%E5%8F%A5%E5%8F%B7%E3%80%82")}, {QStringLiteral("https://www.bing.com/search?q=句号。")});
    // The request holds the escaped words, with %20 for the space, while the pop-up shows them
    // readable.
    row("unmatched: the stored engine, percent-encoded", "天气 怎么样？",
        {QStringLiteral("open https://www.baidu.com/s?ie=UTF-8&wd=%E5%A4%A9%E6%B0%94%20%E6%80%8E%E4%B9%88%E6%A0%B7%EF%BC%9F")},
        {QStringLiteral("https://www.baidu.com/s?ie=UTF-8&wd=天气 怎么样？")}, baidu);
    // The request list has to match completely, so this also proves that no program was started
    // for the text.
    row("hostile: a shell line", "; rm -rf ~", {bing + QStringLiteral("%3B%20rm%20-rf%20~")},
        {QStringLiteral("https://www.bing.com/search?q=; rm -rf ~")});
    row("hostile: a path", "../../etc/passwd", {bing + QStringLiteral("..%2F..%2Fetc%2Fpasswd")},
        {QStringLiteral("https://www.bing.com/search?q=../../etc/passwd")});
    // What follows 打开 is compared with the names of shortcuts and is not followed as a path, so
    // the text ends in a search.
    row("hostile: open a path", "打开../../etc/passwd",
        {bing + QStringLiteral("%E6%89%93%E5%BC%80..%2F..%2Fetc%2Fpasswd")},
        {QStringLiteral("https://www.bing.com/search?q=打开../../etc/passwd")});
    row("hostile: markup is only text", "<b>x</b>", {bing + QStringLiteral("%3Cb%3Ex%3C%2Fb%3E")},
        {QStringLiteral("https://www.bing.com/search?q=<b>x</b>")});
    // Left unescaped, "&" would begin a new query item and "#d" would become the fragment, so the
    // engine would receive just "a".
    row("hostile: query delimiters stay in the query", "a&b=c#d", {bing + QStringLiteral("a%26b%3Dc%23d")},
        {QStringLiteral("https://www.bing.com/search?q=a&b=c#d")});
    QTest::newRow("no commands stored") << none << none << "文档" << QStringList{bing + "%E6%96%87%E6%A1%A3"}
                                        << QStringList{"https://www.bing.com/search?q=文档"};
    // The entries "0|文档", "2" and "x" lack fields and are skipped. The first complete one for 文档
    // has the unknown code 9, and its target still opens; the later entry for Docs is not reached.
    QTest::newRow("a hand-edited list") << "0|文档||2||x||9|文档|$HOME/notes.txt||0|文档|$HOME/Docs" << none << "文档"
                                        << QStringList{"open file://$HOME/notes.txt"} << QStringList{};
}

void TstInsSetting::executeCommand()
{
    QFETCH(QString, stored);
    QFETCH(QString, searchnetstr);
    QFETCH(QString, text);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, shown);
    // The files must exist before the command runs, since the outcome depends on what is found at
    // each path.
    fillHome();
    IniFileInf::set_cmdkey(m_home->expand(stored));
    IniFileInf::set_keydefine(QStringLiteral("searchnetstr"), searchnetstr);
    const QByteArray storedBytes = TestEnv::readFile(AppPaths::cmdkeyIni());
    PopupResult popup;
    InsSetting page;

    page.executeCommand(text);

    QStringList made;
    for (const FakeDesktopActions::Request& request : m_desktop->requests)
        made << describe(request);
    // QFETCH made a local copy of the row's list, so expanding the placeholders in place does not
    // touch the test data.
    for (QString& request : requests)
        request = m_home->expand(request);
    QCOMPARE(made, requests);
    // The pop-up can be compared with one text, so a row may expect one message at most. An empty
    // list makes value(0) an empty string, meaning that nothing was shown.
    QVERIFY(shown.size() <= 1);
    // As plain text: markup in the spoken words is shown, not applied.
    QCOMPARE(popup.text(), shown.value(0));
    // Running a command must leave the stored list as it was.
    QCOMPARE(TestEnv::readFile(AppPaths::cmdkeyIni()), storedBytes);
}

void TstInsSetting::refusedOpeningShowsFailure()
{
    fillHome();
    IniFileInf::set_cmdkey(m_home->expand(QStringLiteral("0|文档|$HOME/Docs||2|站|example.org")));
    // The fake still records each request while it reports failure, which is why the counts below
    // go on growing.
    m_desktop->refuse = true;
    PopupResult popup;
    InsSetting page;
    page.executeCommand(QStringLiteral("文档"));
    QCOMPARE(popup.text(), QStringLiteral("文档指令执行失败，请检查执行路径"));
    page.executeCommand(QStringLiteral("站!"));
    QCOMPARE(popup.text(), QStringLiteral("站!指令执行失败，请检查执行路径"));
    QCOMPARE(m_desktop->requests.size(), 2);
    // A search's opening is not judged: the address is shown all the same.
    page.executeCommand(QStringLiteral("别的"));
    QCOMPARE(popup.text(), QStringLiteral("https://www.bing.com/search?q=别的"));
    QCOMPARE(m_desktop->requests.size(), 3);
}

void TstInsSetting::readsTheStoredListAtEveryCall()
{
    fillHome();
    InsSetting page;
    // Stored after the page was built, so the page's table stays empty; the command can come from
    // the file alone.
    IniFileInf::set_cmdkey(m_home->expand(QStringLiteral("0|文档|$HOME/Docs")));
    page.executeCommand(QStringLiteral("文档"));
    IniFileInf::set_cmdkey(m_home->expand(QStringLiteral("1|文档|$HOME/notes.txt")));
    page.executeCommand(QStringLiteral("文档"));
    QCOMPARE(m_desktop->openedUrls(), QList<QUrl>({QUrl::fromLocalFile(m_home->path(QStringLiteral("Docs"))),
                                                   QUrl::fromLocalFile(m_home->path(QStringLiteral("notes.txt")))}));
    QCOMPARE(CommandPage{page}.table()->rowCount(), 0);  // the table is not what runs
}

void TstInsSetting::voiceSearchRunsTheCommand()
{
    fillHome();
    IniFileInf::set_cmdkey(m_home->expand(QStringLiteral("0|文档|$HOME/Docs")));
    PopupResult popup;
    {
        InsSetting page;
        // The page listens from its construction on, and the request is there as soon as emit
        // returns, so no event loop has to run in between.
        emit FunControlCenter::getInstance()->voiceAssCallback(QStringLiteral("文档。"));
        QCOMPARE(m_desktop->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(m_home->path(QStringLiteral("Docs")))});
    }
    // A page that is gone runs nothing.
    emit FunControlCenter::getInstance()->voiceAssCallback(QStringLiteral("文档"));
    // The count stays at the 1 from the block above: destroying the page ended its connection to
    // the signal.
    QCOMPARE(m_desktop->requests.size(), 1);
}

void TstInsSetting::relabelledOnLanguageChange()
{
    IniFileInf::set_cmdkey(QStringLiteral("0|a|/a||1|b|/b||2|c|c.example"));
    InsSetting page;
    CommandPage ui{page};
    // Opens the dialog before the language changes, so its labels and the selected website are
    // re-labelled while in use.
    ui.clickEdit(2);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
    QCoreApplication::installTranslator(&english);
    // Installing a translator posts the change to the top-level widgets. Sending the posted events
    // delivers it now; without this the old texts would still be compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(page.findChild<el::Button*>(QStringLiteral("addButton"))->text(), QStringLiteral("+ Add command"));
    QCOMPARE(ui.table()->horizontalHeaderItem(0)->text(), QStringLiteral("Category"));
    QCOMPARE(ui.table()->horizontalHeaderItem(1)->text(), QStringLiteral("Voice command"));
    QCOMPARE(ui.table()->horizontalHeaderItem(2)->text(), QStringLiteral("Target"));
    const char* names[] = {"Folder", "Application", "Website"};
    for (int row = 0; row < 3; ++row)
        QCOMPARE(ui.categoryCell(row)->findChild<QLabel*>(QStringLiteral("categoryName"))->text(),
                 QLatin1String(names[row]));
    QCOMPARE(ui.dialogChild<QLabel>("typeLabel")->text(), QStringLiteral("Category"));
    QCOMPARE(ui.dialogChild<QLabel>("targetLabel")->text(), QStringLiteral("Target"));
    QCOMPARE(ui.typeList()->itemText(0), QStringLiteral("Folder"));
    QCOMPARE(ui.typeList()->itemText(2), QStringLiteral("Website"));
    QCOMPARE(ui.typeList()->currentIndex(), 2);  // the selection stays
    QVERIFY(ui.helpLabel()->text().contains(QLatin1String("website")));
    QCOMPARE(ui.dialogChild<QPushButton>("createButton")->text(), QStringLiteral("Create"));
    QCOMPARE(ui.dialogChild<QPushButton>("cancelButton")->text(), QStringLiteral("Cancel"));

    // The failure line, in English, with the spoken text in it.
    PopupResult popup;
    // Run once while the desktop accepts the request: nothing is shown, so the text seen after the
    // next call comes from the failure.
    page.executeCommand(QStringLiteral("c"));
    QCOMPARE(popup.text(), QString());
    m_desktop->refuse = true;
    page.executeCommand(QStringLiteral("c"));
    QCOMPARE(popup.text(), QStringLiteral("The command \"c\" failed. Check its target"));

    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Without a catalogue the source texts return. They are Chinese for the button and the
    // dialog's list, but English words for the table's category names, which is why those need the
    // Chinese catalogue loaded next.
    QCOMPARE(page.findChild<el::Button*>(QStringLiteral("addButton"))->text(), QStringLiteral("+添加指令"));
    QCOMPARE(ui.typeList()->itemText(0), QStringLiteral("文件夹"));

    // The Chinese catalogue gives the category names their Chinese words.
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/i18n/pexora_zh_CN.qm")));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const char* chineseNames[] = {"文件夹", "应用", "网站"};
    for (int row = 0; row < 3; ++row)
        QCOMPARE(ui.categoryCell(row)->findChild<QLabel*>(QStringLiteral("categoryName"))->text(),
                 QString::fromUtf8(chineseNames[row]));
    // The translator belongs to the whole application, so it is taken out again before the next
    // test builds its page.
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TstInsSetting::pictures()
{
    const QString dir = WidgetTestKit::outputDir(QStringLiteral("voice-commands"));
    QTranslator chinese;  // as a Chinese desktop starts the program
    QVERIFY(chinese.load(QStringLiteral(":/i18n/pexora_zh_CN.qm")));
    QCoreApplication::installTranslator(&chinese);
    IniFileInf::set_cmdkey(QStringLiteral("0|文档|/home/user/Documents||1|记事本|/usr/bin/gedit||"
                                          "2|新闻|https://news.example.com"));
    InsSetting page;
    CommandPage ui{page};
    page.resize(730, 379);
    page.setStyleSheet(QStringLiteral("InsSetting { background: white; }"));
    // A style sheet background on a QWidget subclass is painted only with this attribute. The
    // white ground matters to the saved picture and its colours.
    page.setAttribute(Qt::WA_StyledBackground);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage table = page.grab().toImage();
    QVERIFY(table.save(QDir(dir).filePath(QStringLiteral("voice-commands.png"))));
    // The first row's category icon is drawn in the folder colour.
    QLabel* icon = ui.categoryCell(0)->findChild<QLabel*>(QStringLiteral("categoryIcon"));
    // The grabbed image starts at the page's corner, so the icon's centre is mapped to page
    // coordinates. The sample is taken 12 pixels left of and below it, still inside the 40 by 40
    // icon.
    const QPoint iconCentre = icon->mapTo(&page, icon->rect().center());
    QVERIFY(ImageProbe::near(ImageProbe::colourAt(table, iconCentre + QPoint(-12, 12)), QColor(0xe6, 0xa2, 0x3c), 40));

    ui.clickEdit(1);
    QVERIFY(QTest::qWaitForWindowExposed(ui.dialog()));
    const QImage dialog = ui.dialog()->grab().toImage();
    QVERIFY(dialog.save(QDir(dir).filePath(QStringLiteral("voice-command-dialog.png"))));
    // A blank dialog would have next to no pixels that differ from white; more than 500 shows that
    // text and frames were drawn.
    QVERIFY(ImageProbe::inkPixels(dialog, QRect(QPoint(0, 0), ui.dialog()->size()), Qt::white) > 500);
    // Leaves the edit without storing anything, so the three commands stay as they were.
    ui.dialog()->reject();

    // A voice search that no command matched: the pop-up shows the address.
    const QSharedPointer<TraDialogue> popup = TraDialogue::instance();
    const QString spoken = QStringLiteral("明天北京天气怎么样");
    // Starts the pop-up with a title and the spoken words, as a base for executeCommand() to add
    // the address to the target area.
    popup->startTask(QStringLiteral("语音搜索"));
    popup->setShowText(spoken);
    page.executeCommand(spoken);
    QVERIFY(QTest::qWaitForWindowExposed(popup.data()));
    QCOMPARE(popup->targetArea()->toPlainText(), QStringLiteral("https://www.bing.com/search?q=") + spoken);
    // The search is the one address opened; no stored command ran besides it.
    QCOMPARE(m_desktop->openedUrls().size(), 1);
    const QImage shown = popup->grab().toImage();
    QVERIFY(shown.save(QDir(dir).filePath(QStringLiteral("voice-command-popup.png"))));
    // Limits the count to the target area in the pop-up's own coordinates, so the title and the
    // spoken words cannot satisfy the check in place of the address.
    const QRect addressArea(popup->targetArea()->mapTo(popup.data(), QPoint(0, 0)), popup->targetArea()->size());
    QVERIFY(ImageProbe::inkPixels(shown, addressArea, Qt::white) > 200);
    // The pop-up is a shared instance rather than one owned by this test, so it is hidden here
    // instead of being left on the screen.
    popup->hide();
    QCoreApplication::removeTranslator(&chinese);
    qInfo().noquote() << "voice command pictures in" << dir;
}

QTEST_MAIN(TstInsSetting)
#include "tst_inssetting.moc"
