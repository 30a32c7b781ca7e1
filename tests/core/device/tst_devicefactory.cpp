/*
 * Checks which class createHIDDevice() picks for a pair of ids, who owns the result, and what a
 * fresh MouseDevice reports. The receiver's ids lead to the one mouse shared through
 * MouseDevice::getInstance(), which callers must not delete; the other ids tried here give a new
 * object that the caller frees. The shared mouse outlives the single test, so the first call fixes
 * its ids for the whole run. Tests that need untouched state therefore build a MouseDevice of
 * their own.
 */
#include "core/device/devicefactory.h"
#include "core/device/hiddevice.h"
#include "core/device/mousedevice.h"
#include "testenv.h"

#include <QtTest>

#include <memory>

class TstDeviceFactory : public QObject {
    Q_OBJECT
private slots:
    void factory_data();
    void factory();
    void receiverIsOneSharedMouse();
    void laterArgumentsAreIgnored();
    void otherModelsAreNewEachTime();
    void linkModelText_data();
    void linkModelText();
    void initialFields();
};

void TstDeviceFactory::factory_data()
{
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QString>("pid");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("description");
    QTest::newRow("TBW") << "046d" << "c52b" << "TBWMouse" << "TBWMouse with VID: 046d, PID: c52b";
    QTest::newRow("HWLD") << "046d" << "c532" << "HWLDMouse" << "HWLDMouse with VID: 046d, PID: c532";
    QTest::newRow("receiver") << "0x5a37" << "0x6b19" << "MouseDevice"
                              << "old TBWMouse with VID: 0x5a37, PID: 0x6b19";
    // The ids are compared as exact text. Upper-case digits miss the receiver and fall back to the
    // plain HIDDevice, which keeps the spelling it was given.
    QTest::newRow("receiver upper case") << "0x5A37" << "0x6B19" << "HIDDevice"
                                         << "VID: 0x5A37, PID: 0x6B19";
    QTest::newRow("TBW upper case") << "046D" << "C52B" << "HIDDevice" << "VID: 046D, PID: C52B";
    QTest::newRow("swapped") << "0x6b19" << "0x5a37" << "HIDDevice" << "VID: 0x6b19, PID: 0x5a37";
    QTest::newRow("unknown") << "1234" << "abcd" << "HIDDevice" << "VID: 1234, PID: abcd";
    // Even empty ids produce a device, so callers get the fallback instead of a null pointer.
    QTest::newRow("empty") << "" << "" << "HIDDevice" << "VID: , PID: ";
}

void TstDeviceFactory::factory()
{
    QFETCH(QString, vid);
    QFETCH(QString, pid);
    QFETCH(QString, className);
    QFETCH(QString, description);
    HIDDevice* device = createHIDDevice(vid, pid);
    QVERIFY(device);
    // The meta-object gives the class of the object actually created, although the pointer is of
    // the base type.
    QCOMPARE(QString::fromLatin1(device->metaObject()->className()), className);
    QCOMPARE(device->description(), description);
    QCOMPARE(device->vid(), vid);
    QCOMPARE(device->pid(), pid);
    // The shared mouse stays with getInstance(); deleting it here would leave the later tests with
    // a dead object.
    if (className != QLatin1String("MouseDevice"))
        delete device; // new objects belong to the caller
}

void TstDeviceFactory::receiverIsOneSharedMouse()
{
    HIDDevice* a = createHIDDevice("0x5a37", "0x6b19");
    HIDDevice* b = createHIDDevice("0x5a37", "0x6b19");
    QCOMPARE(a, b);
    QCOMPARE(a, MouseDevice::getInstance("0x5a37", "0x6b19").data());
    QVERIFY(qobject_cast<MouseDevice*>(a));
}

void TstDeviceFactory::laterArgumentsAreIgnored()
{
    // Makes sure that the instance exists with the receiver's ids, so the next call is a later one
    // even when this test runs alone.
    auto first = MouseDevice::getInstance("0x5a37", "0x6b19");
    auto later = MouseDevice::getInstance("a", "b");
    QCOMPARE(later.data(), first.data());
    QCOMPARE(later->vid(), QStringLiteral("0x5a37"));
    QCOMPARE(later->pid(), QStringLiteral("0x6b19"));
}

void TstDeviceFactory::otherModelsAreNewEachTime()
{
    // Both objects are alive together, so different addresses prove separate objects; had the
    // first been freed, its address could be used again.
    std::unique_ptr<HIDDevice> a(createHIDDevice("046d", "c52b"));
    std::unique_ptr<HIDDevice> b(createHIDDevice("046d", "c52b"));
    QVERIFY(a.get() != b.get());
    QVERIFY(qobject_cast<TBWMouse*>(a.get()));
    // Without a parent, the unique_ptr is the sole owner and nothing deletes the object a second
    // time.
    QVERIFY(!a->parent());
}

void TstDeviceFactory::linkModelText_data()
{
    QTest::addColumn<QByteArray>("infoFrame");
    QTest::addColumn<QString>("text");
    // Builds 11 fixed bytes and 7 zeros, which puts the link kind at offset 18, the last of 19
    // bytes.
    auto frame = [](quint8 link) {
        QByteArray f = QByteArray::fromHex("a55a145406010203040506");
        f.append(QByteArray(7, '\0')).append(char(link));
        return f;
    };
    QTest::newRow("none yet") << QByteArray() << QStringLiteral("未知");
    QTest::newRow("2") << frame(2) << QStringLiteral("蓝牙1");
    QTest::newRow("3") << frame(3) << QStringLiteral("蓝牙2");
    QTest::newRow("4") << frame(4) << QStringLiteral("接收器");
    // 5 and 1 lie just outside the known kinds 2 to 4 and must give the same text as no reply at
    // all.
    QTest::newRow("5") << frame(5) << QStringLiteral("未知");
    QTest::newRow("1") << frame(1) << QStringLiteral("未知");
}

void TstDeviceFactory::linkModelText()
{
    QFETCH(QByteArray, infoFrame);
    QFETCH(QString, text);
    // A new mouse for each row keeps the link kind of one row from reaching the next.
    MouseDevice mouse("0x5a37", "0x6b19", {});
    if (!infoFrame.isEmpty())
        mouse.analysisData(infoFrame);
    QCOMPARE(mouse.linkModelText(), text);
}

void TstDeviceFactory::initialFields()
{
    MouseDevice mouse("0x5a37", "0x6b19", {});
    QCOMPARE(mouse.sn(), QStringLiteral("unknown"));
    QCOMPARE(mouse.model(), QStringLiteral("unknown"));
    // The model text starts empty, unlike the fields around it that start as "unknown".
    QCOMPARE(mouse.modelText(), QString());
    QCOMPARE(mouse.firmware(), QStringLiteral("unknown"));
    QCOMPARE(mouse.dpi(), 0);
    QCOMPARE(mouse.wheelSwitch(), 0);
    QCOMPARE(mouse.battery(), 0);
    QCOMPARE(mouse.linkModel(), 0);
    QCOMPARE(mouse.connectType(), Disconnected);
    QCOMPARE(mouse.pollInterval(), 5000);
    QCOMPARE(mouse.country, QStringLiteral("unknown"));
    QCOMPARE(mouse.voiceSrc, QStringLiteral("default"));
    QCOMPARE(mouse.mShort, QStringLiteral("Multi"));
    QCOMPARE(mouse.mLong, QStringLiteral("Single"));
    QVERIFY(!mouse.replyTimer().isActive());
    // The poll and audio end timers fire once per start, so whoever wants another round has to
    // start them again.
    QVERIFY(mouse.pollTimer().isSingleShot());
    QVERIFY(!mouse.pollTimer().isActive());
    QCOMPARE(mouse.audioEndTimer().interval(), 1000);
    QVERIFY(mouse.audioEndTimer().isSingleShot());
}

QTEST_GUILESS_MAIN(TstDeviceFactory)
#include "tst_devicefactory.moc"
