// Voice typing on the Microsoft speech library, the program's road in a test
// program: the debug page wires the shared mouse (behind a simulated
// receiver) to the control centre, whose key set comes from zym-standins;
// with the voice source "microsoft" a held voice key (F19, keycode 197)
// streams through libSorvanta to the tool's speech service, whose guesses
// show in the pop-up and whose sentence is typed into the focused window,
// which keeps the focus. The real program
// takes this road once its device profile sets the voice source.
#include "business/funcontrolcenter.h"
#include "business/typingtaskqueue.h"
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "curl/tlstrust.h"
#include "debug.h"
#include "mousesimulator.h"
#include "platform/platform.h"
#include "speechfixture.h"
#include "standinstool.h"
#include "targetprocess.h"
#include "testenv.h"
#include "widget/tradialogue/tradialogue.h"
#include "vendorstandin.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"
#include "widgettestkit.h"
#include "xtestdriver.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <X11/Xlib.h>

#include <curl/curl.h>

namespace {
constexpr int kVoiceKeycode = 197;
constexpr int kWaitMs = 30000;
}

class TstDebugMicrosoft : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void holdTheVoiceKey();
};

void TstDebugMicrosoft::initTestCase()
{
    QVERIFY(curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK);
    QVERIFY(WidgetTestKit::setUpApplication(false));
    // As start-up does: the typing worker before any window.
    QVERIFY(TypingTaskQueue::instance());
}

void TstDebugMicrosoft::cleanupTestCase()
{
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    qunsetenv("SORVANTA_ENDPOINT");
    curl_global_cleanup();
}

void TstDebugMicrosoft::holdTheVoiceKey()
{
    XTestDriver driver;
    QVERIFY(driver.isValid() && driver.windowManagerRunning());
    XAutoRepeatOn(driver.display());
    driver.sync();

    TestEnv env;
    ZymLog::installFileHandler();
    // As start-up does: the X11 hot keys, key synthesis and clipboard.
    Platform::instance().installDefaults();
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("en-US"));
    IniFileInf::set_keydefine(QStringLiteral("vkl"), QStringLiteral("voiceInput"));
    const QString out = WidgetTestKit::outputDir(QStringLiteral("debug_microsoft"));
    // The case's log stays beside its screenshots, whatever the outcome.
    auto keepLog = qScopeGuard([&] { QFile::copy(AppPaths::logFile(), out + QStringLiteral("/Log.txt")); });
    StandInsTool standins;
    QVERIFY2(standins.start(env.appDir()), standins.output().constData());
    QVERIFY(TlsTrust::installDeployCa());
    QVERIFY(!standins.websocketOrigin().isEmpty());
    qputenv("SORVANTA_ENDPOINT", standins.websocketOrigin().toUtf8());

    MouseSimulator sim;
    QVERIFY(sim.loadAudio(MouseSimulator::sampleAudioFile()));
    sim.plugIn();
    // The page builds the control centre, which fetches the key set.
    Debug page;
    FunControlCenter* centre = FunControlCenter::getInstance().data();
    QVERIFY(centre);
    QVERIFY(!centre->keySet().azureOcrKey().isEmpty());
    auto* mouse = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
    QVERIFY(mouse);
    mouse->voiceSrc = QStringLiteral("microsoft");
    QVERIFY(mouse->linkThroughReceiver());
    QTRY_VERIFY(mouse->sn() != QLatin1String("unknown") && mouse->linkModel() == 4);
    auto unlink = qScopeGuard([&] {
        mouse->closeDevice();
        sim.unplug();
    });

    TargetProcess target;
    QVERIFY(target.start());
    QVERIFY(target.waitReady());
    const unsigned long focus = driver.focusWindow();
    QVERIFY(focus);
    QSignalSpy finished(centre, &FunControlCenter::finishTask);

    driver.key(kVoiceKeycode, true);
    auto letGo = qScopeGuard([&] { driver.key(kVoiceKeycode, false); });
    // Held while the mouse streams, until the service's first guess shows in
    // the pop-up (the engine types its sentences whole).
    QTextEdit* heard = centre->popup()->sourceArea();
    QVERIFY2(QTest::qWaitFor([&] { return sim.isStreaming() && heard->toPlainText().startsWith(QLatin1String("hello")); },
                             kWaitMs),
             qPrintable(heard->toPlainText()));
    QCOMPARE(int(centre->currentEngine().engine), int(EngineChoice::Engine::Microsoft));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QVERIFY(screen->grabWindow(0).save(out + QStringLiteral("/1-mid-dictation.png"), "PNG"));
    letGo.dismiss();
    driver.key(kVoiceKeycode, false);

    const QString said = QStringLiteral("Hello from the stand-in.");
    QVERIFY2(QTest::qWaitFor([&] { return !finished.isEmpty() && target.text() == said; }, kWaitMs),
             qPrintable(target.texts().join(QLatin1Char('|'))));
    QVERIFY(!sim.isStreaming());
    QCOMPARE(driver.focusWindow(), focus);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QVERIFY(screen->grabWindow(0).save(out + QStringLiteral("/2-typed.png"), "PNG"));

    const QStringList leaks = SpeechFixture::logProblems(VendorStandIn::fakeKeySetValues());
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstDebugMicrosoft)
#include "tst_debug_microsoft.moc"
