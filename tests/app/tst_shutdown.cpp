// Quitting the real Zym while background work is busy, and crashes on the
// way out. The work comes from the program's test hooks: a pool transfer to a
// stand-in that stalls, or a pool task that heeds nothing.
#include "netkit.h"
#include "testenv.h"
#include "zymprocess.h"

#include <QDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// Longer than the program's own bound on the drain (5 s) and well below
// every limit that would end the stalled work by itself (the transfer's 30 s
// low-speed limit, the busy task's 120 s).
constexpr int kGoneWithinMs = 20000;
constexpr int kBusyMs = 120000;

QProcessEnvironment withHook(const TestEnv& env, const QString& name, const QString& value)
{
    QProcessEnvironment e = env.processEnvironment();
    e.insert(name, value);
    return e;
}

bool writeFileLog(const TestEnv& env)
{
    return TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n");
}

// An instance whose pool holds work it cannot stop, quit by SIGTERM: back
// once the wait for the pool has begun; null when it did not get that far.
std::unique_ptr<ZymInstance> busyInstanceInItsDrain(const TestEnv& env)
{
    const QString log = env.path(QStringLiteral("Log.txt"));
    auto zym = std::make_unique<ZymInstance>(
        withHook(env, QStringLiteral("ZYM_TEST_POOL_BUSY_MS"), QString::number(kBusyMs)));
    if (!ZymProcess::waitUntilStarted(log) || !ZymProcess::signal(zym->process, SIGTERM))
        return nullptr;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kGoneWithinMs) {
        if (TestEnv::readFile(log).contains("waiting for background work"))
            return zym;
        if (zym->process.state() == QProcess::NotRunning)
            return nullptr;
        QTest::qWait(20);
    }
    return nullptr;
}
}

class TestShutdown : public QObject {
    Q_OBJECT
private slots:
    void quitDuringAStalledTransferEnds()
    {
        TestEnv env;
        QVERIFY(writeFileLog(env));
        QVERIFY(!NetKit::trustTestCa(env.appDir()).isEmpty());
        StubHttpsServer server;
        QVERIFY(server.start());
        server.route("POST", "/upload", StubReply::stall(QByteArray(R"({"hash":"h","key":"k"})"), 3));
        ZymInstance zym(withHook(env, QStringLiteral("ZYM_TEST_POOL_TRANSFER"),
                                 server.url(QStringLiteral("/upload")).toString()));
        const QString log = env.path(QStringLiteral("Log.txt"));
        QVERIFY(ZymProcess::waitUntilStarted(log));
        QVERIFY(server.waitForRequests(1, 30000));

        QVERIFY(ZymProcess::signal(zym.process, SIGTERM));
        QVERIFY(zym.process.waitForFinished(kGoneWithinMs));
        QCOMPARE(zym.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zym.process.exitCode(), 0);
        // The transfer was told to stop, not cut off with the process.
        QVERIFY(TestEnv::readFile(log).contains("the pool transfer ended"));
        server.stop();
    }

    // While a quitting instance waits for its background work, it is no
    // longer the instance: a new start runs. The process still ends within
    // its bound, whatever the pool holds.
    void startDuringTheDrainRuns()
    {
        TestEnv env;
        QVERIFY(writeFileLog(env));
        const QString log = env.path(QStringLiteral("Log.txt"));
        const std::unique_ptr<ZymInstance> quitting = busyInstanceInItsDrain(env);
        QVERIFY(quitting);

        ZymInstance next(env.processEnvironment());
        QTRY_VERIFY_WITH_TIMEOUT(ZymProcess::startsLogged(log) == 2 || next.process.state() == QProcess::NotRunning,
                                 30000);
        QCOMPARE(next.process.state(), QProcess::Running);
        QCOMPARE(ZymProcess::startsLogged(log), 2);

        QVERIFY(quitting->process.waitForFinished(kGoneWithinMs));
        QCOMPARE(quitting->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quitting->process.exitCode(), 0);
        // The old one's way out left the new one's socket alone.
        QVERIFY(QFileInfo::exists(ZymProcess::socketPath(env.runtimeDir())));
        QVERIFY(ZymProcess::signal(next.process, SIGTERM));
        QVERIFY(next.process.waitForFinished(30000));
        QCOMPARE(next.process.exitCode(), 0);
    }

    // A log-out sends SIGTERM again when a program does not go: then it ends at once.
    void signalDuringTheDrainEndsIt()
    {
        TestEnv env;
        QVERIFY(writeFileLog(env));
        const std::unique_ptr<ZymInstance> zym = busyInstanceInItsDrain(env);
        QVERIFY(zym);
        QVERIFY(ZymProcess::signal(zym->process, SIGTERM));
        QVERIFY(zym->process.waitForFinished(kGoneWithinMs));
        // Ended by the signal itself, not by the drain's bound.
        QCOMPARE(zym->process.exitStatus(), QProcess::CrashExit);
    }

    void crashDuringShutdownIsReported()
    {
        TestEnv env;
        QVERIFY(writeFileLog(env));
        const QString log = env.path(QStringLiteral("Log.txt"));
        ZymInstance zym(withHook(env, QStringLiteral("ZYM_TEST_CRASH_AT_SHUTDOWN"), QStringLiteral("1")));
        QVERIFY(ZymProcess::waitUntilStarted(log));
        QVERIFY(ZymProcess::signal(zym.process, SIGTERM));
        QVERIFY(zym.process.waitForFinished(30000));
        QCOMPARE(zym.process.exitStatus(), QProcess::CrashExit);
        QVERIFY(TestEnv::readFile(log).contains("crashing during shutdown"));
        const QDir dump(env.path(QStringLiteral("Dump")));
        const QStringList reports = dump.entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(reports.size(), 1);
        const QByteArray report = TestEnv::readFile(dump.filePath(reports.first()));
        QVERIFY2(report.startsWith("Zym crash: signal " + QByteArray::number(SIGSEGV) + "\n"), report.constData());
    }
};

QTEST_GUILESS_MAIN(TestShutdown)
#include "tst_shutdown.moc"
