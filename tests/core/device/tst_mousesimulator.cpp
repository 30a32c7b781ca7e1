// The mouse as the program meets it: through the receiver, over the fake
// hidapi, answered by the simulator, with the real 10 ms poll.
#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"
#include "fakehidapi.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QtTest>

#include <memory>

namespace {

struct Linked {
    explicit Linked(const MouseSimulator::Profile& profile)
        : sim(profile)
    {
        FakeHid::reset();
        sim.plugIn();
        hid.reset(new HidInterface);
        mouse.reset(new MouseDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, hid));
    }
    ~Linked()
    {
        hid->disconnectDevice();
        sim.unplug();
        FakeHid::reset();
    }
    TestEnv env; // the recording files go to the case's own folder
    MouseSimulator sim;
    QSharedPointer<HidInterface> hid;
    QSharedPointer<MouseDevice> mouse;
};

} // namespace

class TstMouseSimulator : public QObject {
    Q_OBJECT
private slots:
    void readsTheMouseAndSetsIt();
    void oldFirmwareReportsVoltage();
    void fullRateAudioWithoutLoss();
    void lateReplyInTime();
    void silenceLosesTheLink_data();
    void silenceLosesTheLink();
    void malformedRepliesChangeNothing();
};

void TstMouseSimulator::readsTheMouseAndSetsIt()
{
    Linked rig{MouseSimulator::Profile()};
    QSignalSpy serial(rig.mouse.data(), &MouseDevice::onSnChange);
    QVERIFY(rig.mouse->linkThroughReceiver());
    QCOMPARE(rig.mouse->connectType(), HidConnected);
    QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));
    QCOMPARE(rig.mouse->sn(), QStringLiteral("a1b2c3d4e5f6"));
    QCOMPARE(rig.mouse->modelText(), QStringLiteral("TBWQX41"));
    QCOMPARE(rig.mouse->model(), QStringLiteral("QX41"));
    QCOMPARE(rig.mouse->linkModel(), 4);
    QCOMPARE(rig.mouse->linkModelText(), QStringLiteral("接收器"));
    QVERIFY(serial.count() >= 2);

    rig.mouse->getBattery(2000);
    QTRY_COMPARE(rig.mouse->battery(), 80);
    QVERIFY(rig.mouse->pollTimer().isActive());
    QCOMPARE(rig.mouse->pollTimer().interval(), 5000);

    rig.mouse->setDPI(2400);
    QTRY_COMPARE(rig.mouse->dpi(), 2400);
    QCOMPARE(rig.sim.dpi(), 2400);
    rig.mouse->setWBL(0);
    QTRY_COMPARE(rig.sim.wheelSwitch(), 0);
    QTRY_COMPARE(rig.mouse->wheelSwitch(), 0);
    rig.mouse->setWBL(1);
    QTRY_COMPARE(rig.mouse->wheelSwitch(), 1);
}

void TstMouseSimulator::oldFirmwareReportsVoltage()
{
    MouseSimulator::Profile old;
    old.firmware = MouseSimulator::Firmware::Old;
    old.voltage = 395;
    Linked rig{old};
    QVERIFY(rig.mouse->linkThroughReceiver());
    QTRY_COMPARE(rig.mouse->battery(), 75);
    QCOMPARE(rig.mouse->firmware(), QStringLiteral("A1.0"));
    QCOMPARE(rig.mouse->model(), QStringLiteral("QX41"));
    QCOMPARE(rig.mouse->linkModel(), 4);
    QCOMPARE(rig.mouse->pollTimer().interval(), 3000);
    // An old mouse is asked for its battery with the information request.
    const int before = rig.sim.commands().size();
    rig.mouse->getBattery(2000);
    QTRY_VERIFY(rig.sim.commands().size() > before);
    QCOMPARE(rig.sim.commands().last().toHex(), QByteArray("00a55a065201ff00"));
}

void TstMouseSimulator::fullRateAudioWithoutLoss()
{
    Linked rig{MouseSimulator::Profile()};
    QVERIFY(rig.sim.loadAudio(MouseSimulator::sampleAudioFile()));
    // No battery poll falls inside the stream: its reply would end the recording.
    rig.mouse->setPollInterval(600000);
    QVERIFY(rig.mouse->linkThroughReceiver());
    QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));

    constexpr int kReports = 1334; // ten seconds at 7.5 ms each
    rig.sim.setAudioLimit(kReports);
    QSignalSpy audio(rig.mouse.data(), &MouseDevice::audioPacketReceived);
    QSignalSpy ended(rig.mouse.data(), &MouseDevice::audioStreamEnded);
    QVERIFY(rig.hid->sendCmd(1) > 0); // start recording
    QTRY_VERIFY_WITH_TIMEOUT(!rig.sim.isStreaming(), 30000);
    QTRY_COMPARE(audio.count(), kReports);
    QCOMPARE(rig.sim.audioReportsSent(), kReports);
    QCOMPARE(rig.sim.audioReportsDropped(), 0);
    const FakeHid::DeviceStats stats = FakeHid::stats(rig.sim.receiver());
    QCOMPARE(stats.dropped, 0);
    qInfo() << "deepest kernel queue:" << stats.maxQueued << "of" << FakeHid::kQueueCapacity;

    // Every unit arrives once, in order, as sent.
    QFile file(MouseSimulator::sampleAudioFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray frames = file.readAll();
    const int frameCount = frames.size() / MouseSimulator::kFrameSize;
    for (int i = 0; i < kReports; ++i) {
        const QByteArray frame = frames.mid((i % frameCount) * MouseSimulator::kFrameSize, MouseSimulator::kFrameSize);
        QCOMPARE(audio.at(i).at(0).toByteArray(), MouseSimulator::audioReport(frame, i));
    }

    // About a second after the last unit the mouse is asked for its battery,
    // and that reply closes the recording.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    QCOMPARE(rig.mouse->battery(), 80);
    QVERIFY(!rig.mouse->audioSeen());
}

void TstMouseSimulator::lateReplyInTime()
{
    MouseSimulator::Profile slow;
    slow.replyDelay = std::chrono::milliseconds(400);
    Linked rig{slow};
    QSignalSpy info(rig.mouse.data(), &MouseDevice::onInfoData);
    QVERIFY(rig.mouse->linkThroughReceiver());
    QVERIFY(rig.mouse->replyTimer().isActive());
    QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));
    QVERIFY(!rig.mouse->replyTimer().isActive());
    QCOMPARE(rig.mouse->linkModel(), 4);
    QVERIFY(rig.hid->isOpen());
}

void TstMouseSimulator::silenceLosesTheLink_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("silent") << true;
    // Replies later than the 5 s reply time-out count as none; they reach
    // the receiver the quiet reconnect opened again, and the link recovers.
    QTest::newRow("too late") << false;
}

void TstMouseSimulator::silenceLosesTheLink()
{
    QFETCH(bool, silent);
    MouseSimulator::Profile profile;
    // The armed 5 s time-out is run short, and the late replies come as far
    // behind it as they would behind the real one: waiting out the real
    // seconds proves nothing more and only makes the suite slow.
    constexpr int kShortTimeoutMs = 100;
    if (silent)
        profile.replies = MouseSimulator::Replies::Silent;
    else
        profile.replyDelay = std::chrono::milliseconds(kShortTimeoutMs + 1000);
    Linked rig{profile};
    QSignalSpy info(rig.mouse.data(), &MouseDevice::onInfoData);
    // The state at the moment the loss is told, before the quiet reconnect.
    struct {
        bool seen = false;
        bool hidOpen = true;
        bool simOpen = true;
        LinkState type = Disconnected;
        int infoSignals = 0;
    } atLoss;
    QObject::connect(rig.mouse.data(), &MouseDevice::onInfoData, rig.mouse.data(), [&] {
        if (atLoss.seen || rig.mouse->linkModel() != MouseDevice::kLinkLost)
            return;
        atLoss.seen = true;
        atLoss.hidOpen = rig.hid->isOpen();
        atLoss.simOpen = FakeHid::isOpen(rig.sim.receiver());
        atLoss.type = rig.mouse->connectType();
        atLoss.infoSignals = info.count();
    });
    QVERIFY(rig.mouse->linkThroughReceiver());
    QVERIFY(rig.mouse->replyTimer().isActive());
    QCOMPARE(rig.mouse->replyTimer().interval(), 5000);
    const_cast<QTimer&>(rig.mouse->replyTimer()).start(kShortTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(atLoss.seen, 8000);
    QCOMPARE(atLoss.infoSignals, 1);
    QVERIFY(!atLoss.hidOpen);
    QVERIFY(!atLoss.simOpen);
    QCOMPARE(atLoss.type, HidConnected);
    if (silent) {
        // The quiet reconnect opens the receiver again and keeps asking.
        QTRY_VERIFY_WITH_TIMEOUT(rig.hid->isOpen(), 5000);
        QCOMPARE(rig.mouse->linkModel(), int(MouseDevice::kLinkLost));
        QCOMPARE(rig.mouse->sn(), QStringLiteral("unknown"));
        QCOMPARE(FakeHid::stats(rig.sim.receiver()).delivered, 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(rig.mouse->linkModel(), 4, 10000);
        QCOMPARE(rig.mouse->sn(), QStringLiteral("a1b2c3d4e5f6"));
    }
}

void TstMouseSimulator::malformedRepliesChangeNothing()
{
    MouseSimulator::Profile broken;
    broken.replies = MouseSimulator::Replies::Malformed;
    Linked rig{broken};
    QSignalSpy info(rig.mouse.data(), &MouseDevice::onInfoData);
    QVERIFY(rig.mouse->linkThroughReceiver());
    rig.mouse->setDPI(2400);
    rig.mouse->setWBL(0);
    // Two information requests (info and model reply each), DPI and wheel.
    QTRY_COMPARE(FakeHid::stats(rig.sim.receiver()).delivered, 6);
    QTest::qWait(30); // let the last tick's reports through the parser
    QCOMPARE(rig.mouse->sn(), QStringLiteral("unknown"));
    QCOMPARE(rig.mouse->model(), QStringLiteral("unknown"));
    QCOMPARE(rig.mouse->firmware(), QStringLiteral("unknown"));
    QCOMPARE(rig.mouse->dpi(), 0);
    QCOMPARE(rig.mouse->wheelSwitch(), 0);
    QCOMPARE(rig.mouse->linkModel(), 0);
    // Info replies cut in the serial and the DPI and wheel replies are still
    // replies; the model replies without their terminator are not.
    QCOMPARE(info.count(), 4);
}

QTEST_GUILESS_MAIN(TstMouseSimulator)
#include "tst_mousesimulator.moc"
