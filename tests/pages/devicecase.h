#pragma once
// One test case with the shared mouse behind a simulated receiver: an
// application folder of its own, a simulator with the case's model text,
// and the link made and the model read before any page is built (so the
// page's first device report carries the case's model). Closed and
// unplugged again when the case ends.
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

class DeviceCase {
public:
    explicit DeviceCase(const QByteArray& modelText = "TBWQX41", quint8 wheelSwitch = 1)
        : sim(profile(modelText, wheelSwitch))
        , mouse(sharedMouse())
        , m_modelText(QString::fromUtf8(modelText))
    {
    }
    ~DeviceCase() { close(); }
    DeviceCase(const DeviceCase&) = delete;
    DeviceCase& operator=(const DeviceCase&) = delete;

    // The program's one mouse, with delays short enough for tests.
    static MouseDevice* sharedMouse()
    {
        auto* mouse = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
        MouseDevice::Timings t;
        t.linkStepDelayMs = 1;
        t.arrivalDelayMs = 0;
        t.infoReplyMs = 1000;
        t.bleSetupReplyMs = 1000;
        t.bleDropReplyMs = 1000;
        t.keyReleaseMs = 50;
        mouse->setTimings(t);
        return mouse;
    }

    // Plugs the receiver in and links; true once the mouse has told its model.
    bool link()
    {
        sim.plugIn();
        if (!mouse->linkThroughReceiver())
            return false;
        return QTest::qWaitFor([this] {
            return mouse->modelText() == m_modelText && mouse->linkModel() == 4 && mouse->sn() != QLatin1String("unknown");
        });
    }

    // The mouse answers an information request: its two replies are the
    // device reports a page reacts to.
    bool report()
    {
        QSignalSpy reports(mouse, &MouseDevice::onInfoData);
        mouse->getInfo();
        return QTest::qWaitFor([&] { return reports.count() >= 2; });
    }

    // A reply frame from the mouse, and the device report it makes.
    bool send(const QByteArray& frame)
    {
        QSignalSpy reports(mouse, &MouseDevice::onInfoData);
        sim.sendRaw(frame);
        return QTest::qWaitFor([&] { return reports.count() >= 1; });
    }

    // The DPI commands the mouse was sent, as the values they carry.
    QList<int> dpiCommands() const
    {
        QList<int> values;
        for (const QByteArray& c : sim.commands())
            if (c.size() == 9 && c.startsWith(QByteArray::fromHex("00a55a085204")))
                values << (quint8(c.at(6)) | quint8(c.at(7)) << 8);
        return values;
    }

    // The link goes: any quiet reconnect is let finish first, so nothing
    // reopens the receiver behind the close.
    void close()
    {
        QThreadPool::globalInstance()->waitForDone();
        if (!QTest::qWaitFor([this] { return !mouse->isConnecting(); }))
            qWarning() << "a reconnect attempt is still running at the close";
        mouse->closeDevice();
        sim.unplug();
        QThreadPool::globalInstance()->waitForDone();
    }

    TestEnv env; // first: the mouse and the pages write into the case's folder
    MouseSimulator sim;
    MouseDevice* mouse;

private:
    static MouseSimulator::Profile profile(const QByteArray& modelText, quint8 wheelSwitch)
    {
        MouseSimulator::Profile p;
        p.modelText = modelText;
        p.wheelSwitch = wheelSwitch;
        return p;
    }

    QString m_modelText;
};
