// The Bluetooth LE link over the fake radio: which devices it takes, the
// candidate queue, services and notifications, chunked writes, drops, the
// adapter switched off; and the mouse read over it end to end.
#include "core/device/connections/bleinterface.h"
#include "core/device/connections/blenamefilter.h"
#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"
#include "fakeblebackend.h"
#include "fakehidapi.h"
#include "logcounter.h"
#include "testenv.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

namespace {

// Timings short enough that a case waiting for a time-out still finishes well inside Qt Test's
// default 5 s. Cases derive their own limits from these values, such as the 4 × 50 ms of quiet
// after a shutdown, so changing one here moves those limits too.
BLEInterface::Timings fastTimings()
{
    BLEInterface::Timings t;
    t.connectCheckMs = 30;
    t.readPollMs = 20;
    t.writeConfirmMs = 50;
    t.dropAfterErrorMs = 1;
    t.adapterRetryMs = 10;
    t.serviceDiscoveryMs = 100;
    // Far off: the cases that are about repeated scans shorten it themselves.
    t.rescanMs = 60000;
    return t;
}

// The same idea for the mouse object on top of the link: 1 ms between its link steps and 200 ms
// for a reply, so that a lost reply shows up as a quick failure rather than a hang.
MouseDevice::Timings fastMouseTimings()
{
    MouseDevice::Timings t;
    t.linkStepDelayMs = 1;
    t.infoReplyMs = 200;
    t.bleSetupReplyMs = 200;
    t.bleDropReplyMs = 200;
    return t;
}

// The exact bytes expected on the command characteristic for getInfo(), getBattery() and
// startRecord(). At 6 and 7 bytes they fit into one 20-byte piece, so one command shows up as one
// entry in the peer's cmdPieces.
const QByteArray kInfo = QByteArray::fromHex("9da55a0601ff");
const QByteArray kBattery = QByteArray::fromHex("9da55a050aff");
const QByteArray kStartRecord = QByteArray::fromHex("9da55a070301ff");

// Counts what runs while the program is inside one of its own calls: a slot
// reached from the event loop then means a nested event loop ran it.
struct ReentryProbe {
    // Non-zero while a probed call is on the stack. It is a counter rather than a flag, because
    // commandsOverConfirmedWrites also raises and lowers it from two separate slots.
    int depth = 0;
    QStringList inside;
    // Call this from slots that the event loop is expected to reach. It records the name only when
    // a probed call is still running; at depth 0 the slot came from the outer loop, which is fine.
    void seen(const char* what)
    {
        if (depth)
            inside << QString::fromLatin1(what);
    }
    template <class F>
    void call(QObject* context, F f)
    {
        // Posted before f() runs, so that a nested event loop inside f() has at least this timer
        // to deliver and gives itself away. Without one, the timer fires after the depth is back
        // to 0 and leaves no trace. The lambda keeps a pointer to the probe, so the probe must
        // live until the event loop has run it.
        QTimer::singleShot(0, context, [this] { seen("timer"); });
        ++depth;
        f();
        --depth;
    }
};

// The peer is shared: the fake radio holds it in its peers list while the test keeps its own
// handle to change its behaviour and read what was written to it. Cases with two peers must give
// distinct addresses, since the default is the same for all.
FakeBlePeerPtr peer(const QString& name, const QString& address = QStringLiteral("11:22:33:44:55:66"))
{
    return std::make_shared<FakeBlePeer>(name, address);
}

// A fake radio with the link that owns it. The raw pointer is taken before the backend is moved
// into the BLEInterface, because afterwards the unique_ptr here is empty.
struct Link {
    Link()
    {
        auto b = std::make_unique<FakeBleBackend>();
        radio = b.get();
        ble = std::make_unique<BLEInterface>(std::move(b));
        ble->setTimings(fastTimings());
    }
    // Scans and waits until the link reports the mouse ready.
    bool scanUntilReady(int timeoutMs = 5000)
    {
        // The spy has to exist before the scan starts. QSignalSpy::wait() counts just the
        // emissions made while it waits, so this relies on the ready signal coming from the event
        // loop and not from inside scanDevices().
        QSignalSpy ready(ble.get(), &BleLink::sendmacstr);
        ble->scanDevices();
        return ready.wait(timeoutMs);
    }
    // One mouse in range, linked.
    bool linkTo(const FakeBlePeerPtr& mouse)
    {
        // The peer goes on the list before the scan, so that the first discovery can report it.
        radio->peers << mouse;
        return scanUntilReady();
    }
    // Not owned: the backend belongs to ble, so this pointer is good for as long as ble lives.
    FakeBleBackend* radio;
    std::unique_ptr<BLEInterface> ble;
};

} // namespace

// Each private slot is a case that Qt Test calls by name, with a _data slot supplying the rows
// where there is one. The cases build their own link and radio, so no link state carries over
// between them; the shared instance is used in one case, which also checks that it is gone at the
// end.
class TstBleInterface : public QObject {
    Q_OBJECT
    TestEnv m_env;

private slots:
    // The rows pin a case-sensitive search for a listed name anywhere in the device name. "Pexora
    // QX41 Mouse" passes because it contains QX41, while "qx41" fails although "qx42" is accepted
    // in lower case. Spaces count as well, so "ZENTROVA01" does not match "ZENTROVA 01". Making
    // the filter ignore case or spaces would break the refused rows.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("model name") << "QX41" << true;
        QTest::newRow("model inside a name") << "Pexora QX41 Mouse" << true;
        QTest::newRow("lower case of an upper-case name") << "qx41" << false;
        QTest::newRow("mixed case") << "Qx41" << false;
        QTest::newRow("listed lower case") << "k527" << true;
        QTest::newRow("listed lower case qx42") << "qx42" << true;
        QTest::newRow("short name inside a longer") << "XH400" << true;
        QTest::newRow("spaced name") << "ZENTROVA 01" << true;
        QTest::newRow("spaced name without space") << "ZENTROVA01" << false;
        QTest::newRow("dashed") << "QX618 - 02" << true;
        QTest::newRow("dashed without spaces") << "QX618-02" << false;
        QTest::newRow("last listed") << "DULM PSN519-2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other device") << "Keyboard K380" << false;
    }
    void nameFilter()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(BleNameFilter::accepts(name), accepted);
        // The link tries exactly the accepted LE devices.
        Link link;
        // The second half checks that the link really uses the filter: the same name is put on the
        // air, and the end of the discovery is awaited before counting, so that a refused device
        // has had its chance to be tried wrongly.
        link.radio->peers << peer(name);
        link.ble->scanDevices();
        QTRY_VERIFY(!link.radio->discovering);
        // The radio keeps an entry for each controller it handed out, and the entry turns null
        // when the controller is deleted. The size therefore counts connection attempts, not live
        // connections.
        QCOMPARE(link.radio->controllers.size(), accepted ? 1 : 0);
    }

    // The name passes the filter, so the missing Low Energy flag is the one thing that can keep
    // this device from being tried. The case also pins the 5000 ms discovery time-out handed to
    // the radio, which is not among the shortened timings.
    void classicDeviceIgnored()
    {
        Link link;
        FakeBlePeerPtr classic = peer(QStringLiteral("QX41"));
        classic->lowEnergy = false;
        link.radio->peers << classic;
        link.ble->scanDevices();
        QTRY_VERIFY(!link.radio->discovering);
        QCOMPARE(link.radio->controllers.size(), 0);
        QCOMPARE(link.radio->lastDiscoveryTimeout, 5000);
    }

    void linksNotificationsOnAndReady()
    {
        Link link;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"), QStringLiteral("AA:BB:CC:DD:EE:01"));
        link.radio->peers << mouse;
        QSignalSpy ready(link.ble.get(), &BleLink::sendmacstr);
        QSignalSpy linked(link.ble.get(), &BLEInterface::connectedChanged);
        link.ble->scanDevices();
        QVERIFY(ready.wait());
        QCOMPARE(ready.count(), 1);
        QVERIFY(link.ble->isLinked());
        QCOMPARE(linked.count(), 1);
        QCOMPARE(linked.at(0).at(0).toBool(), true);
        // The text is the address without colons and with its bytes in reverse order:
        // AA:BB:CC:DD:EE:01 becomes 01 EE DD CC BB AA.
        QCOMPARE(link.ble->macText(), QStringLiteral("01EEDDCCBBAA"));
        QVERIFY(mouse->notificationsOn(FakeBlePeer::kDataNotify));
        QVERIFY(mouse->notificationsOn(FakeBlePeer::kCmdNotify));
        QVERIFY(!link.radio->discovering);
        QVERIFY(!link.ble->hasCandidates());

        // A command is answered by a notification, handed on as it came.
        QSignalSpy data(link.ble.get(), &BleLink::dataReceived);
        // Command code 4 stands for the battery request frame. The written bytes are compared
        // straight after the call, with no wait, so an idle link must write a short command before
        // returning.
        link.ble->bluetoothc_sendcmd(4);
        QCOMPARE(mouse->cmdPieces, QList<QByteArray>{QByteArray::fromHex("9da55a050aff")});
        QCOMPARE(mouse->cmdModes.value(0), QLowEnergyService::WriteWithoutResponse);
        QVERIFY(data.wait());
        // The reply is compared with the first 20 bytes of the simulated battery frame, as that is
        // how much of it arrives in the notification.
        QCOMPARE(data.at(0).at(0).toByteArray(), MouseSimulator::batteryFrame(80).left(20));
        // The data characteristic is read every poll.
        QVERIFY(data.wait());
        QCOMPARE(data.last().at(0).toByteArray(), mouse->dataReadValue);
    }

    // The dead peer accepts the connect request but does not come up, so the link has to give up
    // on it after connectCheckMs (30 ms) and take the next candidate from its queue by itself,
    // without a second scan.
    void firstCandidateNeverConnectsSecondIsTried()
    {
        Link link;
        FakeBlePeerPtr dead = peer(QStringLiteral("QX41 A"), QStringLiteral("00:00:00:00:00:01"));
        dead->connects = false;
        FakeBlePeerPtr alive = peer(QStringLiteral("K527 B"), QStringLiteral("00:00:00:00:00:02"));
        link.radio->peers << dead << alive;
        QVERIFY(link.scanUntilReady());
        QCOMPARE(dead->connectRequests, 1);
        QCOMPARE(alive->connectRequests, 1);
        QCOMPARE(link.radio->controllers.size(), 2);
        // The first attempt's controller is gone before the second runs.
        QVERIFY(link.radio->controllers.at(0).isNull());
        QVERIFY(!link.radio->controllers.at(1).isNull());
        // Address 00:00:00:00:00:02 reversed, which shows that the link reports the second peer
        // and has not kept the address of the failed one.
        QCOMPARE(link.ble->macText(), QStringLiteral("020000000000"));
    }

    // With the queue exhausted the link reports a drop, although it was never up. That lets
    // whoever waits on the link learn that the attempt is over. Compare missingServiceNoLink,
    // where the device did connect and no drop may be reported.
    void noCandidateConnectsIsADrop()
    {
        Link link;
        FakeBlePeerPtr dead = peer(QStringLiteral("QX41"));
        dead->connects = false;
        link.radio->peers << dead;
        QSignalSpy dropped(link.ble.get(), &BleLink::connectbluettoothonoff);
        link.ble->scanDevices();
        QVERIFY(dropped.wait());
        QVERIFY(!link.ble->hasController());
        QVERIFY(!link.ble->isLinked());
        // The next scan starts afresh.
        link.ble->scanDevices();
        // Compared without a wait: scanDevices() must start the discovery directly, which it does
        // here just because no controller or candidate is left over from the failed attempt.
        QCOMPARE(link.radio->discoveries, 2);
    }

    void scanWhileConnectingDoesNothing()
    {
        Link link;
        FakeBlePeerPtr slow = peer(QStringLiteral("QX41"));
        slow->connects = false;
        link.radio->peers << slow;
        link.ble->scanDevices();
        // Waits until the attempt is under way. The peer does not connect, so the link stays in
        // that state for connectCheckMs, and the second scan request falls into that window and
        // must not start another discovery.
        QTRY_COMPARE(link.radio->controllers.size(), 1);
        link.ble->scanDevices();
        QCOMPARE(link.radio->discoveries, 1);
    }

    void disconnectResetsState()
    {
        Link link;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"));
        QVERIFY(link.linkTo(mouse));
        link.ble->bluetoothc_sendcmd(1); // a recording starts
        // Sets up the state to be cleared: lastCmd() holds the code of the last command sent, and
        // -1 means none. If it survived the drop, the next link would start out believing a
        // recording was still running.
        QCOMPARE(link.ble->lastCmd(), 1);
        QSignalSpy dropped(link.ble.get(), &BleLink::connectbluettoothonoff);
        QSignalSpy linked(link.ble.get(), &BLEInterface::connectedChanged);
        mouse->vanish();
        QVERIFY(dropped.wait());
        QVERIFY(!link.ble->isLinked());
        QCOMPARE(linked.count(), 1);
        QCOMPARE(linked.at(0).at(0).toBool(), false);
        QCOMPARE(link.ble->lastCmd(), -1);
        QVERIFY(!link.ble->hasController());
        // Notifications were switched off, command service first.
        const auto last2 = mouse->descriptorWrites.mid(mouse->descriptorWrites.size() - 2);
        QCOMPARE(last2.value(0).first, FakeBlePeer::kCmdNotify);
        QCOMPARE(last2.value(0).second, QByteArray::fromHex("0000"));
        QCOMPARE(last2.value(1).first, FakeBlePeer::kDataNotify);
        // Nothing goes out any more, and what is not sent takes no lock.
        mouse->cmdPieces.clear();
        link.ble->cmdwrite(QByteArray::fromHex("9da55a0601ff"));
        link.ble->bluetoothc_sendcmd(1);
        QCOMPARE(link.ble->lastCmd(), -1);
        QVERIFY(mouse->cmdPieces.isEmpty());
    }

    void longWriteInPieces_data()
    {
        QTest::addColumn<bool>("noResponse");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<QList<int>>("pieces");
        // The 45-byte frame is cut at 20 bytes: 20 + 20 + 5. In the last row the first 20 bytes go
        // out, no confirmation arrives within writeConfirmMs (50 ms), and the other 25 are given
        // up.
        QTest::newRow("without response") << true << true << QList<int>{20, 20, 5};
        QTest::newRow("confirmed") << false << true << QList<int>{20, 20, 5};
        // No confirmation comes: the wait ends at its limit and the rest is dropped.
        QTest::newRow("never confirmed") << false << false << QList<int>{20};
    }
    void longWriteInPieces()
    {
        QFETCH(bool, noResponse);
        QFETCH(bool, confirms);
        QFETCH(QList<int>, pieces);
        Link link;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"));
        mouse->cmdWriteNoResponse = noResponse;
        mouse->confirmsWrites = confirms;
        QVERIFY(link.linkTo(mouse));

        QByteArray frame;
        for (int i = 0; i < 45; ++i)
            frame.append(char(i));
        // A lambda, so that QTRY_COMPARE takes the sizes afresh at each try while further pieces
        // arrive.
        auto sizes = [&] {
            QList<int> out;
            for (const QByteArray& p : qAsConst(mouse->cmdPieces))
                out << p.size();
            return out;
        };
        link.ble->cmdwrite(frame);
        QTRY_COMPARE(sizes(), pieces);
        // Compares with a prefix of the frame, which covers the row where just the first piece
        // goes out as well as the full 45 bytes. It shows that the pieces are in order with
        // nothing skipped or repeated.
        QCOMPARE(mouse->cmdPieces.join(), frame.left(mouse->cmdPieces.join().size()));
        for (QLowEnergyService::WriteMode m : qAsConst(mouse->cmdModes))
            QCOMPARE(m, noResponse ? QLowEnergyService::WriteWithoutResponse : QLowEnergyService::WriteWithResponse);

        // A 7-byte command goes in one piece, after whatever of the long
        // frame was still to go (or was given up).
        mouse->cmdPieces.clear();
        // Confirmations work again from here. In the unconfirmed row the sizes above already match
        // while the first piece is still waiting, so this part is what proves the rest was
        // dropped: a leftover piece would arrive ahead of the stop frame and be the one compared.
        mouse->confirmsWrites = true;
        const QByteArray stop = QByteArray::fromHex("9da55a070300ff");
        link.ble->cmdwrite(stop);
        QTRY_COMPARE(mouse->cmdPieces.size(), 1);
        QCOMPARE(mouse->cmdPieces.at(0), stop);
    }

    // Over a characteristic that takes confirmed writes only: the pieces of a
    // long frame go one by one on the confirmations, short commands at once,
    // everything in order, and nothing of the program runs inside a write.
    void confirmedWritesAreQueued()
    {
        // The frame and the short command are issued back to back inside one probed call. The link
        // has to queue both and return; waiting for a confirmation in a nested event loop would
        // let the probe's timer or a polled value run in between.
        Link link;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"));
        mouse->cmdWriteNoResponse = false;
        QVERIFY(link.linkTo(mouse));
        ReentryProbe probe;
        QObject::connect(link.ble.get(), &BleLink::dataReceived, link.ble.get(), [&] { probe.seen("value"); });
        QByteArray frame;
        for (int i = 0; i < 45; ++i)
            frame.append(char(0x40 + i));
        probe.call(link.ble.get(), [&] {
            link.ble->cmdwrite(frame);
            link.ble->cmdwrite(kInfo);
        });
        // Only the first piece is out: the rest waits for its confirmation.
        QCOMPARE(mouse->cmdPieces, QList<QByteArray>{frame.left(20)});
        QTRY_COMPARE(mouse->cmdPieces.size(), 4);
        // Four pieces: bytes 0 to 19, 20 to 39 and 40 to 44 of the frame, then the short command,
        // which must not overtake the remaining pieces. The filler bytes run from 0x40 to 0x6C
        // without repeats, so a swapped piece cannot go unnoticed.
        QCOMPARE(mouse->cmdPieces, (QList<QByteArray>{frame.left(20), frame.mid(20, 20), frame.mid(40), kInfo}));
        QTRY_VERIFY(!probe.inside.isEmpty() || mouse->cmdPieces.size() == 4);
        QCOMPARE(probe.inside, QStringList{});
    }

    void commandsOverConfirmedWrites()
    {
        FakeHid::reset();
        Link link;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"));
        mouse->cmdWriteNoResponse = false;
        link.radio->peers << mouse;
        MouseDevice device(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, QSharedPointer<HidInterface>::create());
        device.setTimings(fastMouseTimings());
        device.setPollInterval(600000); // no battery poll in between
        ReentryProbe probe;
        // Around the mouse's own slot on the link's ready signal (slots run in
        // the order they were connected): its set-up requests.
        QObject::connect(link.ble.get(), &BleLink::sendmacstr, &device, [&] { ++probe.depth; });
        device.setBleLink(link.ble.get());
        QObject::connect(link.ble.get(), &BleLink::sendmacstr, &device, [&] { --probe.depth; });
        QObject::connect(link.ble.get(), &BleLink::dataReceived, &device, [&] { probe.seen("value"); });
        QObject::connect(&device, &MouseDevice::onInfoData, &device, [&] { probe.seen("reply"); });

        QVERIFY(link.scanUntilReady());
        QCOMPARE(device.connectType(), BleConnected);
        QTRY_COMPARE(device.firmware(), QStringLiteral("2.3"));
        // The set-up exchange has to be finished before the pieces are cleared below; otherwise a
        // late set-up request would be counted among the three commands.
        QTRY_VERIFY(!device.replyTimer().isActive());
        QVERIFY(mouse->cmdPieces.startsWith(kInfo));

        mouse->cmdPieces.clear();
        // Three separate probed calls, so that each command gets its own timer to catch a nested
        // loop. They follow one another without returning to the event loop, so the later ones are
        // issued while the first confirmation is still due.
        probe.call(&device, [&] { device.getInfo(); });
        probe.call(&device, [&] { device.getBattery(2000); });
        probe.call(&device, [&] { device.startRecord(); });
        QTRY_COMPARE(mouse->cmdPieces.size(), 3);
        QCOMPARE(mouse->cmdPieces, (QList<QByteArray>{kInfo, kBattery, kStartRecord}));
        for (QLowEnergyService::WriteMode m : qAsConst(mouse->cmdModes))
            QCOMPARE(m, QLowEnergyService::WriteWithResponse);
        QTRY_VERIFY(!device.replyTimer().isActive());
        QCOMPARE(probe.inside, QStringList{});
        // The link is owned by the local Link, not by the device, so it is detached before the two
        // go out of scope.
        device.setBleLink(nullptr);
    }

    // The program shuts down while a long frame waits for a confirmation:
    // the link goes at once, nothing of it runs or goes out afterwards.
    void shutdownDuringALongWrite()
    {
        FakeHid::reset();
        auto b = std::make_unique<FakeBleBackend>();
        FakeBleBackend* radio = b.get();
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"));
        mouse->cmdWriteNoResponse = false;
        radio->peers << mouse;
        MouseDevice device(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, QSharedPointer<HidInterface>::create());
        device.setTimings(fastMouseTimings());
        device.setPollInterval(600000);
        // The device is the parent and may delete the link during its shutdown. The QPointer turns
        // null when that happens, which is how the rest of the case can tell without touching a
        // deleted object.
        QPointer<BLEInterface> ble = new BLEInterface(std::move(b), &device);
        ble->setTimings(fastTimings());
        device.setBleLink(ble);
        QSignalSpy ready(ble.data(), &BleLink::sendmacstr);
        ble->scanDevices();
        QVERIFY(ready.wait());
        QTRY_COMPARE(device.firmware(), QStringLiteral("2.3"));
        QTRY_VERIFY(!device.replyTimer().isActive());
        QSignalSpy states(&device, &MouseDevice::onConnectState);
        QSignalSpy info(&device, &MouseDevice::onInfoData);
        mouse->cmdPieces.clear();

        // Both counters start at -1, so if the shutdown never runs, the range check on the pieces
        // fails instead of passing on a 0.
        int piecesAtShutdown = -1;
        int signalsAtShutdown = -1;
        // The shutdown is due the first time an event loop waits once the
        // first piece is out, alongside that piece's confirmation.
        QMetaObject::Connection waiting = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &device, [&] {
                // aboutToBlock is emitted before every blocking wait, so the connection is cut at
                // its first use to have the shutdown scheduled once.
                QObject::disconnect(waiting);
                // The zero timer makes the shutdown run as an ordinary event, as it would in the
                // program, and not from inside the dispatcher's own signal.
                QTimer::singleShot(0, &device, [&] {
                    piecesAtShutdown = mouse->cmdPieces.size();
                    device.shutdownDevice();
                    // If shutdownDevice() has already deleted the link, the QPointer gives null
                    // here, and deleting null does nothing.
                    delete ble.data();
                    signalsAtShutdown = states.count() + info.count();
                });
            });
        // Three pieces (20 + 20 + 5), each needing a confirmation, so the frame cannot be finished
        // when the shutdown comes.
        ble->cmdwrite(QByteArray(45, 'x'));
        // Were cmdwrite() to run an event loop of its own, the shutdown could already have
        // happened inside it. In that case there is nothing left to wait for.
        if (ble) {
            // A loop that waits (Qt Test's own waits poll and never block).
            QEventLoop loop;
            // The loop ends when the link is destroyed; the 5 s timer is a guard so that a link
            // that stays alive fails the next check instead of hanging the run.
            QObject::connect(ble, &QObject::destroyed, &loop, &QEventLoop::quit);
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QVERIFY(ble.isNull());
        // Well past every confirmation and time-out the link had.
        QTest::qWait(4 * fastTimings().writeConfirmMs);
        // One or two of the three pieces may be out, depending on whether the confirmation or the
        // shutdown is delivered first. Nothing may be added to that number during the 200 ms wait.
        QVERIFY(piecesAtShutdown >= 1 && piecesAtShutdown < 3); // the frame was under way
        QCOMPARE(mouse->cmdPieces.size(), piecesAtShutdown);
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(0).value<LinkState>(), Disconnected);
        QCOMPARE(states.count() + info.count(), signalsAtShutdown);
        QVERIFY(!mouse->isConnected());
        QCOMPARE(device.bleLink(), nullptr);
    }

    void missingServiceNoLink()
    {
        Link link;
        FakeBlePeerPtr other = peer(QStringLiteral("QX41"));
        other->hasCmdService = false;
        link.radio->peers << other;
        QSignalSpy ready(link.ble.get(), &BleLink::sendmacstr);
        QSignalSpy dropped(link.ble.get(), &BleLink::connectbluettoothonoff);
        link.ble->scanDevices();
        // Also makes the index below valid: once a connection has been requested, the radio has a
        // controller at position 0.
        QTRY_COMPARE(other->connectRequests, 1);
        // Connected, looked at and let go: no link, nothing written to it.
        QTRY_VERIFY(link.radio->controllers.at(0).isNull());
        QVERIFY(!other->isConnected());
        QVERIFY(!link.ble->hasController());
        QCOMPARE(ready.count(), 0);
        QCOMPARE(dropped.count(), 0); // no link came up, so none dropped
        QVERIFY(other->descriptorWrites.isEmpty());
        QVERIFY(!link.ble->isLinked());
        link.ble->cmdwrite(QByteArray::fromHex("9da55a0601ff"));
        QVERIFY(other->cmdPieces.isEmpty());
        // Heard again while this scan goes on, it is not tried again.
        QTRY_VERIFY(link.radio->discoveries >= 2);
        // The second discovery has to run to its end before the count means anything, as the peer
        // could be reported at any moment until then.
        QTRY_VERIFY(!link.radio->discovering);
        QCOMPARE(other->connectRequests, 1);
    }

    // A nearby device whose name passes the filter but which is no mouse (a
    // speaker called "MH4 ...") never keeps the mouse from linking.
    void neighbourIsPassedOver_data()
    {
        QTest::addColumn<bool>("dataService");
        QTest::addColumn<bool>("cmdService");
        QTest::addColumn<bool>("otherService");
        QTest::addColumn<bool>("discoveryEnds");
        // The first three rows leave out what the link needs, and the peer can be judged as soon
        // as its services are known. In the last row the services are there but the discovery does
        // not finish, so the serviceDiscoveryMs limit (100 ms) has to end the attempt.
        QTest::newRow("no command service") << true << false << true << true;
        QTest::newRow("no data service") << false << true << true << true;
        QTest::newRow("no services at all") << false << false << false << true;
        QTest::newRow("service discovery never ends") << true << true << true << false;
    }
    void neighbourIsPassedOver()
    {
        QFETCH(bool, dataService);
        QFETCH(bool, cmdService);
        QFETCH(bool, otherService);
        QFETCH(bool, discoveryEnds);
        Link link;
        FakeBlePeerPtr speaker = peer(QStringLiteral("MH4 speaker"), QStringLiteral("00:00:00:00:00:0A"));
        speaker->hasDataService = dataService;
        speaker->hasCmdService = cmdService;
        speaker->hasGenericService = otherService;
        speaker->finishesServiceDiscovery = discoveryEnds;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"), QStringLiteral("00:00:00:00:00:0B"));
        // The speaker is listed first so that it is tried first; the checks below count on its
        // controller being at index 0.
        link.radio->peers << speaker << mouse;
        QSignalSpy dropped(link.ble.get(), &BleLink::connectbluettoothonoff);
        QVERIFY(link.scanUntilReady());
        QCOMPARE(link.ble->macText(), QStringLiteral("0B0000000000"));
        QVERIFY(link.ble->isLinked());
        QVERIFY(mouse->isConnected());
        QVERIFY(mouse->notificationsOn(FakeBlePeer::kCmdNotify));
        // The speaker was tried once and let go.
        QCOMPARE(speaker->connectRequests, 1);
        QVERIFY(!speaker->isConnected());
        QVERIFY(link.radio->controllers.at(0).isNull());
        QVERIFY(speaker->descriptorWrites.isEmpty());
        QCOMPARE(dropped.count(), 0);
    }

    // The neighbour's connection ended the discovery before the mouse was
    // heard: the scan goes on without it.
    void discoveryCutShortByANeighbourGoesOn()
    {
        Link link;
        FakeBlePeerPtr speaker = peer(QStringLiteral("MH4 speaker"), QStringLiteral("00:00:00:00:00:0A"));
        speaker->finishesServiceDiscovery = false;
        link.radio->peers << speaker;
        BLEInterface::Timings t = fastTimings();
        // Longer than the usual 100 ms, so that there is time to put the mouse on the air while
        // the link is still busy with the speaker.
        t.serviceDiscoveryMs = 300;
        link.ble->setTimings(t);
        QSignalSpy ready(link.ble.get(), &BleLink::sendmacstr);
        link.ble->scanDevices();
        QTRY_VERIFY(speaker->isConnected());
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"), QStringLiteral("00:00:00:00:00:0B"));
        link.radio->peers << mouse;
        QVERIFY(ready.wait());
        QCOMPARE(link.ble->macText(), QStringLiteral("0B0000000000"));
        // One discovery cut short by the speaker and one that finds the mouse. The speaker is
        // still in range during the second, so its single connect request shows that it was
        // remembered as passed over.
        QCOMPARE(link.radio->discoveries, 2);
        QCOMPARE(speaker->connectRequests, 1);
    }

    // The services are all there, but notifications cannot be switched on, and a link without them
    // would get no replies. Unlike a device with missing services, this one is reported as a drop.
    void failedNotificationDropsTheDevice()
    {
        Link link;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"));
        mouse->failsDescriptorWrites = true;
        link.radio->peers << mouse;
        QSignalSpy dropped(link.ble.get(), &BleLink::connectbluettoothonoff);
        link.ble->scanDevices();
        QVERIFY(dropped.wait());
        QVERIFY(!link.ble->isLinked());
        QVERIFY(!mouse->isConnected());
    }

    // With the adapter off the scan request is kept, and the adapter is looked at again every
    // adapterRetryMs (10 ms). No discovery may start until it is on, and then exactly one.
    void adapterOffThenOn()
    {
        Link link;
        link.radio->poweredOn = false;
        link.radio->peers << peer(QStringLiteral("QX41"));
        QSignalSpy ready(link.ble.get(), &BleLink::sendmacstr);
        link.ble->scanDevices();
        QCOMPARE(link.radio->discoveries, 0);
        // Switched on (or plugged in) later: used without a new scan being asked for.
        link.radio->poweredOn = true;
        QVERIFY(ready.wait());
        QCOMPARE(link.radio->discoveries, 1);
    }

    void adapterOffIsToldOncePerOutage()
    {
        // The message handler is a plain function pointer, so its lambda cannot capture; a static
        // is reachable without that. It is atomic because Qt calls the handler on whichever thread
        // logs, and it is reset below since a static outlives the case.
        static QAtomicInt warnings;
        warnings = 0;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtWarningMsg && m.contains(QLatin1String("powered off")))
                ++warnings;
        });
        Link link;
        link.radio->poweredOn = false;
        link.ble->scanDevices();
        // Several checks must have found the adapter off before the count is taken; after a single
        // check, one warning would prove nothing.
        QTRY_VERIFY(link.radio->adapterChecks >= 4);
        QCOMPARE(int(warnings), 1);
        link.radio->poweredOn = true;
        QTRY_COMPARE(link.radio->discoveries, 1);
        QTRY_VERIFY(!link.radio->discovering);
        // A new outage is told again.
        link.radio->poweredOn = false;
        link.ble->scanDevices();
        QCOMPARE(int(warnings), 2);
        // Ends the retries while the counting handler is still installed, so the link is quiet
        // before the previous handler goes back.
        link.ble->stopLink();
        qInstallMessageHandler(previous);
    }

    void stopEndsTheWaitForTheAdapter()
    {
        Link link;
        link.radio->poweredOn = false;
        link.ble->scanDevices();
        QVERIFY(link.ble->isWaitingForAdapter());
        link.ble->stopLink();
        QVERIFY(!link.ble->isWaitingForAdapter());
    }

    void poweredOffDuringDiscoveryIsRetried()
    {
        Link link;
        // Here the discovery does start and then ends with the powered-off error, a different way
        // in from adapterOffThenOn, where the adapter is found off beforehand. Both must lead to
        // the same retry.
        link.radio->failWith = QBluetoothDeviceDiscoveryAgent::PoweredOffError;
        link.ble->scanDevices();
        QTRY_VERIFY(!link.radio->discovering);
        // No events are handled between the end of the failed discovery and these two lines, so
        // the retry due 10 ms later already finds a working radio and the mouse. That is why
        // exactly two discoveries are expected.
        link.radio->failWith.reset();
        link.radio->peers << peer(QStringLiteral("QX41"));
        QSignalSpy ready(link.ble.get(), &BleLink::sendmacstr);
        QVERIFY(ready.wait());
        QCOMPARE(link.radio->discoveries, 2);
    }

    void disabledDoesNothing()
    {
        auto b = std::make_unique<FakeBleBackend>();
        FakeBleBackend* radio = b.get();
        radio->peers << peer(QStringLiteral("QX41"));
        // The third argument disables the link. A matching mouse is in range, so the absence of a
        // discovery comes from that setting and not from an empty neighbourhood.
        BLEInterface ble(std::move(b), nullptr, true);
        ble.scanDevices();
        ble.cmdwrite(QByteArray::fromHex("9da55a0601ff"));
        ble.bluetoothc_sendcmd(2);
        ble.disconnectDevice();
        ble.stopLink();
        QCOMPARE(radio->discoveries, 0);
        QVERIFY(!ble.isLinked());
    }

    void stopForgetsEverything()
    {
        Link link;
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"));
        QVERIFY(link.linkTo(mouse));
        link.ble->stopLink();
        QVERIFY(!link.ble->isLinked());
        QVERIFY(!link.ble->hasCandidates());
        // The link's own state is cleared at once, while the peer may see the connection close a
        // little later, hence the wait here and not above.
        QTRY_VERIFY(!mouse->isConnected());
    }

    void sharedLinkEndsWithShutdown()
    {
        MouseDevice device(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        // The first call creates the shared link and sets its parent; the later call with null
        // returns the same object and must leave that parent alone.
        BLEInterface* shared = BLEInterface::getInstance(&device);
        QVERIFY(!shared->isDisabled()); // Linux counts as new enough
        QCOMPARE(BLEInterface::getInstance(nullptr), shared);
        QCOMPARE(shared->parent(), &device);
        device.setBleLink(shared);
        QPointer<BLEInterface> watch(shared);
        device.shutdownDevice();
        QVERIFY(watch.isNull());
        // After the shutdown the static access must give null rather than a pointer to the deleted
        // link.
        QCOMPARE(BLEInterface::existingInstance(), nullptr);
        QCOMPARE(device.bleLink(), nullptr);
    }

    // Nearby devices are untrusted: any name, any value, no crash.
    void untrustedNamesAndValues()
    {
        Link link;
        quint32 seed = 99;
        // A small generator with a fixed seed, so that a failing run can be repeated with the same
        // data. Unsigned arithmetic wraps around by definition, which the multiplication depends
        // on.
        auto next = [&] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; i < 50; ++i) {
            QByteArray raw;
            const int n = int(next() % 300);
            // Takes bits 16 to 23, because the low bits of such a generator repeat after a short
            // period.
            for (int k = 0; k < n; ++k)
                raw.append(char(next() >> 16));
            // Every odd i gets a listed name appended, so 25 of the 50 devices pass the filter
            // with random text in front, and the others exercise the refusal. The addresses 1 to
            // 50 keep them distinct from each other and from the mouse.
            QBluetoothDeviceInfo info(QBluetoothAddress(quint64(i + 1)), QString::fromUtf8(raw) + (i % 2 ? "QX41" : ""), 0);
            info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
            link.radio->extraDevices << info;
        }
        FakeBlePeerPtr mouse = peer(QStringLiteral("QX41 real"), QStringLiteral("77:77:77:77:77:77"));
        link.radio->peers << mouse;
        // With a device attached, the random values below go through its frame handling as well
        // and do not stop at the link.
        MouseDevice device(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, nullptr);
        device.setBleLink(link.ble.get());
        QVERIFY(link.scanUntilReady(10000));
        QSignalSpy data(link.ble.get(), &BleLink::dataReceived);
        for (int i = 0; i < 500; ++i) {
            QByteArray v;
            const int n = int(next() % 70);
            for (int k = 0; k < n; ++k)
                v.append(char(next() >> 16));
            // Every third value, if longer than 4 bytes, gets fixed bytes at 0, 1 and 3, while the
            // rest and the length stay random. Purely random data would hardly ever get past a
            // header check to the code behind it.
            if (i % 3 == 0 && v.size() > 4) { // often enough a reply header
                v[0] = char(0xA5);
                v[1] = char(0x5A);
                v[3] = char(0x54);
            }
            mouse->notify(v);
        }
        // At least 500 and not exactly, since the regular reads of the data characteristic arrive
        // through the same signal.
        QTRY_COMPARE(data.count() >= 500, true);
        device.setBleLink(nullptr);
    }

    // Started over Bluetooth with no mouse in range: the scan is repeated
    // until the mouse is there (or the receiver becomes the way), and the
    // outage is told once in the log, not at every scan.
    void bluetoothStartWithNothingInRange_data()
    {
        QTest::addColumn<bool>("receiverLater"); // else the mouse comes into range
        QTest::newRow("mouse switched on") << false;
        QTest::newRow("receiver plugged in instead") << true;
    }
    void bluetoothStartWithNothingInRange()
    {
        QFETCH(bool, receiverLater);
        FakeHid::reset();
        const FakeHid::DevicePtr paired = MouseSimulator::pairOverBluetooth();
        // The index passed to count() follows this order: 0 is the outage message, 1 the scan
        // message.
        LogCounter log({QStringLiteral("no mouse in range over Bluetooth"), QStringLiteral("scanDevices")});
        auto hid = QSharedPointer<HidInterface>::create();
        auto b = std::make_unique<FakeBleBackend>();
        FakeBleBackend* radio = b.get();
        MouseSimulator sim;
        {
            MouseDevice device(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, hid);
            auto* ble = new BLEInterface(std::move(b), &device);
            BLEInterface::Timings t = fastTimings();
            // Short here, unlike the 60 s in fastTimings(), because the repeated scans are the
            // subject of this case.
            t.rescanMs = 20;
            ble->setTimings(t);
            device.setBleLink(ble);
            device.setTimings(fastMouseTimings());
            QList<LinkState> states;
            QObject::connect(&device, &MouseDevice::onConnectState, &device, [&](LinkState s) { states << s; });

            device.connect();
            // Four discoveries have run by now, yet a single Scanning state and one line of each
            // message are allowed: repeats must stay silent towards the user and the log.
            QTRY_VERIFY(radio->discoveries >= 4);
            QVERIFY(ble->keepsScanning());
            QCOMPARE(states, QList<LinkState>{Scanning});
            QCOMPARE(log.count(0), 1);
            QCOMPARE(log.count(1), 1);
            QTRY_VERIFY(!device.isConnecting());

            if (receiverLater) {
                FakeHid::removeDevice(paired);
                sim.plugIn();
                device.connect();
                QTRY_COMPARE(device.connectType(), HidConnected);
                QVERIFY(!ble->keepsScanning());
                // Taken after the receiver has become the link. Five rescan intervals (100 ms)
                // without a new discovery show that the repetition has really stopped and is not
                // just between two scans.
                const int scans = radio->discoveries;
                QTest::qWait(5 * t.rescanMs);
                QCOMPARE(radio->discoveries, scans);
            } else {
                FakeBlePeerPtr mouse = peer(QStringLiteral("QX41"), QStringLiteral("00:00:00:00:00:0B"));
                radio->peers << mouse;
                const int before = radio->discoveries;
                QTRY_COMPARE(device.connectType(), BleConnected);
                // The mouse may appear in the middle of a discovery that has already passed it by,
                // so up to two further scans are allowed. More would mean that the link misses a
                // mouse in range.
                QVERIFY2(radio->discoveries - before <= 2, qPrintable(QString::number(radio->discoveries - before)));
                QCOMPARE(states, (QList<LinkState>{Scanning, BleConnected}));
                QVERIFY(!ble->keepsScanning());
            }
            QCOMPARE(log.count(0), 1);
            device.shutdownDevice();
            hid->disconnectDevice();
            // Work still running in the thread pool could touch the fake HID layer, so it has to
            // end before that is reset below. The inner block likewise destroys the device and its
            // link first.
            QThreadPool::globalInstance()->waitForDone();
        }
        sim.unplug();
        FakeHid::reset();
    }

    // The program's way over Bluetooth: paired as a Bluetooth HID device, so
    // the presence check picks the LE link; the mouse is read as over the
    // receiver; it vanishes and comes back.
    void mouseOverBluetoothEndToEnd()
    {
        FakeHid::reset();
        MouseSimulator::pairOverBluetooth();

        auto hid = QSharedPointer<HidInterface>::create();
        auto b = std::make_unique<FakeBleBackend>();
        FakeBleBackend* radio = b.get();
        FakeBlePeerPtr mouse = peer(QStringLiteral("Pexora QX41"), QStringLiteral("A1:B2:C3:D4:E5:F6"));
        radio->peers << mouse;
        {
            MouseDevice device(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, hid);
            auto* ble = new BLEInterface(std::move(b), &device);
            ble->setTimings(fastTimings());
            device.setBleLink(ble);
            device.setTimings(fastMouseTimings());
            device.setPollInterval(100);
            QList<LinkState> states;
            QObject::connect(&device, &MouseDevice::onConnectState, &device, [&](LinkState s) { states << s; });

            device.connect();
            QTRY_COMPARE(device.connectType(), BleConnected);
            QCOMPARE(states, (QList<LinkState>{Scanning, BleConnected}));
            QTRY_COMPARE(device.firmware(), QStringLiteral("2.3"));
            // The serial number comes from the Bluetooth address in its normal byte order and in
            // lower case, unlike the reversed text of macText().
            QCOMPARE(device.sn(), QStringLiteral("a1b2c3d4e5f6"));
            QCOMPARE(device.model(), QStringLiteral("QX41"));
            QCOMPARE(device.linkModel(), 2);
            QCOMPARE(device.linkModelText(), QStringLiteral("蓝牙1"));
            QTRY_COMPARE(device.battery(), 80);
            device.setDPI(2400);
            QTRY_COMPARE(device.dpi(), 2400);
            // The mouse is also present as a paired HID device, so this makes sure that the values
            // above came over the LE link and that the HID way was left closed.
            QVERIFY(!hid->isOpen());

            // Out of range: the drop on a Bluetooth link kind times out at once.
            mouse->vanish();
            QTRY_COMPARE(device.linkModel(), int(MouseDevice::kLinkLost));
            // While the mouse is away the connection type stays BleConnected and the loss shows in
            // linkModel() alone. Together with the check that Disconnected was never reported,
            // this pins a drop as a pause and not as the end of the connection.
            QCOMPARE(device.connectType(), BleConnected);
            // The quiet reconnect scans again and again while it is away.
            const int scans = radio->discoveries;
            QTRY_VERIFY(radio->discoveries > scans);
            mouse->comeBack();
            QTRY_COMPARE(device.linkModel(), 2);
            QTRY_VERIFY(ble->isLinked());
            QCOMPARE(device.connectType(), BleConnected);
            QVERIFY(!states.contains(Disconnected));

            device.shutdownDevice();
            QCOMPARE(device.connectType(), Disconnected);
            QCOMPARE(device.bleLink(), nullptr);
            QThreadPool::globalInstance()->waitForDone();
        }
        FakeHid::reset();
    }
};

// Runs on a QCoreApplication, which gives the timers and signals of the cases an event loop
// without needing a display. The moc include after it is required because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TstBleInterface)
#include "tst_bleinterface.moc"
