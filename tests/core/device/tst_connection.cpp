// Connection management against the mouse simulator on the fake hidapi:
// start-up, the retry chain, reply time-outs and the quiet reconnect, USB
// arrival and removal, the Bluetooth route, close and shutdown. Delays are
// shortened through the mouse's timings; nothing waits on the wall clock
// beyond waiting for a signal.
#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"
#include "fakeblelink.h"
#include "fakehidapi.h"
#include "fakes/fakeplatform.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

namespace {

// The part between the first and second '#' carries the vendor and product ids that
// interfaceNameMatches() compares. They have to agree with kReceiverVid and kReceiverPid, or the
// arrival and removal tests would pass a foreign device.
const QString kReceiverName = QStringLiteral("\\\\?\\USB#VID_5A37&PID_6B19#7&1b2c3d&0&2#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");

// The steps between attempts take 1 ms, so five failed attempts pass quickly, while replies get
// 300 ms, which leaves the simulator time to answer. Tests that need another delay copy this set,
// change it and call setTimings() again.
MouseDevice::Timings fastTimings()
{
    MouseDevice::Timings t;
    t.linkStepDelayMs = 1;
    t.arrivalDelayMs = 0;
    t.infoReplyMs = 300;
    t.bleSetupReplyMs = 300;
    t.bleDropReplyMs = 300;
    return t;
}

// One mouse with its HID interface and simulator, built afresh in each test that uses it, together
// with the link states signalled so far. Clearing states partway lets a test compare only what
// follows.
struct Rig {
    Rig()
    {
        FakeHid::reset();
        hid.reset(new HidInterface);
        mouse.reset(new MouseDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, hid));
        mouse->setTimings(fastTimings());
        mouse->setPollInterval(300);
        // Connected before any test adds its own slot to the same signal. Qt calls slots in the
        // order of their connection, so a test's slot that asks for count(Scanning) already finds
        // the current state included.
        QObject::connect(mouse.data(), &MouseDevice::onConnectState, mouse.data(),
                         [this](LinkState s) { states.append(s); });
    }
    // The order matters: the mouse goes first so that it starts nothing more, then the jobs left
    // in the global thread pool finish, and only then is the interface closed and the shared fake
    // state wiped for the next test.
    ~Rig()
    {
        mouse.reset();
        QThreadPool::globalInstance()->waitForDone();
        hid->disconnectDevice();
        sim.unplug();
        FakeHid::reset();
    }
    int count(LinkState s) const { return int(std::count(states.cbegin(), states.cend(), s)); }
    MouseSimulator sim;
    QSharedPointer<HidInterface> hid;
    QSharedPointer<MouseDevice> mouse;
    QList<LinkState> states;
};

} // namespace

// A plain QCOMPARE straight after a call sees only what happened synchronously; the QTRY macros
// run the event loop, where the delayed steps and replies take place. Swapping one for the other
// changes what a test proves.
class TstConnection : public QObject {
    Q_OBJECT
    TestEnv m_env;

private slots:
    void startUpLinksTheReceiver()
    {
        Rig rig;
        rig.sim.plugIn();
        rig.mouse->connect();
        // Scanning is signalled inside connect() itself, before the event loop runs; the link
        // follows later.
        QCOMPARE(rig.states, QList<LinkState>{Scanning});
        QTRY_COMPARE(rig.mouse->connectType(), HidConnected);
        QCOMPARE(rig.states, (QList<LinkState>{Scanning, HidConnected}));
        // Firmware and battery come from replies after the link is up, so they are waited for
        // separately from the connect type.
        QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));
        QTRY_COMPARE(rig.mouse->battery(), 80);
        QVERIFY(!rig.mouse->isConnecting());
    }

    void receiverAbsentGivesUpAfterFiveAttempts()
    {
        Rig rig;
        QSignalSpy info(rig.mouse.data(), &MouseDevice::onInfoData);
        rig.mouse->connect();
        QTRY_VERIFY(rig.states.contains(Disconnected));
        QCOMPARE(rig.count(Scanning), 5);
        QCOMPARE(rig.states.last(), Disconnected);
        QCOMPARE(info.count(), 1);
        QCOMPARE(rig.mouse->connectType(), Disconnected);
        QVERIFY(!rig.mouse->isConnecting());
        // The failure count is cleared when the mouse gives up. Left at five, it would rob the
        // second connect() below of its own five attempts.
        QCOMPARE(rig.mouse->receiverFailures(), 0);
        // A later attempt gets its five tries again.
        rig.states.clear();
        rig.mouse->connect();
        QTRY_VERIFY(rig.states.contains(Disconnected));
        QCOMPARE(rig.count(Scanning), 5);
    }

    void receiverPluggedInDuringStartUp()
    {
        Rig rig;
        // The receiver appears at the second Scanning, after one attempt has failed. A later
        // attempt of the same chain must find it, so Disconnected never shows.
        QObject::connect(rig.mouse.data(), &MouseDevice::onConnectState, rig.mouse.data(), [&](LinkState s) {
            if (s == Scanning && rig.count(Scanning) == 2)
                rig.sim.plugIn();
        });
        rig.mouse->connect();
        QTRY_COMPARE(rig.mouse->connectType(), HidConnected);
        QVERIFY(!rig.states.contains(Disconnected));
        QTRY_COMPARE(rig.mouse->sn(), QStringLiteral("a1b2c3d4e5f6"));
    }

    // The receiver's node is there but cannot be opened yet (as before udev
    // has set its permissions); its arrival notice comes during the attempt.
    void arrivalDuringAFailingChainStillLinks()
    {
        Rig rig;
        rig.sim.plugIn();
        // The simulated receiver is present but refuses to open, so the attempts fail for a
        // different reason than with a missing receiver.
        FakeHid::setOpenFails(rig.sim.receiver(), true);
        QObject::connect(rig.mouse.data(), &MouseDevice::onConnectState, rig.mouse.data(), [&](LinkState s) {
            if (s != Scanning)
                return;
            // The notice arrives while a chain is running, so it cannot start a second one at
            // once. It has to be remembered: after the fifth failure it leads to a fresh chain
            // instead of Disconnected, and the sixth Scanning is that chain's first.
            if (rig.count(Scanning) == 2)
                rig.mouse->onDeviceArrived(kReceiverName);
            // Scanning is signalled before the receiver is opened, so lifting the failure here is
            // in time for this very attempt. That is why the count below stays at 6.
            if (rig.count(Scanning) == 6) // the first attempt has failed five times
                FakeHid::setOpenFails(rig.sim.receiver(), false);
        });
        rig.mouse->connect();
        QTRY_COMPARE(rig.mouse->connectType(), HidConnected);
        QCOMPARE(rig.count(Scanning), 6);
        QVERIFY(!rig.states.contains(Disconnected));
    }

    // The notice comes while an attempt runs that then links before the
    // notice's delay is over: no second attempt on the linked receiver.
    void arrivalDuringASucceedingChainIsNotASecondLink()
    {
        Rig rig;
        MouseDevice::Timings t = fastTimings();
        // Attempts step every 1 ms, so the link is expected well before the notice's 100 ms are
        // over. The connect that comes due then must find the mouse linked and do nothing.
        t.arrivalDelayMs = 100;
        rig.mouse->setTimings(t);
        rig.sim.plugIn();
        rig.mouse->connect();
        rig.mouse->onDeviceArrived(kReceiverName);
        // Due after the notice's connect, whenever the attempt ends.
        QTimer after;
        after.setSingleShot(true);
        QSignalSpy afterDelay(&after, &QTimer::timeout);
        after.start(2 * t.arrivalDelayMs);
        QTRY_COMPARE(rig.mouse->connectType(), HidConnected);
        // The timer may already have fired while the line above ran the event loop. wait() then
        // sees no new signal, and the recorded count of 1 is accepted instead.
        QVERIFY(afterDelay.wait(5000) || afterDelay.count() == 1);
        QTRY_VERIFY(!rig.mouse->isConnecting());
        QCOMPARE(rig.states, (QList<LinkState>{Scanning, HidConnected}));
        QCOMPARE(FakeHid::stats(rig.sim.receiver()).opens, 1);
    }

    void arrivalDuringAFailingChainAndStillNoReceiver()
    {
        Rig rig;
        QObject::connect(rig.mouse.data(), &MouseDevice::onConnectState, rig.mouse.data(), [&](LinkState s) {
            // Sends the notice only at the first Scanning. Repeating it in the second chain could
            // ask for yet another one, and the totals below would not hold: five attempts plus
            // five make 10, with a single Disconnected at the very end.
            if (s == Scanning && rig.count(Scanning) == 1)
                rig.mouse->onDeviceArrived(kReceiverName);
        });
        rig.mouse->connect();
        QTRY_VERIFY(rig.states.contains(Disconnected));
        // One more attempt of five, then it gives up for good.
        QCOMPARE(rig.count(Scanning), 10);
        QCOMPARE(rig.count(Disconnected), 1);
    }

    void oneChainAtATime()
    {
        Rig rig;
        rig.sim.plugIn();
        rig.mouse->connect();
        // The second call comes before the event loop has run, while the first chain is still
        // pending. If it were not ignored, there would be a second Scanning and a second open.
        rig.mouse->connect();
        QVERIFY(rig.mouse->isConnecting());
        QTRY_COMPARE(rig.mouse->connectType(), HidConnected);
        QTRY_VERIFY(!rig.mouse->isConnecting());
        QCOMPARE(rig.states, (QList<LinkState>{Scanning, HidConnected}));
        QCOMPARE(FakeHid::stats(rig.sim.receiver()).opens, 1);
    }

    void silentMouseQuietReconnectAndRecovery()
    {
        Rig rig;
        rig.sim.plugIn();
        // Links directly, without the chain that connect() runs, so the test starts from a linked
        // mouse.
        QVERIFY(rig.mouse->linkThroughReceiver());
        QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));
        // Waits until no reply is outstanding; otherwise a late answer to an earlier request could
        // mix with the silence tested below.
        QTRY_VERIFY(!rig.mouse->replyTimer().isActive());
        QSignalSpy info(rig.mouse.data(), &MouseDevice::onInfoData);
        rig.states.clear();

        rig.sim.setReplies(MouseSimulator::Replies::Silent);
        rig.mouse->getInfo();
        QCOMPARE(rig.mouse->replyTimer().interval(), 300);
        QTRY_COMPARE(rig.mouse->linkModel(), int(MouseDevice::kLinkLost));
        QCOMPARE(info.count(), 1);
        // The loss shows only in linkModel(). The connect type stays HidConnected and no state is
        // signalled, which is what makes the reconnect quiet.
        QCOMPARE(rig.mouse->connectType(), HidConnected);
        // The quiet reconnect opens the receiver again and keeps asking.
        QTRY_COMPARE(FakeHid::stats(rig.sim.receiver()).opens, 2);
        const int asked = FakeHid::stats(rig.sim.receiver()).written.size();
        QTRY_VERIFY(FakeHid::stats(rig.sim.receiver()).written.size() >= asked + 2);
        QCOMPARE(info.count(), 1); // told once
        QCOMPARE(rig.count(Scanning), 0);

        rig.sim.setReplies(MouseSimulator::Replies::Normal);
        // 4 is the receiver's link kind as the mouse reports it, so seeing it again means that a
        // reply got through and replaced kLinkLost.
        QTRY_COMPARE(rig.mouse->linkModel(), 4);
        QCOMPARE(rig.mouse->connectType(), HidConnected);
        QVERIFY(rig.hid->isOpen());
        QVERIFY(!rig.states.contains(Disconnected));
    }

    void mouseVanishesAndComesBack()
    {
        Rig rig;
        rig.sim.plugIn();
        QVERIFY(rig.mouse->linkThroughReceiver());
        QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));
        // No removal notice is sent, so the mouse learns of the loss only through the request that
        // follows.
        rig.sim.unplug();
        rig.mouse->getInfo();
        QTRY_COMPARE(rig.mouse->linkModel(), int(MouseDevice::kLinkLost));
        QVERIFY(!rig.hid->isOpen());
        // Attempts go on while it is away.
        QTRY_VERIFY(FakeHid::enumerateCalls() > 6);
        QVERIFY(!rig.hid->isOpen());
        rig.sim.plugIn();
        QTRY_COMPARE(rig.mouse->linkModel(), 4);
        QVERIFY(rig.hid->isOpen());
        QCOMPARE(rig.states.last(), HidConnected);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("receiver") << kReceiverName << true;
        QTest::newRow("lower-case digits") << "\\\\?\\usb#vid_5a37&pid_6b19#x#{g}" << true;
        QTest::newRow("as the uevent notifier names it")
            << "\\\\?\\USB#VID_5A37&PID_6B19#/devices/pci0000:00/usb1/1-2" << true;
        QTest::newRow("other vendor") << "\\\\?\\USB#VID_046D&PID_6B19#x#{g}" << false;
        QTest::newRow("other product") << "\\\\?\\USB#VID_5A37&PID_C52B#x#{g}" << false;
        // The ids are right here, but a third part after them is required as well.
        QTest::newRow("two parts only") << "\\\\?\\USB#VID_5A37&PID_6B19" << false;
        QTest::newRow("no ampersand") << "\\\\?\\USB#VID_5A37PID_6B19#x" << false;
        QTest::newRow("empty") << "" << false;
        // Parts that are empty or too short to hold an id must simply not match; reading digits at
        // fixed positions without checking the length would run past their end.
        QTest::newRow("empty id parts") << "##&#" << false;
        QTest::newRow("short id parts") << "a#V&P#b" << false;
    }
    void matching()
    {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(MouseDevice::interfaceNameMatches(name, MouseDevice::kReceiverVid, MouseDevice::kReceiverPid),
                 matches);
    }

    void notices_data()
    {
        QTest::addColumn<int>("linkedAs"); // LinkState before the notice
        QTest::addColumn<bool>("arrival"); // else removal
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<LinkState>>("expected"); // states signalled after the notice

        const QString other = QStringLiteral("\\\\?\\USB#VID_046D&PID_C52B#x#{g}");
        QTest::newRow("arrival while disconnected")
            << int(Disconnected) << true << kReceiverName << QList<LinkState>{Scanning, HidConnected};
        QTest::newRow("arrival of another device") << int(Disconnected) << true << other << QList<LinkState>{};
        // A linked mouse ignores the receiver's arrival, so no new Scanning appears.
        QTest::newRow("arrival while linked") << int(HidConnected) << true << kReceiverName << QList<LinkState>{};
        QTest::newRow("removal while linked")
            << int(HidConnected) << false << kReceiverName << QList<LinkState>{Disconnected};
        QTest::newRow("removal of another device") << int(HidConnected) << false << other << QList<LinkState>{};
        // The link does not run through the receiver here, so pulling the receiver out must not
        // end it.
        QTest::newRow("removal while on Bluetooth")
            << int(BleConnected) << false << kReceiverName << QList<LinkState>{};
        QTest::newRow("removal while disconnected")
            << int(Disconnected) << false << kReceiverName << QList<LinkState>{};
    }
    void notices()
    {
        QFETCH(int, linkedAs);
        QFETCH(bool, arrival);
        QFETCH(QString, name);
        QFETCH(QList<LinkState>, expected);
        Rig rig;
        // The receiver is present in every row. Where no state is expected, this shows that the
        // notice was ignored and not that an attempt failed for lack of a receiver.
        rig.sim.plugIn();
        FakeBleLink ble;
        rig.mouse->setBleLink(&ble);
        if (linkedAs == HidConnected)
            QVERIFY(rig.mouse->linkThroughReceiver());
        else if (linkedAs == BleConnected)
            rig.mouse->onBleConnect();
        QCOMPARE(int(rig.mouse->connectType()), linkedAs);
        rig.states.clear();

        FakeDeviceNotifier notifier;
        rig.mouse->followDeviceNotifier(&notifier);
        QVERIFY(notifier.started);
        if (arrival)
            notifier.arrive(name);
        else
            notifier.remove(name);
        // The arrival's connect is due at once (delay 0); everything else is synchronous.
        QCoreApplication::processEvents();
        if (expected.contains(HidConnected))
            QTRY_COMPARE(rig.mouse->connectType(), HidConnected);
        QCOMPARE(rig.states, expected);
        QVERIFY(!rig.mouse->isConnecting());
        // The fake link is a local declared after the rig and is destroyed before it, so the mouse
        // has to let go of the pointer first.
        rig.mouse->setBleLink(nullptr);
    }

    void closeTwice()
    {
        Rig rig;
        rig.sim.plugIn();
        QVERIFY(rig.mouse->linkThroughReceiver());
        QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));
        QTRY_VERIFY(rig.mouse->pollTimer().isActive() || rig.mouse->battery() == 80);
        QSignalSpy info(rig.mouse.data(), &MouseDevice::onInfoData);
        rig.states.clear();
        rig.mouse->closeDevice();
        QCOMPARE(rig.states, QList<LinkState>{Disconnected});
        QCOMPARE(info.count(), 1);
        QVERIFY(!rig.hid->isOpen());
        QVERIFY(!rig.mouse->replyTimer().isActive());
        QVERIFY(!rig.mouse->pollTimer().isActive());
        QCOMPARE(rig.mouse->sn(), QStringLiteral("unknown"));
        QCOMPARE(rig.mouse->model(), QStringLiteral("unknown"));
        QCOMPARE(rig.mouse->firmware(), QStringLiteral("unknown"));
        QCOMPARE(rig.mouse->battery(), 0);
        QCOMPARE(rig.mouse->dpi(), 0);
        QCOMPARE(rig.mouse->country, QStringLiteral("unknown"));
        QCOMPARE(rig.mouse->modelText(), QStringLiteral("TBWQX41")); // kept
        QCOMPARE(rig.mouse->linkModel(), 4);                          // kept
        // A second close finds nothing linked and stays silent: both counts remain at one, so
        // listeners are not told twice.
        rig.mouse->closeDevice();
        QCOMPARE(rig.states, QList<LinkState>{Disconnected});
        QCOMPARE(info.count(), 1);
    }

    // The receiver is pulled out just after an audio packet: nothing of the
    // closed link runs afterwards, not the end of the recording either.
    void closeStopsEveryTimerOfTheLink()
    {
        Rig rig;
        MouseDevice::Timings t = fastTimings();
        // With 30 ms for the end of the recording, 60 ms for its reply and 1 ms per step, the wait
        // below is 3 * 91 = 273 ms, enough for any surviving timer to show itself.
        t.audioEndMs = 30;
        t.recordEndReplyMs = 60;
        rig.mouse->setTimings(t);
        rig.sim.plugIn();
        QVERIFY(rig.mouse->linkThroughReceiver());
        QTRY_COMPARE(rig.mouse->firmware(), QStringLiteral("2.3"));
        QTRY_COMPARE(rig.mouse->battery(), 80);
        rig.mouse->analysisData(QByteArray::fromHex("9d0108ad0000"));
        QVERIFY(rig.mouse->audioEndTimer().isActive());
        rig.mouse->onDeviceRemoved(kReceiverName);
        QCOMPARE(rig.mouse->connectType(), Disconnected);
        QSignalSpy info(rig.mouse.data(), &MouseDevice::onInfoData);
        rig.states.clear();
        // Taken after the removal. A reconnect would enumerate again, and a reply time-out would
        // turn linkModel() into kLinkLost, so both values must be unchanged after the wait.
        const int enumerations = FakeHid::enumerateCalls();
        const int linkModel = rig.mouse->linkModel();

        // Three times what the end of the recording and its reply would take.
        QTest::qWait(3 * (t.audioEndMs + t.recordEndReplyMs + t.linkStepDelayMs));
        QVERIFY(!rig.mouse->audioEndTimer().isActive());
        QVERIFY(!rig.mouse->replyTimer().isActive());
        QVERIFY(!rig.mouse->pollTimer().isActive());
        QVERIFY(!rig.mouse->isConnecting());
        QCOMPARE(FakeHid::enumerateCalls(), enumerations);
        QCOMPARE(rig.mouse->linkModel(), linkModel);
        QCOMPARE(info.count(), 0);
        QCOMPARE(rig.states, QList<LinkState>{});
    }

    // Only a link that is up and also has candidates spares the scan; either one missing leads to
    // it.
    void pairedOverBluetoothScans_data()
    {
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<bool>("candidates");
        QTest::addColumn<bool>("scans");
        QTest::newRow("nothing found yet") << false << false << true;
        QTest::newRow("linked, no candidates") << true << false << true;
        QTest::newRow("linked with candidates") << true << true << false;
    }
    void pairedOverBluetoothScans()
    {
        QFETCH(bool, linkUp);
        QFETCH(bool, candidates);
        QFETCH(bool, scans);
        Rig rig;
        rig.sim.plugIn(); // present too, but Bluetooth wins
        MouseSimulator::pairOverBluetooth();
        FakeBleLink ble;
        ble.linked = linkUp;
        ble.candidates = candidates;
        rig.mouse->setBleLink(&ble);
        rig.mouse->connect();
        QTRY_VERIFY(!rig.mouse->isConnecting());
        if (scans) {
            QTRY_COMPARE(ble.scans, 1);
            // While the scan runs the state stays at Scanning. BleConnected must wait for
            // sendmacstr(), emitted below.
            QCOMPARE(rig.states, QList<LinkState>{Scanning});
            // The link reports its command service ready.
            ble.linked = true;
            emit ble.sendmacstr();
        } else {
            QCOMPARE(ble.scans, 0);
        }
        QCOMPARE(rig.mouse->connectType(), BleConnected);
        QCOMPARE(rig.states, (QList<LinkState>{Scanning, BleConnected}));
        QVERIFY(!rig.hid->isOpen());
        QVERIFY(rig.mouse->replyTimer().isActive());
        // value(0) gives an empty array if nothing was written, so a missing request fails the
        // comparison instead of reading outside the list.
        QCOMPARE(ble.written.value(0), QByteArray::fromHex("9da55a0601ff"));
        rig.mouse->setBleLink(nullptr);
    }

    // Link kinds 2 and 3 are the Bluetooth channels. If the last known kind was one of them, the
    // drop is believed after 1 ms; otherwise the mouse gets the full 300 ms to answer.
    void bluetoothDrop_data()
    {
        QTest::addColumn<int>("linkKind");
        QTest::addColumn<int>("replyWait");
        QTest::newRow("Bluetooth channel 1") << 2 << 1;
        QTest::newRow("Bluetooth channel 2") << 3 << 1;
        QTest::newRow("receiver") << 4 << 300;
        QTest::newRow("not known yet") << 0 << 300;
    }
    void bluetoothDrop()
    {
        QFETCH(int, linkKind);
        QFETCH(int, replyWait);
        Rig rig;
        FakeBleLink ble;
        rig.mouse->setBleLink(&ble);
        rig.mouse->onBleConnect();
        // Kind 0 means that no info frame is fed, which leaves linkModel() at its initial 0.
        if (linkKind)
            rig.mouse->analysisData(MouseSimulator::infoFrame(QByteArray::fromHex("010203040506"), quint8(linkKind)));
        QCOMPARE(rig.mouse->linkModel(), linkKind);
        ble.drop();
        QVERIFY(rig.mouse->replyTimer().isActive());
        QCOMPARE(rig.mouse->replyTimer().interval(), replyWait);
        QCOMPARE(ble.lastCmd(), -1);
        // The time-out marks the link lost and starts the quiet reconnect.
        QTRY_COMPARE(rig.mouse->linkModel(), int(MouseDevice::kLinkLost));
        // Lets the reconnect attempt end before the fake link is detached, since the fake goes out
        // of scope right after.
        QTRY_VERIFY(!rig.mouse->isConnecting());
        rig.mouse->setBleLink(nullptr);
    }

    void shutdownStopsEverything()
    {
        Rig rig;
        rig.sim.plugIn();
        // Owned by the mouse through its parent, unlike the local fakes elsewhere. Its stop count
        // is read after shutdownDevice(), so it has to outlive that call even though the mouse no
        // longer refers to it.
        auto* ble = new FakeBleLink(rig.mouse.data());
        rig.mouse->setBleLink(ble);
        QVERIFY(rig.mouse->linkThroughReceiver());
        rig.mouse->shutdownDevice();
        QCOMPARE(rig.mouse->connectType(), Disconnected);
        QVERIFY(!rig.hid->isOpen());
        QCOMPARE(ble->stops, 1);
        QCOMPARE(rig.mouse->bleLink(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TstConnection)
#include "tst_connection.moc"
