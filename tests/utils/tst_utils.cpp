/*
 * Checks the helpers for application paths, first-run markers, machine ids, shortcuts and child
 * processes against real files, links and programs. Tests that need an application folder create a
 * TestEnv, and compare results with paths built from it. Two tests swap process-wide hooks, the
 * writable check and the machine id source, so that the outcome does not depend on the computer
 * they run on.
 */
#include "platform/platform.h"
#include "testenv.h"
#include "utils/apppaths.h"
#include "utils/devicefileutils.h"
#include "utils/systemutils.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

class TestUtils : public QObject {
    Q_OBJECT
private slots:
    void firstRunMarker()
    {
        TestEnv env;
        // An empty name is never a first run, and it must not create the device folder either.
        QVERIFY(!DeviceFileUtils::checkFirstRunByFile(QString()));
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("device"))));

        // The device folder is made when missing, so the second call sees the marker.
        QVERIFY(DeviceFileUtils::checkFirstRunByFile(QStringLiteral("main")));
        const QFileInfo marker(env.path(QStringLiteral("device/main.flag")));
        QVERIFY(marker.exists());
        // Only the existence of the marker counts, so it holds no bytes.
        QCOMPARE(marker.size(), 0);
        QVERIFY(!DeviceFileUtils::checkFirstRunByFile(QStringLiteral("main")));

        // The answer comes from the disk on each call: with the marker gone, the next call is a
        // first run again.
        QFile::remove(marker.filePath());
        QVERIFY(DeviceFileUtils::checkFirstRunByFile(QStringLiteral("main")));
    }

    void markerNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("model") << "M5-Pro" << true;
        QTest::newRow("serial") << "A1B2_c3.v2" << true;
        QTest::newRow("parent folder") << "../escape" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("separator") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        // A single space inside a name is accepted, since device models contain them; the rows
        // below reject it at either end, doubled, or as the whole name.
        QTest::newRow("space") << "a b" << true;
        QTest::newRow("model with a space") << "DULM PSN519" << true;
        QTest::newRow("leading space") << " a" << false;
        QTest::newRow("trailing space") << "a " << false;
        QTest::newRow("two spaces") << "a  b" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("space only") << " " << false;
    }
    void markerNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        TestEnv env;
        QCOMPARE(DeviceFileUtils::isSafeMarkerName(name), safe);
        // In a new environment no marker exists, so each accepted name is a first run and each
        // rejected one reports false. That is why one column serves both comparisons.
        QCOMPARE(DeviceFileUtils::checkFirstRunByFile(name), safe);
        // From the device folder "../escape" would end up as escape.flag one level higher, in the
        // application folder, so that is where a stray file would show.
        if (!safe)
            QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("escape.flag"))));
    }

    void appFolderOverrideAndFallback()
    {
        TestEnv env;
        QCOMPARE(AppPaths::appDir(), QDir(env.appDir()).absolutePath());
        QCOMPARE(AppPaths::optionIni(), env.path(QStringLiteral("option.ini")));

        // Without the override an unwritable program folder falls back to the
        // per-user data folder.
        QTemporaryDir dataHome;
        const QByteArray savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        // The override wins over everything else, so the fallback can only be reached once it is
        // gone.
        qunsetenv("ZYM_APPDIR");
        QString askedAbout;
        // Answers "not writable" whatever the real permissions are, and records the folder in
        // question. It refers to a local variable, so it is replaced further down, before the
        // function ends.
        AppPaths::setWritableCheck([&](const QString& folder) { askedAbout = folder; return false; });
        // The switch is logged, once.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("program folder is not writable")));
        // Asked twice: the second call must return the same folder, and the ignoreMessage above
        // covers one log message only.
        const QString fallback = AppPaths::appDir();
        QCOMPARE(AppPaths::appDir(), fallback);
        QCOMPARE(askedAbout, AppPaths::programDir());
        QVERIFY2(fallback.startsWith(dataHome.path()), qPrintable(fallback));
        QVERIFY(QFileInfo(fallback).isDir());

        // A new check is taken into account at once: the fallback found before does not stick.
        AppPaths::setWritableCheck([](const QString&) { return true; });
        QCOMPARE(AppPaths::appDir(), AppPaths::programDir());
        qputenv("XDG_DATA_HOME", savedData);
    }

    void machineIdCleaning_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("clean");
        // The heading line goes, as do the padding spaces and the doubled carriage returns,
        // leaving the bare id.
        QTest::newRow("command output") << "UUID  \r\r\n4C4C4544-0042-3510-8058-B4C04F4A3732  \r\r\n"
                                        << "4C4C4544-0042-3510-8058-B4C04F4A3732";
        QTest::newRow("machine-id file") << "0f1e2d3c4b5a69788796a5b4c3d2e1f0\n" << "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
        // The heading is recognised in either case.
        QTest::newRow("lower-case header") << "uuid\nabc" << "abc";
        // Spaces and tabs between words shrink to a single space, and those at the ends disappear.
        QTest::newRow("inner runs folded") << "  a \t  b  " << "a b";
        QTest::newRow("nothing") << "" << "";
    }
    void machineIdCleaning()
    {
        QFETCH(QString, raw);
        QFETCH(QString, clean);
        QCOMPARE(cleanMachineId(raw), clean);
    }

    void machineIdSourceIsInjectable()
    {
        setMachineIdSource([] { return QByteArray("UUID\r\n1234-abcd\r\n"); });
        QCOMPARE(getMachineUuid(), QStringLiteral("1234-abcd"));
        // A source that yields nothing gives an empty id, not the one returned before.
        setMachineIdSource([] { return QByteArray(); });
        QCOMPARE(getMachineUuid(), QString());
        // The source outlives this test, so the stub is taken out again.
        setMachineIdSource({});
    }

    void shortcutTargets()
    {
        TestEnv env;
        QDir dir(env.appDir());
        QVERIFY(dir.mkpath(QStringLiteral("target folder")));
        const QString folder = env.path(QStringLiteral("target folder"));
        QVERIFY(QFile::link(folder, env.path(QStringLiteral("folder.lnk"))));
        QVERIFY(QFile::link(env.path(QStringLiteral("gone")), env.path(QStringLiteral("dangling"))));
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("plain.txt")), "not a link"));
        // A space in a file URL is written as %20, so the resolver has to decode it to arrive at
        // the real folder name.
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("doc.desktop")),
            "[Desktop Entry]\nType=Link\nName=Docs\nURL=file://" + QFile::encodeName(folder).replace(" ", "%20") + "\n"));
        // The quotes hold a path with a space together. The result is that path alone, without the
        // quotes, the --new option or the %F field code.
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("app.desktop")),
            "[Desktop Entry]\nType=Application\nName=Editor\nExec=\"/opt/my editor/bin/edit\" --new %F\n"));
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("web.desktop")),
            "[Desktop Entry]\nType=Link\nURL=https://example.com/\n"));

        QCOMPARE(resolveLnkTarget(env.path(QStringLiteral("folder.lnk"))), folder);
        // An empty result covers each case without a usable local target: a link to something
        // missing, an ordinary file, a web address and a path that does not exist.
        QCOMPARE(resolveLnkTarget(env.path(QStringLiteral("dangling"))), QString());
        QCOMPARE(resolveLnkTarget(env.path(QStringLiteral("plain.txt"))), QString());
        QCOMPARE(resolveLnkTarget(env.path(QStringLiteral("doc.desktop"))), folder);
        QCOMPARE(resolveLnkTarget(env.path(QStringLiteral("app.desktop"))), QStringLiteral("/opt/my editor/bin/edit"));
        QCOMPARE(resolveLnkTarget(env.path(QStringLiteral("web.desktop"))), QString());
        QCOMPARE(resolveLnkTarget(env.path(QStringLiteral("missing"))), QString());
    }

    void boundedProcessWait()
    {
        const ProcessResult done = runProcessBounded(QStringLiteral("/bin/echo"), {QStringLiteral("hi")}, 10000);
        QVERIFY(done.ok);
        QCOMPARE(done.standardOutput, QByteArray("hi\n"));

        // A child that never ends is stopped at the bound and reported as failed.
        const ProcessResult hung = runProcessBounded(QStringLiteral("/bin/sleep"), {QStringLiteral("600")}, 200);
        QVERIFY(!hung.ok);
        QVERIFY(hung.standardOutput.isEmpty());

        // A program that cannot be started is reported through the same ok flag as one that ran
        // out of time.
        const ProcessResult missing = runProcessBounded(QStringLiteral("/no/such/program"), {}, 1000);
        QVERIFY(!missing.ok);
    }
};

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
