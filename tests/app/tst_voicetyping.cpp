// Voice typing through the real Zym, as a user does it: under openbox on the
// test's own Xvfb, with the drop-in receiver's simulated mouse and
// zym-standins for the vendor and the speech services. The voice key (F19,
// keycode 197) is held while the mouse streams, and the words appear in the
// focused window, a Qt line edit or a GTK entry, corrected as the service
// refines them; the target keeps the focus throughout. Without a receiver
// the key types nothing and records nothing. Screenshots of the pop-up and
// the target mid-dictation and at the end go to the test output folder.
#include "dropinreceiver.h"
#include "speechfixture.h"
#include "standinstool.h"
#include "targetprocess.h"
#include "testenv.h"
#include "vendorstandin.h"
#include "widgettestkit.h"
#include "xtestdriver.h"
#include "zymprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

#include <X11/Xlib.h>

#include <csignal>

namespace {
constexpr int kVoiceKeycode = 197; // F19: the mouse's voice key
constexpr int kWaitMs = 30000;
// Key events of the hold: the server's repeat delay and some 50 repeats make
// it about three seconds, as a user speaks a short sentence.
constexpr int kHeldKeyEvents = 50;

bool matches(const QByteArray& text, const QString& pattern)
{
    return QRegularExpression(pattern).match(QString::fromUtf8(text)).hasMatch();
}

// The voice key's events the mouse has counted in its press, as it logs them.
int voiceKeyEvents(const QByteArray& log)
{
    static const QRegularExpression counted(QStringLiteral("按下了130 (\\d+)"));
    int most = -1;
    for (auto it = counted.globalMatch(QString::fromUtf8(log)); it.hasNext();)
        most = qMax(most, it.next().captured(1).toInt());
    return most + 1;
}

QString describe(const TargetProcess& target)
{
    return QStringLiteral("texts: [%1]").arg(target.texts().join(QStringLiteral("|")));
}
}

class TstVoiceTyping : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void holdTheVoiceKey_data();
    void holdTheVoiceKey();

private:
    void screenshot(const QString& name);
    XTestDriver m_driver;
    QString m_out;
};

void TstVoiceTyping::initTestCase()
{
    QVERIFY(m_driver.isValid());
    QVERIFY(m_driver.windowManagerRunning());
    // A held key repeats, as on the user's desktop.
    XAutoRepeatOn(m_driver.display());
    m_driver.sync();
    m_out = WidgetTestKit::outputDir(QStringLiteral("voicetyping"));
}

void TstVoiceTyping::screenshot(const QString& name)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QVERIFY(screen->grabWindow(0).save(m_out + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
}

void TstVoiceTyping::holdTheVoiceKey_data()
{
    QTest::addColumn<QString>("language");  // listenlangstr: it picks the service
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<QString>("typed");

    const QString said = QStringLiteral("这是替身服务。");
    QTest::newRow("iflytek, qt") << "zh_cn" << int(TargetProcess::QtLineEdit) << true << said;
    QTest::newRow("iflytek, gtk") << "zh_cn" << int(TargetProcess::GtkEntry) << true << said;
    QTest::newRow("tencent, qt") << "16k_zh_dialect" << int(TargetProcess::QtLineEdit) << true << said;
    QTest::newRow("tencent, gtk") << "16k_zh_dialect" << int(TargetProcess::GtkEntry) << true << said;
    QTest::newRow("no receiver, qt") << "zh_cn" << int(TargetProcess::QtLineEdit) << false << QString();
    QTest::newRow("no receiver, gtk") << "zh_cn" << int(TargetProcess::GtkEntry) << false << QString();
}

void TstVoiceTyping::holdTheVoiceKey()
{
    QFETCH(QString, language);
    QFETCH(int, target);
    QFETCH(bool, receiver);
    QFETCH(QString, typed);
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-"))
                            .replace(QLatin1Char(' '), QLatin1Char('-'));

    TestEnv env;
    // The key's function and the typing while speaking come from option.ini;
    // main.flag keeps the first-run defaults from replacing them.
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")),
                               "[General]\nisLog=1\nlistenlangstr=" + language.toUtf8()
                                   + "\nvkl=voiceInput\ninput_model=dynamics\n"));
    QVERIFY(QDir().mkpath(env.path(QStringLiteral("device"))));
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("device/main.flag")), QByteArray()));
    StandInsTool standins;
    QVERIFY2(standins.start(env.appDir()), standins.output().constData());

    const QString log = env.path(QStringLiteral("Log.txt"));
    const QString receiverLog = env.path(QStringLiteral("receiver.log"));
    // The case's logs stay beside its screenshots, whatever the outcome.
    auto keepLogs = qScopeGuard([&] {
        for (const QString& file : {log, receiverLog})
            QFile::copy(file, m_out + QLatin1Char('/') + row + QLatin1Char('-') + QFileInfo(file).fileName());
    });
    QProcessEnvironment childEnv = env.x11ProcessEnvironment();
    childEnv.insert(QStringLiteral("ZYM_FAKE_RECEIVER_LOG"), receiverLog);
    if (!receiver)
        childEnv.insert(QStringLiteral("ZYM_FAKE_RECEIVER"), QStringLiteral("none"));

    ZymInstance instance(childEnv);
    QProcess& zym = instance.process;
    QVERIFY2(zym.waitForStarted(), qPrintable(zym.errorString()));
    // Linked once the battery has been read; without a receiver, once the
    // attempt has given up.
    const QString settled = receiver ? QStringLiteral("获取的电量:\\s+80") : QStringLiteral("关闭设备，发出信号1");
    QVERIFY2(ZymProcess::waitWhileRunning([&] { return matches(TestEnv::readFile(log), settled); }, zym, kWaitMs),
             TestEnv::readFile(log).right(3000).constData());

    TargetProcess focused{TargetProcess::Kind(target)};
    QVERIFY(focused.start());
    QVERIFY(focused.waitReady());
    const unsigned long focusWindow = m_driver.focusWindow();
    QVERIFY(focusWindow);
    const QByteArray focusName = m_driver.windowName(focusWindow);
    QVERIFY2(focusName.startsWith("zym"), focusName.constData());

    m_driver.key(kVoiceKeycode, true);
    auto letGo = qScopeGuard([&] { m_driver.key(kVoiceKeycode, false); });
    if (receiver) {
        // Held while the mouse streams and the key repeats, until the
        // service's first words are typed: the pop-up and the target
        // mid-dictation.
        QVERIFY2(ZymProcess::waitWhileRunning([&] {
                     return TestEnv::readFile(receiverLog).contains(FakeReceiver::kStreamingStarted)
                         && !focused.text().isEmpty() && voiceKeyEvents(TestEnv::readFile(log)) >= kHeldKeyEvents;
                 }, zym, kWaitMs),
                 qPrintable(describe(focused) + QString::fromUtf8(TestEnv::readFile(log).right(3000))));
        QVERIFY(typed.startsWith(focused.text()));
        screenshot(row + QStringLiteral("-1-mid-dictation"));
    } else {
        // The long press finds no link: the toast, nothing else.
        QVERIFY2(ZymProcess::waitWhileRunning([&] {
                     return TestEnv::readFile(log).contains("long press: linkModel 0 connectType 0");
                 }, zym, kWaitMs),
                 TestEnv::readFile(log).right(3000).constData());
        screenshot(row + QStringLiteral("-1-not-linked"));
    }
    letGo.dismiss();
    m_driver.key(kVoiceKeycode, false);

    if (receiver) {
        // The function ends after the last word is typed.
        QVERIFY2(ZymProcess::waitWhileRunning([&] {
                     return TestEnv::readFile(log).contains("TraDialogue::finishTask 0") && focused.text() == typed;
                 }, zym, kWaitMs),
                 qPrintable(describe(focused) + QString::fromUtf8(TestEnv::readFile(log).right(3000))));
        screenshot(row + QStringLiteral("-2-typed"));
        const QByteArray commands = TestEnv::readFile(receiverLog);
        QCOMPARE(commands.count(FakeReceiver::kStreamingStarted), 1);
        QCOMPARE(commands.count(FakeReceiver::kStreamingStopped), 1);
    } else {
        // The release still ends the (absent) function.
        QVERIFY2(ZymProcess::waitWhileRunning(
                     [&] { return TestEnv::readFile(log).contains("stopKeyFunction \"voiceInput\""); }, zym, kWaitMs),
                 TestEnv::readFile(log).right(3000).constData());
        QVERIFY(!QFileInfo::exists(receiverLog));
        QVERIFY(!TestEnv::readFile(log).contains("recognition start"));
        QVERIFY2(focused.texts().isEmpty(), qPrintable(describe(focused)));
    }
    QCOMPARE(focused.text(), typed);
    // Nothing took the focus from the user's window.
    QCOMPARE(m_driver.focusWindow(), focusWindow);

    QVERIFY(ZymProcess::signal(zym, SIGTERM));
    QVERIFY(zym.waitForFinished(20000));
    QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zym.exitCode(), 0);
    QCOMPARE(zym.readAll().count(FakeReceiver::kLoadedLine), 1);
    const QStringList leaks = SpeechFixture::logProblems(VendorStandIn::fakeKeySetValues());
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstVoiceTyping)
#include "tst_voicetyping.moc"
