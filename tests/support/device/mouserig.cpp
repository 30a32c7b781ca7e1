/*
 * Puts a mouse device on a fake USB receiver and a fake Bluetooth link, then gathers what goes out
 * and what a recording yields. The constructor prepares both links, link() selects one, and sent()
 * drains the commands of both, those of the receiver first. RecordingLog listens to the device's
 * signals and keeps audio chunks and segment notices as they arrive.
 */
#include "mouserig.h"

MouseRig::MouseRig()
{
    FakeHid::reset();
    FakeHid::DeviceEntry entry;
    entry.path = "/dev/hidraw0";
    entry.vendorId = 0x5a37;
    entry.productId = 0x6b19;
    receiver = FakeHid::addDevice(entry);
    hid.reset(new HidInterface);
    mouse.reset(new MouseDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, hid));
    ble = new FakeBleLink(mouse.data());
    mouse->setBleLink(ble);
}

MouseRig::~MouseRig()
{
    mouse.reset();
    FakeHid::reset();
}

bool MouseRig::link(const QString& kind)
{
    if (kind == QLatin1String("hid")) {
        if (hid->connectDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid) != 1)
            return false;
        mouse->setConnectType(HidConnected);
    } else if (kind == QLatin1String("ble")) {
        mouse->setConnectType(BleConnected);
    }
    return true;
}

QStringList MouseRig::sent()
{
    QStringList out;
    const auto written = FakeHid::stats(receiver).written;
    for (int i = hidSeen; i < written.size(); ++i)
        out << QString::fromLatin1(written.at(i).toHex());
    // The receiver's list is not emptied here, so this index marks what was read: with 3 seen and
    // 5 written, entries 3 and 4 go out.
    hidSeen = written.size();
    for (const QByteArray& f : ble->written)
        out << QString::fromLatin1(f.toHex());
    ble->written.clear();
    return out;
}

RecordingLog::RecordingLog(MouseDevice* mouse)
{
    QObject::connect(mouse, &MouseDevice::onAudioData, &m_context, [this](const QByteArray& pcm) { chunks << pcm; });
    QObject::connect(mouse, &MouseDevice::audioWavFile, &m_context, [this](const QString& name, int num) {
        segments << qMakePair(name, num);
        chunksBeforeSegment << chunks.size();
    });
}

QByteArray RecordingLog::allPcm() const
{
    QByteArray all;
    for (const QByteArray& c : chunks)
        all += c;
    return all;
}
