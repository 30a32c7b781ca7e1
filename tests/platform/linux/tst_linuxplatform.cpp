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
        QTest::newRow("stack overflow") << "overflow" << int(SIGSEGV);
        QTest::newRow("stack overflow on another thread") << "overflow-thread" << int(SIGSEGV);
    }
    void crashLeavesReport()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        TestEnv env;
        const QString dump = env.path(QStringLiteral("Dump/"));
        QProcess child;
        child.start(TestEnv::binDir() + QStringLiteral("/zym_crashchild"), {dump, how});
        QVERIFY(child.waitForFinished(30000));
        // The signal still ends the process, so its parent learns the truth.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList reports = QDir(dump).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(reports.size(), 1);
        const QByteArray report = TestEnv::readFile(dump + reports.first());
        QVERIFY2(report.startsWith("Zym crash: signal " + QByteArray::number(signal) + "\n"), report.constData());
        QVERIFY(report.count('\n') > 2); // a stack trace follows
    }

    void cleanExitLeavesNoReport()
    {
        TestEnv env;
        const QString dump = env.path(QStringLiteral("Dump/"));
        QProcess child;
        child.start(TestEnv::binDir() + QStringLiteral("/zym_crashchild"), {dump, QStringLiteral("none")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QDir(dump).exists());
        QVERIFY(QDir(dump).entryList(QDir::Files).isEmpty());
    }

    void dumpFolderThatCannotBeMade()
    {
        TestEnv env;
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
        QCOMPARE(second.tryLock(path), InstanceLock::State::Held);
        // The file stays for the next start.
        QVERIFY(QFileInfo::exists(path));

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
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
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
        QVERIFY(entry.contains("Exec=\"/opt/zym dir/Zym\"\n"));
        QVERIFY(autostart.setEnabled(false, QString()));
        QVERIFY(!autostart.isEnabled());
        qputenv("XDG_CONFIG_HOME", saved);
    }
};

QTEST_GUILESS_MAIN(TestLinuxPlatform)
#include "tst_linuxplatform.moc"
