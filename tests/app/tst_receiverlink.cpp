// The real Zym on the test's own Xvfb, with the drop-in receiver in place of
// the system's hidapi: at start it links to the simulated mouse through its
// receiver (info request, then the battery poll), and when there is no
// receiver, or the mouse answers with broken frames, it neither links nor
// falls over, and still quits cleanly.
#include "dropinreceiver.h"
#include "testenv.h"
#include "zymprocess.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace {
// Command reports as the receiver gets them (report id 0 first).
const QByteArray kInfoWrite = "write 00a55a065201ff00";
const QByteArray kBatteryWrite = "write 009da55a050a00ff";
// What the simulated mouse says about itself by default.
const QString kDefaultSerial = QStringLiteral("a1b2c3d4e5f6");

bool contains(const QByteArray& text, const QString& pattern)
{
    return QRegularExpression(pattern).match(QString::fromUtf8(text)).hasMatch();
}
} // namespace

class TestReceiverLink : public QObject {
    Q_OBJECT
private slots:
    void startsTheMouse_data();
    void startsTheMouse();
};

void TestReceiverLink::startsTheMouse_data()
{
    QTest::addColumn<QStringList>("receiver");  // ZYM_FAKE_RECEIVER* settings
    QTest::addColumn<QString>("settled");       // the Log.txt line after which nothing more is due
    QTest::addColumn<QString>("serial");        // the serial the mouse reports
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QList<QByteArray>>("writes"); // in the receiver log, in this order; none: no receiver

    QTest::newRow("answering mouse")
        << QStringList{"ZYM_FAKE_RECEIVER_SERIAL=0a1b2c3d4e5f", "ZYM_FAKE_RECEIVER_MODEL=TBWQX57"}
        << QStringLiteral("获取的电量:\\s+80") << QStringLiteral("0a1b2c3d4e5f") << true
        << QList<QByteArray>{kInfoWrite, kBatteryWrite};
    QTest::newRow("no receiver") << QStringList{"ZYM_FAKE_RECEIVER=none"}
                                 << QStringLiteral("关闭设备，发出信号1") << kDefaultSerial << false
                                 << QList<QByteArray>{};
    // The info reply cut inside its serial, the model reply before its end:
    // the second is the last answer to the first request.
    QTest::newRow("malformed replies") << QStringList{"ZYM_FAKE_RECEIVER_REPLIES=malformed"}
                                       << QStringLiteral("length:\\s+10\\b") << kDefaultSerial << false
                                       << QList<QByteArray>{kInfoWrite};
}

void TestReceiverLink::startsTheMouse()
{
    QFETCH(QStringList, receiver);
    QFETCH(QString, settled);
    QFETCH(QString, serial);
    QFETCH(bool, linked);
    QFETCH(QList<QByteArray>, writes);

    TestEnv env;
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\n"));
    const QString log = env.path(QStringLiteral("Log.txt"));
    const QString receiverLog = env.path(QStringLiteral("receiver.log"));
    QProcessEnvironment childEnv = env.x11ProcessEnvironment();
    QVERIFY(childEnv.contains(QStringLiteral("DISPLAY")));
    childEnv.insert(QStringLiteral("ZYM_FAKE_RECEIVER_LOG"), receiverLog);
    // Every hidapi function the program uses must be in the drop-in at load,
    // not only those this run happens to call.
    childEnv.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
    for (const QString& setting : receiver)
        childEnv.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));

    ZymInstance instance(childEnv);
    QProcess& zym = instance.process;
    QVERIFY2(zym.waitForStarted(), qPrintable(zym.errorString()));
    const bool settledInTime = ZymProcess::waitWhileRunning([&] { return contains(TestEnv::readFile(log), settled); }, zym);
    const QByteArray logText = TestEnv::readFile(log);
    QVERIFY2(settledInTime, logText.right(3000).constData());
    QCOMPARE(zym.state(), QProcess::Running);

    // The mouse is announced as scanning before the first attempt starts.
    const int described = logText.indexOf("old TBWMouse with VID: 0x5a37, PID: 0x6b19");
    QVERIFY(described > 0);
    QVERIFY(logText.indexOf("设备扫描中...") > described);
    QCOMPARE(contains(logText, QStringLiteral("获取的sn：\\s+\"%1\"").arg(serial)), linked);
    if (linked)
        QVERIFY(contains(logText, QStringLiteral("设备型号：\\s+\"QX57\"")));

    const QByteArray commands = TestEnv::readFile(receiverLog);
    QCOMPARE(QFileInfo::exists(receiverLog), !writes.isEmpty());
    int at = 0;
    for (const QByteArray& write : writes) {
        at = commands.indexOf(write + '\n', at);
        QVERIFY2(at >= 0, commands.constData());
    }
    // Nobody pressed the voice key.
    QVERIFY(!commands.contains(FakeReceiver::kStreamingStarted));

    QVERIFY(ZymProcess::signal(zym, SIGTERM));
    QVERIFY(zym.waitForFinished(20000));
    QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zym.exitCode(), 0);
    // The drop-in was the hidapi in use, and it took every setting.
    const QByteArray output = zym.readAll();
    QCOMPARE(output.count(FakeReceiver::kLoadedLine), 1);
    QCOMPARE(output.count("fake receiver:"), 1);
}

QTEST_GUILESS_MAIN(TestReceiverLink)
#include "tst_receiverlink.moc"
