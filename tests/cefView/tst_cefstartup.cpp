// The browser step of start-up, in a real Zym child (offscreen: it makes the
// browser context but shows no page): its log lines, and the run as root
// without the sandbox variable, where the browser cannot start.
#include "testenv.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <unistd.h>

class TstCefStartup : public QObject {
    Q_OBJECT
private slots:
    void browserStepOfStartUp_data();
    void browserStepOfStartUp();
};

void TstCefStartup::browserStepOfStartUp_data()
{
    QTest::addColumn<bool>("sandboxVariable");
    QTest::newRow("as the tests run it") << true;
    QTest::newRow("without QTWEBENGINE_DISABLE_SANDBOX") << false;
}

void TstCefStartup::browserStepOfStartUp()
{
    QFETCH(bool, sandboxVariable);
    TestEnv env;
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), "[General]\nisLog=1\nsysLang=ru_RU\n"));
    QProcessEnvironment environment = env.processEnvironment();
    if (!sandboxVariable)
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    QProcess zym;
    zym.setProcessEnvironment(environment);
    zym.start(TestEnv::binDir() + QStringLiteral("/Zym"), QStringList());
    QVERIFY(zym.waitForStarted());
    const QString logFile = env.path(QStringLiteral("Log.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(TestEnv::readFile(logFile).contains("curl global init"), 30000);
    // The program is still there after its browser context was made.
    QCOMPARE(zym.state(), QProcess::Running);
    ::kill(pid_t(zym.processId()), SIGTERM);
    QVERIFY(zym.waitForFinished(30000));
    QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zym.exitCode(), 0);

    const QByteArray log = TestEnv::readFile(logFile);
    const qsizetype language = log.indexOf("QLocale::system12 \"ru_RU\"");
    const qsizetype accept = log.indexOf("acc : \"ru-RU\"");
    QVERIFY2(language >= 0 && accept > language, log.constData());
    QVERIFY(log.indexOf("curl global init") > accept);
    const bool refused = ::geteuid() == 0 && !sandboxVariable;
    QCOMPARE(log.contains("the browser cannot start with its sandbox on"), refused);
    QVERIFY(!log.contains("a browser view is still there"));
}

QTEST_GUILESS_MAIN(TstCefStartup)
#include "tst_cefstartup.moc"
