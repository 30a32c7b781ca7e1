#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString zymBinary() { return TestEnv::binDir() + QStringLiteral("/Zym"); }

// Where the first instance listens: the program's file name in the runtime folder.
QString socketPath(const TestEnv& env) { return env.runtimeDir() + QStringLiteral("/Zym"); }

// A socket file nobody listens on, as a killed instance leaves behind.
bool makeStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

class Instance {
public:
    explicit Instance(const TestEnv& env)
    {
        process.setProcessEnvironment(env.processEnvironment());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(zymBinary(), QStringList());
    }
    ~Instance()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
};

bool waitUntilListening(const QString& logFile)
{
    // The window is shown right after the socket listens and the log has its
    // "curl global init" line.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        if (TestEnv::readFile(logFile).contains("curl global init"))
            return true;
        QTest::qWait(50);
    }
    return false;
}
}

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesDefaultsAndMarker()
    {
        TestEnv env;
        QProcess zym;
        zym.setProcessEnvironment(env.processEnvironment());
        zym.start(zymBinary(), QStringList());
        QVERIFY(zym.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(env.path(QStringLiteral("device/main.flag"))), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(env.path(QStringLiteral("Dump"))), 30000);
        ::kill(pid_t(zym.processId()), SIGTERM);
        QVERIFY(zym.waitForFinished(30000));
        QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zym.exitCode(), 0);

        QSettings ini(env.path(QStringLiteral("option.ini")), QSettings::IniFormat);
        QVERIFY(!ini.value(QStringLiteral("sysLang")).toString().isEmpty());
        QVERIFY(!ini.value(QStringLiteral("listenlangstr")).toString().isEmpty());
        QVERIFY(!ini.value(QStringLiteral("searchnetstr")).toString().isEmpty());
        // Without isLog=1 the log goes to standard error only.
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("Log.txt"))));

        // A second run keeps the user's choice of a defaulted key.
        {
            QSettings edit(env.path(QStringLiteral("option.ini")), QSettings::IniFormat);
            edit.setValue(QStringLiteral("listenlangstr"), QStringLiteral("my choice"));
            edit.setValue(QStringLiteral("isLog"), QStringLiteral("1"));
        }
        zym.start(zymBinary(), QStringList());
        QVERIFY(zym.waitForStarted());
        QVERIFY(waitUntilListening(env.path(QStringLiteral("Log.txt"))));
        ::kill(pid_t(zym.processId()), SIGINT);
        QVERIFY(zym.waitForFinished(30000));
        QCOMPARE(zym.exitCode(), 0);
        QSettings after(env.path(QStringLiteral("option.ini")), QSettings::IniFormat);
        QCOMPARE(after.value(QStringLiteral("listenlangstr")).toString(), QStringLiteral("my choice"));
    }

    void secondStartExitsOneAndRaisesFirst()
    {
        TestEnv env;
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        const QString log = env.path(QStringLiteral("Log.txt"));
        Instance first(env);
        QVERIFY(waitUntilListening(log));
        QVERIFY(QFileInfo::exists(socketPath(env)));

        QProcess second;
        second.setProcessEnvironment(env.processEnvironment());
        second.start(zymBinary(), QStringList());
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(TestEnv::readFile(log).contains("DATA: \"isRunnings\""), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(TestEnv::readFile(log).contains("raised the main window"), 10000);
        QVERIFY(first.process.state() == QProcess::Running);

        ::kill(pid_t(first.process.processId()), SIGTERM);
        QVERIFY(first.process.waitForFinished(30000));
        QCOMPARE(first.process.exitCode(), 0);
        // The server's name is freed on the way out.
        QVERIFY(!QFileInfo::exists(socketPath(env)));
    }

    void staleSocketDoesNotBlockTheNextStart()
    {
        TestEnv env;
        QVERIFY(makeStaleSocket(socketPath(env)));
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        Instance first(env);
        QVERIFY(waitUntilListening(env.path(QStringLiteral("Log.txt"))));

        // It really listens: another start is turned away.
        QProcess second;
        second.setProcessEnvironment(env.processEnvironment());
        second.start(zymBinary(), QStringList());
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 1);
    }

    void hungFirstInstanceStillTurnsSecondAway()
    {
        TestEnv env;
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        Instance first(env);
        QVERIFY(waitUntilListening(env.path(QStringLiteral("Log.txt"))));
        ::kill(pid_t(first.process.processId()), SIGSTOP);
        QProcess second;
        second.setProcessEnvironment(env.processEnvironment());
        second.start(zymBinary(), QStringList());
        const bool finished = second.waitForFinished(30000);
        ::kill(pid_t(first.process.processId()), SIGCONT);
        QVERIFY(finished);
        QCOMPARE(second.exitCode(), 1);
        // Its socket was not removed from under it.
        QVERIFY(QFileInfo::exists(socketPath(env)));
    }

    // A child started from a desktop terminal must not grab keys there.
    void childrenSeeNoDisplay()
    {
        const QByteArray saved = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":4242");
        TestEnv env;
        const QProcessEnvironment child = env.processEnvironment();
        qputenv("DISPLAY", saved);
        if (saved.isEmpty())
            qunsetenv("DISPLAY");
        QVERIFY(!child.contains(QStringLiteral("DISPLAY")));
        QVERIFY(!child.contains(QStringLiteral("WAYLAND_DISPLAY")));
        QCOMPARE(child.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("offscreen"));
    }

    // Children load the drop-in receiver before any other hidapi, keeping the
    // library path they had; the X11 form runs on the test's own Xvfb.
    void childrenLoadTheDropInReceiver()
    {
        const QByteArray savedDisplay = qgetenv("DISPLAY");
        const QByteArray savedPath = qgetenv("LD_LIBRARY_PATH");
        qputenv("DISPLAY", ":4242");
        qputenv("LD_LIBRARY_PATH", "/opt/other/lib");
        TestEnv env;
        const QProcessEnvironment offscreen = env.processEnvironment();
        const QProcessEnvironment x11 = env.x11ProcessEnvironment();
        qputenv("DISPLAY", savedDisplay);
        qputenv("LD_LIBRARY_PATH", savedPath);
        if (savedDisplay.isEmpty())
            qunsetenv("DISPLAY");
        if (savedPath.isEmpty())
            qunsetenv("LD_LIBRARY_PATH");

        QVERIFY(QFileInfo::exists(TestEnv::dropInDir() + QStringLiteral("/libhidapi-hidraw.so.0")));
        for (const QProcessEnvironment& child : {offscreen, x11})
            QCOMPARE(child.value(QStringLiteral("LD_LIBRARY_PATH")), TestEnv::dropInDir() + QStringLiteral(":/opt/other/lib"));
        QCOMPARE(x11.value(QStringLiteral("DISPLAY")), QStringLiteral(":4242"));
        QCOMPARE(x11.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("xcb"));
        QVERIFY(!x11.contains(QStringLiteral("WAYLAND_DISPLAY")));
        QCOMPARE(x11.value(QStringLiteral("ZYM_APPDIR")), env.appDir());
    }

    void differentUsersFoldersDoNotMeet()
    {
        TestEnv one;
        TestEnv two;
        Instance first(one);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketPath(one)), 30000);
        QVERIFY(TestEnv::writeFile(two.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        QProcess other;
        other.setProcessEnvironment(two.processEnvironment());
        other.start(zymBinary(), QStringList());
        QVERIFY(other.waitForStarted());
        QVERIFY(waitUntilListening(two.path(QStringLiteral("Log.txt"))));
        QVERIFY(QFileInfo::exists(socketPath(two)));
        QCOMPARE(other.state(), QProcess::Running);
        ::kill(pid_t(other.processId()), SIGTERM);
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
