// The main window's side of the mouse at start: it announces the mouse as
// scanning, starts the first connection through the receiver, and hands the
// platform's USB notices to the mouse, so pulling the receiver closes the
// link and plugging it back in links again.
#include "core/device/mousedevice.h"
#include "core/setting/deploysettings.h"
#include "fakes/fakeplatform.h"
#include "mainwindow.h"
#include "mousesimulator.h"
#include "stubhttpsserver.h"
#include "testenv.h"
#include "widget/messageboxseam.h"

#include <QMessageBox>
#include <QThreadPool>
#include <QtTest>

namespace {
const QString kReceiverName = QStringLiteral("\\\\?\\USB#VID_5A37&PID_6B19#7&1b2c3d&0&2#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
const QString kOtherDevice = QStringLiteral("\\\\?\\USB#VID_046D&PID_C52B#5&2a&0&1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
} // namespace

class TestMainWindowDevice : public QObject {
    Q_OBJECT
private slots:
    void startsTheMouseAndFollowsUsbNotices();
};

void TestMainWindowDevice::startsTheMouseAndFollowsUsbNotices()
{
    TestEnv env;
    // The vendor's server is not there: the key set and the device profile
    // find a closed port, and the profile's box answers at once.
    DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                             QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
    MessageBoxSeam::setPresenter([](const MessageBoxSeam::Box&) { return int(QMessageBox::Yes); });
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
    connect(mouse.data(), &MouseDevice::onConnectState, this, [&states](LinkState s) { states << s; });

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

QTEST_MAIN(TestMainWindowDevice)
#include "tst_mainwindowdevice.moc"
