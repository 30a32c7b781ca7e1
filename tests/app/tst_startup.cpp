/*
 * Runs the real program as child processes and judges it from outside, by exit codes, files, the
 * log and the socket in the runtime folder. Each case builds its own TestEnv, so cases share no
 * settings, log or socket. Where a case has to see a start succeed, it sets isLog=1 in option.ini
 * beforehand and counts the starts recorded in Log.txt. A start that finds a live instance is
 * expected to end with 1, and an instance stopped by SIGTERM or SIGINT with 0. Two cases start
 * nothing and only inspect the environment prepared for children.
 */
#include "testenv.h"
#include "zymprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString socketPath(const TestEnv& env) { return ZymProcess::socketPath(env.runtimeDir()); }

// A socket file nobody listens on, as a killed instance leaves behind.
bool makeStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Zero-filled, so the path is already terminated: the copy below brings only the path's own
    // bytes.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // Binding creates the socket file, and closing the descriptor does not remove it. With no
    // listen call in between, a connection to the path is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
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
        zym.start(ZymProcess::binary(), QStringList());
        QVERIFY(zym.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(env.path(QStringLiteral("device/main.flag"))), 30000);
        // Both files must be there before the signal, or the run could be stopped before it has
        // written its defaults.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(env.path(QStringLiteral("Dump"))), 30000);
        ::kill(pid_t(zym.processId()), SIGTERM);
        QVERIFY(zym.waitForFinished(30000));
        // A process killed by an unhandled SIGTERM would report CrashExit, so this shows that the
        // signal led to an orderly quit.
        QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zym.exitCode(), 0);

        QSettings ini(env.path(QStringLiteral("option.ini")), QSettings::IniFormat);
        QVERIFY(!ini.value(QStringLiteral("sysLang")).toString().isEmpty());
        QVERIFY(!ini.value(QStringLiteral("listenlangstr")).toString().isEmpty());
        QVERIFY(!ini.value(QStringLiteral("searchnetstr")).toString().isEmpty());
        // Without isLog=1 the log goes to standard error only.
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("Log.txt"))));

        // A second run keeps the user's choice of a defaulted key (one no
        // language picker checks against its table).
        {
            // The inner scope matters: QSettings writes its pending changes when destroyed, so the
            // file is complete before the next start reads it.
            QSettings edit(env.path(QStringLiteral("option.ini")), QSettings::IniFormat);
            edit.setValue(QStringLiteral("akeyurl"), QStringLiteral("my choice"));
            edit.setValue(QStringLiteral("isLog"), QStringLiteral("1"));
        }
        zym.start(ZymProcess::binary(), QStringList());
        QVERIFY(zym.waitForStarted());
        QVERIFY(ZymProcess::waitUntilStarted(env.path(QStringLiteral("Log.txt"))));
        ::kill(pid_t(zym.processId()), SIGINT);
        QVERIFY(zym.waitForFinished(30000));
        QCOMPARE(zym.exitCode(), 0);
        QSettings after(env.path(QStringLiteral("option.ini")), QSettings::IniFormat);
        QCOMPARE(after.value(QStringLiteral("akeyurl")).toString(), QStringLiteral("my choice"));
    }

    void secondStartExitsOneAndRaisesFirst()
    {
        TestEnv env;
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        const QString log = env.path(QStringLiteral("Log.txt"));
        ZymInstance first(env.processEnvironment());
        QVERIFY(ZymProcess::waitUntilStarted(log));
        QVERIFY(QFileInfo::exists(socketPath(env)));

        QCOMPARE(ZymProcess::exitCodeOfStart(env.processEnvironment()), 1);

        // The first instance handles the message in its own time, possibly after the second has
        // already exited, so the log is polled rather than read once.
        QTRY_VERIFY_WITH_TIMEOUT(TestEnv::readFile(log).contains("DATA: \"isRunnings\""), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(TestEnv::readFile(log).contains("raised the main window"), 10000);
        QVERIFY(first.process.state() == QProcess::Running);

        ::kill(pid_t(first.process.processId()), SIGTERM);
        QVERIFY(first.process.waitForFinished(30000));
        QCOMPARE(first.process.exitCode(), 0);
        // The server's name is freed on the way out.
        QVERIFY(!QFileInfo::exists(socketPath(env)));
    }

    // What a dead instance leaves behind never keeps the next start out.
    void staleSocketDoesNotBlockTheNextStart_data()
    {
        QTest::addColumn<bool>("killedInstance");
        QTest::newRow("socket file left behind") << false;
        QTest::newRow("instance killed") << true;
    }
    void staleSocketDoesNotBlockTheNextStart()
    {
        QFETCH(bool, killedInstance);
        TestEnv env;
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        const QString log = env.path(QStringLiteral("Log.txt"));
        if (killedInstance) {
            ZymInstance dead(env.processEnvironment());
            QVERIFY(ZymProcess::waitUntilStarted(log));
            // SIGKILL cannot be caught, so the instance has no chance to remove its socket file,
            // and the check after this block finds it still there.
            QVERIFY(ZymProcess::signal(dead.process, SIGKILL));
            QVERIFY(dead.process.waitForFinished(30000));
        } else {
            QVERIFY(makeStaleSocket(socketPath(env)));
        }
        QVERIFY(QFileInfo::exists(socketPath(env)));
        // In the killed row the log already holds the dead instance's start. Counting from here
        // makes the wait below ask for a second entry (1 + 1) instead of being satisfied by the
        // old one.
        const int before = ZymProcess::startsLogged(log);
        ZymInstance first(env.processEnvironment());
        QVERIFY(ZymProcess::waitUntilStarted(log, before + 1));

        // It really listens: another start is turned away.
        QCOMPARE(ZymProcess::exitCodeOfStart(env.processEnvironment()), 1);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // Starts that come at the same moment (each finds no instance to talk
    // to): exactly one of them becomes the instance, and once it has quit the
    // next start takes over. A few rounds, since who wins is up to the scheduler.
    void startsAtOnceLeaveExactlyOne()
    {
        constexpr int kStarts = 8;
        constexpr int kRounds = 4;
        TestEnv env;
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        const QString log = env.path(QStringLiteral("Log.txt"));
        for (int round = 0; round < kRounds; ++round) {
            // The log grows across rounds, so each round counts from its own base. Round 0 begins
            // at 0, the race brings it to 1 and the takeover to 2; round 1 then begins at 2 and
            // ends at 4.
            const int before = ZymProcess::startsLogged(log);
            std::vector<std::unique_ptr<ZymInstance>> starts;
            for (int i = 0; i < kStarts; ++i)
                starts.push_back(std::make_unique<ZymInstance>(env.processEnvironment()));
            // Each start either comes up or ends; wait until all are accounted for.
            auto ended = [&starts] {
                return int(std::count_if(starts.begin(), starts.end(), [](const auto& s) {
                    return s->process.state() == QProcess::NotRunning;
                }));
            };
            // With one winner the sum is 7 ended + 1 logged = 8. The comparison is >= so that two
            // winners also end the wait and are reported by the exact checks below, not as a
            // timeout. Waiting here also runs the event loop, through which QProcess notices that
            // a child has ended.
            QTRY_VERIFY_WITH_TIMEOUT(ended() + ZymProcess::startsLogged(log) - before >= kStarts, 30000);
            QCOMPARE(ZymProcess::startsLogged(log) - before, 1);
            QCOMPARE(ended(), kStarts - 1);
            // Borrowed from starts, which keeps it alive until the end of the round. The count
            // above leaves exactly one process for it to point to.
            ZymInstance* survivor = nullptr;
            for (const auto& s : starts) {
                if (s->process.state() == QProcess::NotRunning)
                    QCOMPARE(s->process.exitCode(), 1);
                else
                    survivor = s.get();
            }
            QVERIFY(survivor);

            QVERIFY(ZymProcess::signal(survivor->process, SIGTERM));
            // The winner must be gone before the next start, which would otherwise be turned away
            // like the seven others.
            QVERIFY(survivor->process.waitForFinished(30000));
            QCOMPARE(survivor->process.exitCode(), 0);
            ZymInstance next(env.processEnvironment());
            // Two entries past the base: the winner's and this one's. Waiting for before + 1 would
            // return at once on the winner's entry.
            QVERIFY(ZymProcess::waitUntilStarted(log, before + 2));
            QCOMPARE(ZymProcess::exitCodeOfStart(env.processEnvironment()), 1);
            QVERIFY(ZymProcess::signal(next.process, SIGTERM));
            QVERIFY(next.process.waitForFinished(30000));
        }
    }

    // Where the lock cannot be taken (here a folder is in its place) the
    // socket decides alone, and a bind onto a live socket fails: the running
    // instance is neither replaced nor joined.
    void withoutTheLockTheSocketDecides()
    {
        TestEnv env;
        QVERIFY(QDir().mkpath(env.runtimeDir() + QStringLiteral("/Zym.lock")));
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        const QString log = env.path(QStringLiteral("Log.txt"));
        ZymInstance first(env.processEnvironment());
        QVERIFY(ZymProcess::waitUntilStarted(log));
        // Said before the log file is chosen, so on standard error.
        QVERIFY(first.process.readAll().contains("the instance lock cannot be taken"));
        QCOMPARE(ZymProcess::exitCodeOfStart(env.processEnvironment()), 1);
        QCOMPARE(first.process.state(), QProcess::Running);
        // The start that was turned away must not have logged itself as started, so the count
        // stays at the first instance's one.
        QCOMPARE(ZymProcess::startsLogged(log), 1);
    }

    void hungFirstInstanceStillTurnsSecondAway()
    {
        TestEnv env;
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        ZymInstance first(env.processEnvironment());
        QVERIFY(ZymProcess::waitUntilStarted(env.path(QStringLiteral("Log.txt"))));
        ::kill(pid_t(first.process.processId()), SIGSTOP);
        QProcess second;
        second.setProcessEnvironment(env.processEnvironment());
        second.start(ZymProcess::binary(), QStringList());
        // The result is only stored here, because a failing QVERIFY returns from the case at once
        // and would leave the first instance stopped. While stopped it could not act on a SIGTERM
        // either, so SIGCONT has to come before the checks.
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
        // Taken while DISPLAY is set, so its absence below shows that it was removed on purpose
        // and not merely missing from the test's own environment.
        const QProcessEnvironment child = env.processEnvironment();
        // Put back before the checks, so that a failing one cannot leave the false display to
        // later cases. An unset variable reads as empty and is written back as empty, hence the
        // unset that follows.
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
        // A made-up earlier entry: the result must be the drop-in folder, a colon, then this path.
        // The loader searches from left to right, so the drop-in library has to come first.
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
        // The X11 form passes on the test's own display. No server has to exist at :4242, since
        // this case starts no process.
        QCOMPARE(x11.value(QStringLiteral("DISPLAY")), QStringLiteral(":4242"));
        QCOMPARE(x11.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("xcb"));
        QVERIFY(!x11.contains(QStringLiteral("WAYLAND_DISPLAY")));
        QCOMPARE(x11.value(QStringLiteral("ZYM_APPDIR")), env.appDir());
    }

    void differentUsersFoldersDoNotMeet()
    {
        TestEnv one;
        TestEnv two;
        ZymInstance first(one.processEnvironment());
        // This instance has no isLog setting and so writes no Log.txt; its socket file is the sign
        // that it is up.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketPath(one)), 30000);
        QVERIFY(TestEnv::writeFile(two.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
        QProcess other;
        other.setProcessEnvironment(two.processEnvironment());
        other.start(ZymProcess::binary(), QStringList());
        QVERIFY(other.waitForStarted());
        QVERIFY(ZymProcess::waitUntilStarted(two.path(QStringLiteral("Log.txt"))));
        QVERIFY(QFileInfo::exists(socketPath(two)));
        // Still running beside the first instance: the two runtime folders give two socket paths,
        // so neither start sees the other.
        QCOMPARE(other.state(), QProcess::Running);
        ::kill(pid_t(other.processId()), SIGTERM);
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
    }
};

// Needs no display for the test itself: this main creates a QCoreApplication, which is enough for
// QProcess and the timed waits. The moc include follows because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
