#pragma once
// What a test program that holds meetings as a user does sets up once: quiet
// packet logs, libcurl, the application with its style sheet (for the
// pictures), and the program's one mouse linked through the simulated
// receiver, which streams the sample tone while it records. tearDown
// unlinks it and quits as the program does.
#include "controlcentrerig.h"
#include "core/device/mousedevice.h"
#include "fakehidapi.h"
#include "mousesimulator.h"
#include "widgettestkit.h"

#include <QLoggingCategory>
#include <QSharedPointer>
#include <QTest>
#include <QThreadPool>

#include <curl/curl.h>

struct MeetingProgram {
    // False (with a warning) when anything is missing or the mouse does not link.
    bool setUp()
    {
        // Every audio packet logs a few debug lines.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        curl_global_init(CURL_GLOBAL_ALL);
        if (!WidgetTestKit::setUpApplication(true))
            return false;
        FakeHid::reset();
        if (!sim.loadAudio(MouseSimulator::sampleAudioFile())) {
            qWarning() << "MeetingProgram: no sample audio";
            return false;
        }
        sim.plugIn();
        mouse = MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid);
        if (!mouse->linkThroughReceiver()
            || !QTest::qWaitFor([this] { return mouse->firmware() == QLatin1String("2.3"); })) {
            qWarning() << "MeetingProgram: the mouse did not link";
            return false;
        }
        return true;
    }

    void tearDown()
    {
        if (mouse)
            mouse->closeDevice();
        mouse.reset();
        QThreadPool::globalInstance()->waitForDone();
        sim.unplug();
        FakeHid::reset();
        ControlCentreRig::tearDownProgram();
    }

    MouseSimulator sim;
    QSharedPointer<MouseDevice> mouse;
};
