// Finding a shortcut by its spoken name: which files match, the order of the
// folders, and a walk that ends however the folders are made.
#include "core/command/shortcutfinder.h"
#include "desktophome.h"

#include <QDir>
#include <QtTest>

class TstShortcutFinder : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Made anew before each test function, so files and links from one test cannot turn up as
        // matches in the next.
        m_home = std::make_unique<DesktopHome>();
        QVERIFY(m_home->isValid());
    }
    void cleanup() { m_home.reset(); }

    void whatMatches()
    {
        const DesktopHome& h = *m_home;
        QVERIFY(h.writeFile(QStringLiteral("Desktop/Player.bin"), "", true));
        QVERIFY(h.writeFile(QStringLiteral("Desktop/Player"), "not a program"));
        // The link points nowhere and still matches: a shortcut is found by its name, whether or
        // not its target exists.
        QVERIFY(h.link(QStringLiteral("/nowhere"), QStringLiteral("Desktop/Player.lnk")));
        // A desktop entry is matched by the Name in its text, not by its file name, so this one
        // does not count as Player.
        QVERIFY(h.writeFile(h.userApplications() + QStringLiteral("/Player.tool.desktop"),
                            "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true\n"));
        // Only Name in the [Desktop Entry] group counts. The name in the action group must neither
        // replace it nor be found by itself, which the last search below checks.
        QVERIFY(h.writeFile(h.userApplications() + QStringLiteral("/x.desktop"),
                            "[Desktop Entry]\nType=Application\nName=Player\nExec=/bin/true\n"
                            "[Desktop Action New]\nName=Wrong group\n"));
        QVERIFY(h.writeFile(h.userApplications() + QStringLiteral("/y.desktop"),
                            "[Other Group]\nName=Player\n"));
        // Matches by name and group but is marked Hidden, which takes it out of the result.
        QVERIFY(h.writeFile(h.userApplications() + QStringLiteral("/z.desktop"),
                            "[Desktop Entry]\nType=Application\nName=Player\nHidden=true\nExec=/bin/true\n"));
        QVERIFY(h.writeFile(h.systemApplications() + QStringLiteral("/sub/deeper/Player.sh"), "", true));
        QVERIFY(h.writeFile(h.publicDesktop() + QStringLiteral("/Player"), "", true));

        QStringList found = ShortcutFinder::find(QStringLiteral("Player"));
        // Listing order within a folder is the file system's: compare per folder.
        const QStringList desktop = found.filter(h.desktop() + QLatin1Char('/'));
        QCOMPARE(QSet<QString>(desktop.begin(), desktop.end()),
                 QSet<QString>({h.desktop() + QStringLiteral("/Player.bin"), h.desktop() + QStringLiteral("/Player.lnk")}));
        // The two desktop hits come first, so mid(2) starts at the public desktop. After it come
        // the user's applications and then the system's, whose subfolders are searched too.
        QCOMPARE(found.mid(2), QStringList({h.publicDesktop() + QStringLiteral("/Player"),
                                            h.userApplications() + QStringLiteral("/x.desktop"),
                                            h.systemApplications() + QStringLiteral("/sub/deeper/Player.sh")}));
        // The comparison is case-sensitive, and an empty name finds nothing instead of matching
        // everything.
        QCOMPARE(ShortcutFinder::find(QStringLiteral("player")), QStringList());
        QCOMPARE(ShortcutFinder::find(QString()), QStringList());
        QCOMPARE(ShortcutFinder::find(QStringLiteral("Wrong group")), QStringList());
    }

    void symlinkedFoldersAreNotEntered()
    {
        const DesktopHome& h = *m_home;
        // One link leads back to the desktop itself and the other to a folder above it. Entering
        // either would find tool a second time under a longer path, or go round in circles.
        QVERIFY(h.link(h.desktop(), QStringLiteral("Desktop/loop")));
        QVERIFY(h.link(h.root(), QStringLiteral("Desktop/everything")));
        QVERIFY(h.writeFile(QStringLiteral("Desktop/tool"), "", true));
        QCOMPARE(ShortcutFinder::find(QStringLiteral("tool")), QStringList{h.desktop() + QStringLiteral("/tool")});
        // A linked folder is itself a shortcut, found by its name.
        QCOMPARE(ShortcutFinder::find(QStringLiteral("loop")), QStringList{h.desktop() + QStringLiteral("/loop")});
    }

    void boundedWalk()
    {
        const DesktopHome& h = *m_home;
        QVERIFY(h.writeFile(QStringLiteral("Desktop/1/2/found"), "", true));
        QVERIFY(h.writeFile(QStringLiteral("Desktop/1/2/3/deep"), "", true));
        ShortcutFinder::Limits limits;
        // Depth counts folders below the starting one: Desktop/1/2 is at level 2 and its files are
        // seen, while Desktop/1/2/3 would be level 3 and is not entered.
        limits.depth = 2;
        QCOMPARE(ShortcutFinder::find(QStringLiteral("found"), limits).size(), 1);
        QCOMPARE(ShortcutFinder::find(QStringLiteral("deep"), limits).size(), 0);

        for (int i = 0; i < 30; ++i)
            QVERIFY(h.writeFile(QStringLiteral("Desktop/many/f%1").arg(i), ""));
        QVERIFY(h.writeFile(h.userApplications() + QStringLiteral("/later"), "", true));
        // Back to the defaults first, so that the depth limit from above does not influence the
        // entry limit.
        limits = {};
        // The limit covers the whole walk, not each folder: the 30 files on the desktop use up the
        // 20 entries before the user's applications are reached, so later is not found.
        limits.entries = 20;
        QCOMPARE(ShortcutFinder::find(QStringLiteral("later"), limits), QStringList());
        QCOMPARE(ShortcutFinder::find(QStringLiteral("later")).size(), 1);
    }

private:
    std::unique_ptr<DesktopHome> m_home;
};

QTEST_GUILESS_MAIN(TstShortcutFinder)
#include "tst_shortcutfinder.moc"
