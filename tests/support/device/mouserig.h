#pragma once
// One mouse on both links with nothing answering, in a case's own
// application folder: the receiver is a bare entry in the fake hidapi, the
// Bluetooth link a fake; every command sent over either is kept. And what a
// recording hands on, in the order it comes.
#include "fakeblelink.h"
#include "fakehidapi.h"
#include "testenv.h"

#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QStringList>

struct MouseRig {
    MouseRig();
    ~MouseRig();
    MouseRig(const MouseRig&) = delete;
    MouseRig& operator=(const MouseRig&) = delete;

    // "hid" opens the receiver and makes it the link, "ble" the Bluetooth
    // link; anything else leaves the mouse unlinked. False when the receiver
    // does not open.
    bool link(const QString& kind);
    // Every command sent since the last call, over either link, as hex.
    QStringList sent();

    TestEnv env; // first: the mouse writes into the case's folder
    FakeHid::DevicePtr receiver;
    QSharedPointer<HidInterface> hid;
    QSharedPointer<MouseDevice> mouse;
    FakeBleLink* ble = nullptr;
    int hidSeen = 0;
};

// The PCM chunks and segment notices of a recording.
struct RecordingLog {
    explicit RecordingLog(MouseDevice* mouse);
    QByteArray allPcm() const;

    QList<QByteArray> chunks;
    QList<QPair<QString, int>> segments;
    QList<int> chunksBeforeSegment; // PCM chunks handed on before each notice

private:
    QObject m_context; // ends the connections with the log
};
