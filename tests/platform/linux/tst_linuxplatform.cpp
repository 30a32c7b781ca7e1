/*
 * Exercises crash reports, the single-instance lock and the autostart entry against real files in
 * temporary folders. The crash cases start a helper process that dies in the way named on its
 * command line, then read what it left in the dump folder. The lock cases take one lock file
 * through several lock objects inside this process. The autostart cases point XDG_CONFIG_HOME at a
 * temporary folder, so the entry stays out of the user's own settings, and put the saved value
 * back at the end. Each case makes its own environment, so they do not depend on one another's
 * order.
 */
#include "platform/linux/desktopautostart.h"
#include "platform/linux/instancelock.h"
#include "platform/linux/signalcrashhandler.h"
#include "testenv.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>

class TestLinuxPlatform : public QObject {
    Q_OBJECT
private slots:
    void crashLeavesReport_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::newRow("segfault") << "segv" << int(SIGSEGV);
        QTest::newRow("abort") << "abort" << int(SIGABRT);
        // Running out of stack arrives as SIGSEGV too, but a handler cannot run on the exhausted
        // stack; it needs a separate signal stack.
        QTest::newRow("stack overflow") << "overflow" << int(SIGSEGV);
        // A signal stack belongs to one thread, so covering the main thread does not cover this
        // one. The child's worker sets up its own before it recurses.
        QTest::newRow("stack overflow on another thread") << "overflow-thread" << int(SIGSEGV);
    }
    void crashLeavesReport()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        TestEnv env;
        // The trailing slash matters: the report's file name is later appended to this string
        // directly.
        const QString dump = env.path(QStringLiteral("Dump/"));
        QProcess child;
        child.start(TestEnv::binDir() + QStringLiteral("/zym_crashchild"), {dump, how});
        QVERIFY(child.waitForFinished(30000));
        // The signal still ends the process, so its parent learns the truth.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList reports = QDir(dump).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(reports.size(), 1);
        const QByteArray report = TestEnv::readFile(dump + reports.first());
        // The header must be the first thing in the file and carry the signal's number, 11 for a
        // segfault on Linux. On a mismatch the whole report is printed.
        QVERIFY2(report.startsWith("Zym crash: signal " + QByteArray::number(signal) + "\n"), report.constData());
        // The header accounts for one line break, so at least two more lines have to follow.
        QVERIFY(report.count('\n') > 2); // a stack trace follows
    }

    void cleanExitLeavesNoReport()
    {
        TestEnv env;
        const QString dump = env.path(QStringLiteral("Dump/"));
        QProcess child;
        // The word matches none of the child's crash branches, so it sets the handler up and
        // returns 0.
        child.start(TestEnv::binDir() + QStringLiteral("/zym_crashchild"), {dump, QStringLiteral("none")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        // Setting the path already creates the folder, before any crash happens.
        QVERIFY(QDir(dump).exists());
        QVERIFY(QDir(dump).entryList(QDir::Files).isEmpty());
    }

    void dumpFolderThatCannotBeMade()
    {
        TestEnv env;
        // A regular file already holds the folder's name, so the folder cannot be created and the
        // handler has to report failure.
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("Dump")), "a file where the folder should be"));
        SignalCrashHandler handler;
        QVERIFY(!handler.setDumpPath(env.path(QStringLiteral("Dump/"))));
    }

    // flock locks belong to an open file, so a second lock in this very
    // process stands for another start.
    void instanceLock()
    {
        TestEnv env;
        const QString path = env.path(QStringLiteral("Zym.lock"));
        InstanceLock first;
        QCOMPARE(first.tryLock(path), InstanceLock::State::Held);
        QVERIFY(first.isHeld());
        InstanceLock second;
        QCOMPARE(second.tryLock(path), InstanceLock::State::HeldByOther);
        QVERIFY(!second.isHeld());
        first.release();
        // A refused attempt does not spoil the object: the same one gets the lock once the holder
        // has let go.
        QCOMPARE(second.tryLock(path), InstanceLock::State::Held);
        // The file stays for the next start.
        QVERIFY(QFileInfo::exists(path));

        // A folder cannot be opened as a lock file. That is reported apart from HeldByOther, so a
        // caller can tell an error from a running instance.
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("folder.lock"))));
        InstanceLock blocked;
        QCOMPARE(blocked.tryLock(env.path(QStringLiteral("folder.lock"))), InstanceLock::State::Unavailable);
        QVERIFY(!blocked.errorString().isEmpty());
    }

    void instanceLockIsNotInherited()
    {
        TestEnv env;
        const QString path = env.path(QStringLiteral("Zym.lock"));
        InstanceLock lock;
        QCOMPARE(lock.tryLock(path), InstanceLock::State::Held);
        // A child that outlives the instance must not keep later starts out.
        QProcess child;
        // The child starts while the lock is held. A descriptor that survived exec would share the
        // same open file, and could keep its lock alive after this process closed its own.
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        // Waiting here makes sure the child is really running before the lock is released;
        // otherwise the check would prove nothing.
        QVERIFY(child.waitForStarted());
        lock.release();
        InstanceLock next;
        QCOMPARE(next.tryLock(path), InstanceLock::State::Held);
        child.kill();
        child.waitForFinished();
    }

    void autostartEntry()
    {
        TestEnv env;
        QTemporaryDir config;
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        DesktopAutostart autostart;
        QVERIFY(!autostart.isEnabled());
        QVERIFY(autostart.setEnabled(true, QStringLiteral("/opt/zym dir/Zym")));
        QVERIFY(autostart.isEnabled());
        const QByteArray entry = TestEnv::readFile(config.filePath(QStringLiteral("autostart/Zym.desktop")));
        // The path contains a space and must come out as one quoted argument.
        QVERIFY(entry.contains("Exec=\"/opt/zym dir/Zym\"\n"));
        // Switching off needs no program path.
        QVERIFY(autostart.setEnabled(false, QString()));
        QVERIFY(!autostart.isEnabled());
        qputenv("XDG_CONFIG_HOME", saved);
    }

    // The Exec line as the Desktop Entry rules want it (string escapes read
    // first, then the quoting, then %%), and the path read back whole.
    void autostartExecQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("exec");
        QTest::newRow("plain") << "/opt/zym/Zym" << QByteArray(R"(Exec="/opt/zym/Zym")");
        QTest::newRow("space") << "/opt/zym dir/Zym" << QByteArray(R"(Exec="/opt/zym dir/Zym")");
        // The quoting puts one backslash before the quote, and the string escapes double that
        // backslash, so the file holds two.
        QTest::newRow("quote") << "/opt/a\"b/Zym" << QByteArray(R"(Exec="/opt/a\\"b/Zym")");
        QTest::newRow("dollar") << "/opt/$HOME/Zym" << QByteArray(R"(Exec="/opt/\\$HOME/Zym")");
        QTest::newRow("backtick") << "/opt/`id`/Zym" << QByteArray(R"(Exec="/opt/\\`id\\`/Zym")");
        // A percent sign is doubled and not backslashed. Left single, %u would be read as a field
        // code and disappear from the path.
        QTest::newRow("percent") << "/opt/100%u/Zym" << QByteArray(R"(Exec="/opt/100%%u/Zym")");
        // One backslash becomes two for the quoting and four for the string escapes.
        QTest::newRow("backslash") << "/opt/a\\b/Zym" << QByteArray(R"(Exec="/opt/a\\\\b/Zym")");
        QTest::newRow("all at once") << "/tmp/my \"apps\" $X 50%/Zym"
                                     << QByteArray(R"(Exec="/tmp/my \\"apps\\" \\$X 50%%/Zym")");
    }
    void autostartExecQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, exec);
        TestEnv env;
        QTemporaryDir config;
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        DesktopAutostart autostart;
        // With no entry in the fresh folder there is no stored command.
        QCOMPARE(autostart.storedCommand(), QString());
        QVERIFY(autostart.setEnabled(true, program));
        const QByteArray entry = TestEnv::readFile(config.filePath(QStringLiteral("autostart/Zym.desktop")));
        // The added line break pins the end of the line, so nothing may follow the closing quote.
        QVERIFY2(entry.contains(exec + '\n'), entry.constData());
        // Reading back must undo each layer in reverse and give the exact path that went in.
        QCOMPARE(autostart.storedCommand(), program);
        // A hidden entry starts nothing.
        QFile file(config.filePath(QStringLiteral("autostart/Zym.desktop")));
        // Appending puts the key into the file's last group, so it counts only while that is the
        // entry's main group.
        QVERIFY(file.open(QIODevice::Append));
        file.write("Hidden=true\n");
        file.close();
        QCOMPARE(autostart.storedCommand(), QString());
        qputenv("XDG_CONFIG_HOME", saved);
    }
};

QTEST_GUILESS_MAIN(TestLinuxPlatform)
#include "tst_linuxplatform.moc"
