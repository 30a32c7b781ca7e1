// Desktop Entry files as shortcuts: the Exec line split as the format quotes
// it, field codes dropped, and what a shortcut resolves to.
#include "platform/linux/desktopentry.h"
#include "platform/linux/symlinkshelllinks.h"
#include "testenv.h"

#include <QDir>
#include <QtTest>

// One test feeds Exec strings straight to the parser; the other writes real entries to a temporary
// folder and asks the link resolver what they start.
class TstDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void execArguments_data()
    {
        QTest::addColumn<QString>("exec");  // as written in the file
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain words") << "gedit --new-window" << QStringList{"gedit", "--new-window"};
        // A field code standing alone vanishes whole and leaves no empty argument, so five codes
        // around --x give just two words.
        QTest::newRow("field codes dropped") << "app %U --x %f %i %c %k" << QStringList{"app", "--x"};
        // The doubled percent is no field code: it shrinks to one character and stays in its word,
        // so 50%% reads as 50%.
        QTest::newRow("a literal percent") << "app --zoom=100%% 50%%" << QStringList{"app", "--zoom=100%", "50%"};
        QTest::newRow("quoted program with a space") << "\"/opt/my app/run\" -a" << QStringList{"/opt/my app/run", "-a"};
        // Two layers come off in turn. The raw string has two backslashes before each special
        // character; the string escapes turn \\" into \", and the quoting then turns that into a
        // bare quote. The four before e become two and then one.
        QTest::newRow("quote, dollar, backquote and backslash inside quotes")
            << R"("a \\"b\\" \\$c \\`d\\` \\\\e")" << QStringList{R"(a "b" $c `d` \e)"};
        // Because \s and \t turn into a space and a tab before the line is split, they separate
        // arguments: two written words become four.
        QTest::newRow("string escapes first") << R"(app\sone two\ttab)" << QStringList{"app", "one", "two", "tab"};
        // Quotes make an argument even with nothing between them. Dropping it would shift x into
        // the wrong position.
        QTest::newRow("an empty quoted argument") << "app \"\" x" << QStringList{"app", "", "x"};
        QTest::newRow("runs of white space") << "  app   x  " << QStringList{"app", "x"};
        QTest::newRow("shell characters are only characters") << "app ;rm |x $(y)"
                                                               << QStringList{"app", ";rm", "|x", "$(y)"};
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("only a field code") << "%U" << QStringList{};
    }
    void execArguments()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        QCOMPARE(DesktopEntry::execArguments(exec), arguments);
    }

    void shortcutCommands()
    {
        TestEnv env;
        const QString program = env.path(QStringLiteral("my program"));
        QVERIFY(TestEnv::writeFile(program, "#!/bin/sh\n"));
        const auto entry = [&](const char* file, const QByteArray& body) {
            QVERIFY(TestEnv::writeFile(env.path(QLatin1String(file)), "[Desktop Entry]\n" + body));
        };
        // The program's path contains a space, so without the quotes it would split in two.
        entry("app.desktop", "Type=Application\nName=App\nExec=\"" + QFile::encodeName(program) + "\" --open %F\n");
        entry("bare.desktop", "Type=Application\nExec=sh -c true\n");
        // The line itself is well formed; the result is empty because no such program is found.
        entry("missing.desktop", "Type=Application\nExec=no-such-program-of-zym %u\n");
        entry("link.desktop", "Type=Link\nURL=file://" + QFile::encodeName(env.appDir()) + "\n");
        // The link's own name has no .desktop suffix, so its target has to be followed before the
        // file can be recognised as an entry.
        QVERIFY(QFile::link(env.path(QStringLiteral("app.desktop")), env.path(QStringLiteral("linked"))));

        SymlinkShellLinks links;
        QCOMPARE(links.resolveCommand(env.path(QStringLiteral("app.desktop"))), QStringList({program, "--open"}));
        QCOMPARE(links.resolveTarget(env.path(QStringLiteral("app.desktop"))), program);
        QCOMPARE(links.resolveCommand(env.path(QStringLiteral("linked"))), QStringList({program, "--open"}));
        const QStringList bare = links.resolveCommand(env.path(QStringLiteral("bare.desktop")));
        // Where sh lies differs between machines, so only the arguments are compared exactly and
        // the program is just required to be absolute.
        QCOMPARE(bare.mid(1), QStringList({"-c", "true"}));
        QVERIFY(QFileInfo(bare.first()).isAbsolute());
        QCOMPARE(links.resolveCommand(env.path(QStringLiteral("missing.desktop"))), QStringList());
        QCOMPARE(links.resolveTarget(env.path(QStringLiteral("missing.desktop"))), QString());
        // A Link entry names a place and not a program: it has a target but no command.
        QCOMPARE(links.resolveCommand(env.path(QStringLiteral("link.desktop"))), QStringList());
        QCOMPARE(links.resolveTarget(env.path(QStringLiteral("link.desktop"))), env.appDir());
        // A plain file, neither link nor entry, yields no command either.
        QCOMPARE(links.resolveCommand(program), QStringList());

        const DesktopEntry app = DesktopEntry::read(env.path(QStringLiteral("app.desktop")));
        QVERIFY(app.readable);
        QCOMPARE(app.names, QStringList{"App"});
        QVERIFY(!DesktopEntry::read(env.path(QStringLiteral("none.desktop"))).readable);
    }
};

QTEST_GUILESS_MAIN(TstDesktopEntry)
#include "tst_desktopentry.moc"
