#pragma once
// The Bluetooth LE link for tests: the real command building and recording
// lock of `BleLink`, with the writes recorded instead of sent.
#include "core/device/connections/blelink.h"

#include <QList>

class FakeBleLink : public BleLink {
    Q_OBJECT
public:
    using BleLink::BleLink;

    bool isLinked() const override { return linked; }
    // Like the real link: nothing goes out while the command service is absent.
    void cmdwrite(const QByteArray& data) override
    {
        if (linked)
            written.append(data);
    }

    void scanDevices() override { ++scans; }
    void stopScanning() override { ++scanStops; }
    bool hasCandidates() const override { return candidates; }
    void stopLink() override
    {
        ++stops;
        linked = false;
        resetCommandLock();
    }

    // As the real link does when it is taken down.
    void drop()
    {
        linked = false;
        resetCommandLock();
        emit connectbluettoothonoff();
    }
    // A value the mouse sent.
    void receive(const QByteArray& value) { emit dataReceived(value); }

    bool linked = true;
    bool candidates = false;
    int scans = 0;
    int scanStops = 0;
    int stops = 0;
    QList<QByteArray> written;
};
