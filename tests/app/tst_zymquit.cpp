// The real Zym quit by a log-out (SIGTERM) or Ctrl+C (SIGINT) while linked to
// the drop-in receiver's mouse: it takes a confirmed quit's way without
// asking, the mouse's link shut down before the event loop ends, and exits
// with 0.
#include "testenv.h"
#include "zymprocess.h"

#include <QElapsedTimer>
#include <QtTest>

#include <csignal>

class TestZymQuit : public QObject {
    Q_OBJECT
private slots:
    void quitSignalShutsTheMouseDown_data();
    void quitSignalShutsTheMouseDown();
};

void TestZymQuit::quitSignalShutsTheMouseDown_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestZymQuit::quitSignalShutsTheMouseDown()
{
    QFETCH(int, signalNumber);
    TestEnv env;
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
    const QString log = env.path(QStringLiteral("Log.txt"));
    ZymInstance instance(env.processEnvironment());
    QProcess& zym = instance.process;
    QVERIFY2(zym.waitForStarted(), qPrintable(zym.errorString()));
    // Linked: the mouse has told its serial.
    QElapsedTimer timer;
    timer.start();
    while (!TestEnv::readFile(log).contains("获取的sn") && zym.state() == QProcess::Running && timer.elapsed() < 30000)
        QTest::qWait(50);
    QVERIFY2(TestEnv::readFile(log).contains("获取的sn"), TestEnv::readFile(log).right(3000).constData());

    QVERIFY(ZymProcess::signal(zym, signalNumber));
    QVERIFY(zym.waitForFinished(20000));
    QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zym.exitCode(), 0);
    const QByteArray text = TestEnv::readFile(log);
    const int quitting = text.indexOf("quitting: the mouse's link is shut down");
    QVERIFY2(quitting > 0, text.right(3000).constData());
    // The receiver's link closed on the way, before the background work's wait.
    const int closed = text.indexOf("关闭设备，发出信号1", quitting);
    QVERIFY(closed > quitting);
    QVERIFY(text.indexOf("waiting for background work", closed) > closed);
}

QTEST_GUILESS_MAIN(TestZymQuit)
#include "tst_zymquit.moc"
