// The main window's side of the mouse at start: it announces the mouse as
// scanning, starts the first connection through the receiver, and hands the
// platform's USB notices to the mouse, so pulling the receiver closes the
// link and plugging it back in links again. Its stack holds the debug page
// at index 6, which wires the mouse's buttons to the control centre, and a
// finished function lets the pop-up hide.
#include "business/funcontrolcenter.h"
#include "core/device/mousedevice.h"
#include "core/setting/deploysettings.h"
#include "debug.h"
#include "fakes/fakeplatform.h"
#include "mainwindow.h"
#include "mousesimulator.h"
#include "stubhttpsserver.h"
#include "testenv.h"
#include "widget/messageboxseam.h"
#include "widget/tradialogue/tradialogue.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

namespace {
const QString kReceiverName = QStringLiteral("\\\\?\\USB#VID_5A37&PID_6B19#7&1b2c3d&0&2#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
const QString kOtherDevice = QStringLiteral("\\\\?\\USB#VID_046D&PID_C52B#5&2a&0&1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");

// The vendor's server is not there: the key set and the device profile find
// a closed port, and the profile's box answers at once.
void withoutVendorServer()
{
    DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                             QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
    MessageBoxSeam::setPresenter([](const MessageBoxSeam::Box&) { return int(QMessageBox::Yes); });
}

// USB notices and hot keys the case leaves alone.
void withFakeNotices()
{
    Platform::instance().setDeviceNotifier(std::make_unique<FakeDeviceNotifier>());
    Platform::instance().setHotKeys(std::make_unique<FakeHotKeyService>());
}
} // namespace

class TestMainWindowDevice : public QObject {
    Q_OBJECT
private slots:
    void startsTheMouseAndFollowsUsbNotices();
    void holdsTheDebugPage();
    // Last: it lets the application's quit release the shared objects.
    void quitReleasesTheSharedObjectsBeforeTheWindow();
};

void TestMainWindowDevice::startsTheMouseAndFollowsUsbNotices()
{
    TestEnv env;
    withoutVendorServer();
    auto notifierOwned = std::make_unique<FakeDeviceNotifier>();
    FakeDeviceNotifier* notifier = notifierOwned.get();
    Platform::instance().setDeviceNotifier(std::move(notifierOwned));
    Platform::instance().setHotKeys(std::make_unique<FakeHotKeyService>());
    MouseSimulator sim;
    sim.plugIn();

    // The shared mouse the window gets, with short delays.
    const QSharedPointer<MouseDevice> mouse = MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid);
    MouseDevice::Timings fast;
    fast.linkStepDelayMs = 1;
    fast.arrivalDelayMs = 1;
    mouse->setTimings(fast);
    QList<LinkState> states;
    QObject context; // the connection ends with the case: the mouse is shared
    connect(mouse.data(), &MouseDevice::onConnectState, &context, [&states](LinkState s) { states << s; });

    {
        MainWindow window;
        // Announced first, then the attempt's own scanning state.
        QCOMPARE(states, (QList<LinkState>{Scanning, Scanning}));
        QVERIFY(notifier->started);
        QTRY_COMPARE(mouse->connectType(), HidConnected);
        QTRY_COMPARE(mouse->sn(), QStringLiteral("a1b2c3d4e5f6"));

        states.clear();
        notifier->remove(kOtherDevice);
        notifier->remove(kReceiverName);
        QCOMPARE(states, (QList<LinkState>{Disconnected}));
        QCOMPARE(mouse->sn(), QStringLiteral("unknown"));

        states.clear();
        notifier->arrive(kOtherDevice);
        notifier->arrive(kReceiverName);
        QTRY_COMPARE(mouse->connectType(), HidConnected);
        QTRY_COMPARE(mouse->sn(), QStringLiteral("a1b2c3d4e5f6"));
        QCOMPARE(states, (QList<LinkState>{Scanning, HidConnected}));
    }
    // The shared link outlives the case: leave it closed.
    mouse->closeDevice();
    QThreadPool::globalInstance()->waitForDone();
    sim.unplug();
    MessageBoxSeam::setPresenter({});
}

void TestMainWindowDevice::holdsTheDebugPage()
{
    TestEnv env;
    withoutVendorServer();
    withFakeNotices();
    MainWindow window;
    auto* page = window.findChild<Debug*>();
    QVERIFY(page);
    auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("pageStack"));
    QVERIFY(stack);
    QCOMPARE(stack->indexOf(page), 6);
    FunControlCenter* centre = FunControlCenter::getInstance().data();
    QVERIFY(centre);
    const QSharedPointer<TraDialogue> popup = TraDialogue::instance();

    // The mouse's buttons reach the page.
    const QSharedPointer<MouseDevice> mouse = MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid);
    emit mouse->signalsKeyOne130ShortOver(1);
    QCOMPARE(page->keyLabel()->text(), QStringLiteral("按下了语音键；次数：1"));

    // A finished voice input hides the pop-up a while later.
    popup->startTask(QStringLiteral("语音输入"));
    QVERIFY(!popup->autoHideTimer()->isActive());
    emit centre->finishTask(SENCE_VOICE_INPUT);
    QVERIFY(popup->autoHideTimer()->isActive());
    popup->hide();
    mouse->closeDevice();
    QThreadPool::globalInstance()->waitForDone();
    MessageBoxSeam::setPresenter({});
}

void TestMainWindowDevice::quitReleasesTheSharedObjectsBeforeTheWindow()
{
    TestEnv env;
    withoutVendorServer();
    withFakeNotices();
    auto window = std::make_unique<MainWindow>();
    QPointer<FunControlCenter> centre = FunControlCenter::getInstance().data();
    QPointer<TraDialogue> popup = TraDialogue::instance().data();
    QPointer<MouseDevice> mouse = MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid).data();
    QVERIFY(centre && popup && mouse);

    // The window outlives the event loop; no page may keep these alive past
    // the quit, or they would go after the platform layer they use.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    QVERIFY(centre.isNull());
    QVERIFY(popup.isNull());
    QVERIFY(mouse.isNull());
    window.reset();
    QThreadPool::globalInstance()->waitForDone();
    MessageBoxSeam::setPresenter({});
}

QTEST_MAIN(TestMainWindowDevice)
#include "tst_mainwindowdevice.moc"
