// The voice key's single click, set on the device page's key dialog and
// carried out through the debug page's wiring, on the test's own X server
// under openbox: once "回车" is chosen, the next tap of the voice key (F19,
// keycode 197, on a mouse whose model reports short clicks of that key)
// presses Return in the focused window. Before the choice a tap is the start
// of a long press and presses nothing.
#include "controlcentrerig.h"
#include "business/typingtaskqueue.h"
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "debug.h"
#include "mousesimulator.h"
#include "platform/platform.h"
#include "targetprocess.h"
#include "widget/el/select.h"
#include "widget/keysetting/voicetraasssetting.h"
#include "xtestdriver.h"

#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

namespace {
constexpr int kVoiceKeycode = 197;
}

class TstVoiceKeyEnterX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(ControlCentreRig::setUpProgram());
        QVERIFY(TypingTaskQueue::instance());
    }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }
    void enterOnTheNextTap();
};

void TstVoiceKeyEnterX11::enterOnTheNextTap()
{
    XTestDriver driver;
    QVERIFY(driver.isValid() && driver.windowManagerRunning());
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    // As start-up does: the X11 hot keys, key synthesis and clipboard.
    Platform::instance().installDefaults();
    IniFileInf::set_keydefine(QStringLiteral("vks"), QStringLiteral("noOp"));
    IniFileInf::set_keydefine(QStringLiteral("vkl"), QStringLiteral("noOp"));

    MouseSimulator::Profile profile;
    profile.modelText = "TBWQX41";
    MouseSimulator sim(profile);
    sim.plugIn();
    Debug page;
    auto* mouse = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
    QVERIFY(mouse);
    QVERIFY(mouse->linkThroughReceiver());
    QTRY_VERIFY(mouse->modelText() == QLatin1String("TBWQX41") && mouse->sn() != QLatin1String("unknown"));
    auto unlink = qScopeGuard([&] {
        mouse->closeDevice();
        sim.unplug();
    });
    mouse->isShort130 = 0;

    {
        // Before: the tap is a long press and its release; nothing is pressed.
        TargetProcess before;
        QVERIFY(before.start());
        QVERIFY(before.waitReady());
        driver.tap(kVoiceKeycode);
        QTRY_COMPARE_WITH_TIMEOUT(page.keyLabel()->text(), QStringLiteral("抬起了语音键；次数：1"), 10000);
        QCOMPARE(before.returns(), 0);
    }

    // The user opens the voice key's dialog and picks 回车.
    VoiceTraAssSetting dialog(QStringLiteral("vks"), QStringLiteral("vkl"), QStringLiteral("vksIndex"),
                              QStringLiteral("vklIndex"));
    dialog.custShow();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int enter = dialog.shortChoices()->findText(QStringLiteral("回车"));
    QVERIFY(enter > 0);
    dialog.shortChoices()->setCurrentIndex(enter);
    dialog.hide();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("vks")), QStringLiteral("enter"));

    TargetProcess target;
    QVERIFY(target.start());
    QVERIFY(target.waitReady());
    driver.tap(kVoiceKeycode);
    QTRY_COMPARE_WITH_TIMEOUT(target.returns(), 1, 10000);
    QCOMPARE(page.keyLabel()->text(), QStringLiteral("按下了语音键；次数：1"));
    QVERIFY(target.texts().isEmpty());
    QVERIFY(!Debug::isKeyDown());
}

QTEST_MAIN(TstVoiceKeyEnterX11)
#include "tst_voicekeyenter_x11.moc"
