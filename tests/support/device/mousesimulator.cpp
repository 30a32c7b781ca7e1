/*
 * Plays the mouse's side of the receiver protocol against the fake hidapi. Output reports arrive
 * in onOutputReport(), which matches them against known commands, updates the state and queues
 * answers through reply() and schedule(). A worker thread in run() sleeps until the next queued
 * reply or audio unit is due, then pushes it into interface 0. The queue, the audio state and the
 * counters are shared under m_mutex, and m_wake tells the worker about new work. Audio flows only
 * after loadAudio() has stored frames and a start command has come in.
 */
#include "mousesimulator.h"

#include <QFile>

#include <algorithm>

namespace {

const unsigned short kReceiverVid = 0x5a37;
const unsigned short kReceiverPid = 0x6b19;

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The command reports a mouse understands, report id included.
const QByteArray& stopCommand() { static const QByteArray b = hex("00a55a07520300ff"); return b; }
const QByteArray& startCommand() { static const QByteArray b = hex("00a55a07520301ff"); return b; }
const QByteArray& infoCommand() { static const QByteArray b = hex("00a55a065201ff00"); return b; }
const QByteArray& batteryCommand() { static const QByteArray b = hex("009da55a050a00ff"); return b; }
const QByteArray& dpiPrefix() { static const QByteArray b = hex("00a55a085204"); return b; }
const QByteArray& wheelPrefix() { static const QByteArray b = hex("00a55a075202"); return b; }

QByteArray frameHead(quint8 length, quint8 kind)
{
    QByteArray f;
    f.append(char(0xA5)).append(char(0x5A)).append(char(length)).append(char(0x54)).append(char(kind));
    return f;
}

QByteArray padded(QByteArray f)
{
    if (f.size() < MouseSimulator::kReportSize)
        f.append(QByteArray(MouseSimulator::kReportSize - f.size(), '\0'));
    return f;
}

// Where a malformed reply is cut: inside its first field, or before the
// model reply's terminator.
int malformedLength(const QByteArray& frame)
{
    // The header takes five bytes, so a cut at 5 leaves no field and a cut at 6 leaves one byte of
    // a two-byte value. Kind 6 serves two replies, told apart by the length byte: 0x09 is the
    // voltage, cut after one of its two bytes, otherwise the serial is cut after three of six.
    switch (quint8(frame.at(4))) {
    case 2: return 5;
    case 4: return 6;
    case 6: return quint8(frame.at(2)) == 0x09 ? 6 : 8;
    case 11: return 10;
    case 15: return 5;
    default: return 4;
    }
}

} // namespace

MouseSimulator::MouseSimulator()
    : MouseSimulator(Profile())
{
}

MouseSimulator::MouseSimulator(const Profile& profile)
    : m_profile(profile)
    , m_dpi(profile.dpi)
    , m_wheel(profile.wheelSwitch)
{
    // Started in the body, once every member run() reads has been initialised.
    m_thread = std::thread([this] { run(); });
}

MouseSimulator::~MouseSimulator()
{
    {
        // Set under the lock, so the worker cannot check m_quit, miss the notification and then
        // sleep for good. The join comes before unplug(), so no push is under way when the
        // interfaces are removed.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
    unplug();
}

QString MouseSimulator::sampleAudioFile()
{
    return QStringLiteral(MOUSESIM_DATA_DIR "/tone440.msbc");
}

void MouseSimulator::plugIn()
{
    if (m_interface0)
        return;
    FakeHid::DeviceEntry entry;
    entry.vendorId = kReceiverVid;
    entry.productId = kReceiverPid;
    entry.manufacturer = L"Pexora";
    entry.product = L"Pexora Receiver";
    entry.busType = HID_API_BUS_USB;
    // hidapi lists the receiver's other interface first on some machines.
    entry.path = "/dev/hidraw-sim1";
    entry.interfaceNumber = 1;
    m_interface1 = FakeHid::addDevice(entry);
    entry.path = "/dev/hidraw-sim0";
    entry.interfaceNumber = 0;
    m_interface0 = FakeHid::addDevice(entry);
    // Only interface 0 is given a backend; interface 1 is merely listed.
    FakeHid::setBackend(m_interface0, this);
}

void MouseSimulator::unplug()
{
    if (!m_interface0)
        return;
    FakeHid::setBackend(m_interface0, nullptr);
    FakeHid::removeDevice(m_interface0);
    FakeHid::removeDevice(m_interface1);
    m_interface0.reset();
    m_interface1.reset();
}

// The entry is not kept in a member, so unplug() leaves it in the list; the caller holds the only
// handle this class gives out.
FakeHid::DevicePtr MouseSimulator::pairOverBluetooth()
{
    FakeHid::DeviceEntry e;
    e.path = "/dev/hidraw-bt";
    e.vendorId = 0x1234;
    e.productId = 0x5678;
    e.product = L"QX41 Mouse";
    e.busType = HID_API_BUS_BLUETOOTH;
    return FakeHid::addDevice(e);
}

bool MouseSimulator::loadAudio(const QString& msbcFile)
{
    QFile file(msbcFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    std::vector<QByteArray> frames;
    // Only whole frames are taken: 120 bytes give frames at 0 and 57, and the last 6 bytes are
    // dropped. A file without a whole frame leaves the frames loaded earlier in place.
    for (int at = 0; at + kFrameSize <= all.size(); at += kFrameSize)
        frames.push_back(all.mid(at, kFrameSize));
    if (frames.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames = std::move(frames);
    return true;
}

void MouseSimulator::setAudioLimit(int reports)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Compared with m_audioIndex, which restarts with each recording, so the limit holds per
    // recording and not for the total in m_audioSent.
    m_audioLimit = reports;
}

void MouseSimulator::setReplies(Replies replies)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_profile.replies = replies;
}

void MouseSimulator::sendRaw(const QByteArray& report)
{
    // Goes straight to the queue, so neither the reply mode nor the reply delay applies, and a
    // short report is not padded.
    schedule(Clock::now(), report);
}

int MouseSimulator::audioReportsSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_audioSent;
}

int MouseSimulator::audioReportsDropped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_audioDropped;
}

bool MouseSimulator::isStreaming() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_streaming;
}

QList<QByteArray> MouseSimulator::commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

int MouseSimulator::dpi() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dpi;
}

int MouseSimulator::wheelSwitch() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_wheel;
}

QByteArray MouseSimulator::infoFrame(const QByteArray& serial, quint8 linkKind)
{
    QByteArray f = frameHead(0x14, 6);
    // Cut or zero-filled to exactly six bytes, which keeps the link kind at index 18 whatever the
    // serial's length.
    f.append(serial.left(6).leftJustified(6, '\0'));
    f.append(QByteArray(7, '\0')); // bytes 11 to 17
    f.append(char(linkKind));      // byte 18
    return padded(f);
}

QByteArray MouseSimulator::voltageFrame(int voltage)
{
    QByteArray f = frameHead(0x09, 6);
    // Low byte first: 370 is 0x0172 and goes out as 72 01.
    f.append(char(voltage & 0xFF)).append(char((voltage >> 8) & 0xFF));
    return padded(f);
}

QByteArray MouseSimulator::modelFrame(const QByteArray& text, quint8 major, quint8 minor)
{
    // The length byte covers the whole unpadded frame: five header bytes, the text, two version
    // bytes and the 0xFF terminator. A text of 7 bytes gives 15.
    QByteArray f = frameHead(quint8(text.size() + 8), 11);
    f.append(text).append(char(major)).append(char(minor)).append(char(0xFF));
    return padded(f);
}

QByteArray MouseSimulator::batteryFrame(quint8 percent)
{
    QByteArray f = frameHead(0x06, 15);
    f.append(char(percent));
    return padded(f);
}

QByteArray MouseSimulator::dpiFrame(int dpi)
{
    QByteArray f = frameHead(0x07, 4);
    f.append(char(dpi & 0xFF)).append(char((dpi >> 8) & 0xFF));
    return padded(f);
}

QByteArray MouseSimulator::wheelFrame(quint8 value)
{
    QByteArray f = frameHead(0x06, 2);
    f.append(char(value));
    return padded(f);
}

QByteArray MouseSimulator::audioReport(const QByteArray& frame, int sequence)
{
    static const char kSequence[4] = {char(0x08), char(0x38), char(0xC8), char(0xF8)};
    QByteArray r;
    // The sequence byte repeats every four reports, so number 5 takes entry 1, 0x38. Header, frame
    // and padding byte make 61 bytes, which padded() fills up to 64.
    r.append(char(0x9D)).append(char(0x01)).append(kSequence[sequence & 3]);
    r.append(frame.left(kFrameSize).leftJustified(kFrameSize, '\0'));
    r.append('\0'); // the unit's padding byte
    return padded(r);
}

void MouseSimulator::onOutputReport(const QByteArray& report)
{
    {
        // Held for the append alone: reply() and schedule() take the same non-recursive mutex, so
        // calling them with it held would deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands.append(report);
    }
    // After construction only the replies field changes, and reply() reads that one under the
    // lock.
    const Profile& p = m_profile;
    if (report == infoCommand()) {
        reply(infoFrame(p.serial, p.linkKind));
        if (p.firmware == Firmware::New)
            reply(modelFrame(p.modelText, p.versionMajor, p.versionMinor));
        else
            reply(voltageFrame(p.voltage));
    } else if (report == batteryCommand()) {
        if (p.firmware == Firmware::New)
            reply(batteryFrame(p.batteryPercent));
    } else if (report.size() == 9 && report.startsWith(dpiPrefix()) && quint8(report.at(8)) == 0xFF) {
        // Inverse of dpiFrame(): bytes 40 06 give 0x40 | 0x06 << 8, which is 1600.
        const int dpi = quint8(report.at(6)) | quint8(report.at(7)) << 8;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_dpi = dpi;
        }
        reply(dpiFrame(dpi));
    } else if (report.size() == 12 && report.startsWith(wheelPrefix()) && report.endsWith(hex("000000ff00"))) {
        const quint8 value = quint8(report.at(6));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_wheel = value;
        }
        reply(wheelFrame(value));
    } else if (report == startCommand()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A start during a recording changes nothing, and without loaded frames none begins. That
        // check also keeps nextAudioReport() from dividing by zero.
        if (!m_streaming && !m_frames.empty()) {
            m_streaming = true;
            m_audioIndex = 0;
            m_nextAudio = Clock::now();
        }
        m_wake.notify_all();
    } else if (report == stopCommand()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // No wake-up is needed: when the worker next wakes it recomputes its deadline and finds
        // streaming off.
        m_streaming = false;
    }
}

void MouseSimulator::reply(const QByteArray& frame)
{
    Replies replies;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        replies = m_profile.replies;
    }
    switch (replies) {
    case Replies::Silent:
        return;
    case Replies::Malformed:
        schedule(Clock::now() + m_profile.replyDelay, frame.left(malformedLength(frame)));
        return;
    case Replies::Normal:
        schedule(Clock::now() + m_profile.replyDelay, frame);
        return;
    }
}

void MouseSimulator::schedule(Clock::time_point due, const QByteArray& report)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back({due, report});
    }
    // The worker may be sleeping without a deadline or towards a later one, so it has to look at
    // the queue again.
    m_wake.notify_all();
}

// The caller holds m_mutex. One running index picks both frame and sequence byte: with 3 frames
// loaded, index 4 sends frame 1 with sequence entry 0.
QByteArray MouseSimulator::nextAudioReport()
{
    const QByteArray& frame = m_frames[size_t(m_audioIndex) % m_frames.size()];
    return audioReport(frame, m_audioIndex++);
}

void MouseSimulator::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        // The maximum stands for nothing to do; the worker then waits for a notification alone.
        // After each wake-up the loop starts over, so a spurious one or an earlier deadline is
        // handled by the same checks.
        auto next = Clock::time_point::max();
        for (const Pending& p : m_pending)
            next = std::min(next, p.due);
        if (m_streaming)
            next = std::min(next, m_nextAudio);
        if (next == Clock::time_point::max()) {
            m_wake.wait(lock);
            continue;
        }
        const auto now = Clock::now();
        if (now < next) {
            m_wake.wait_until(lock, next);
            continue;
        }
        // Everything due goes out in order: replies first, then the audio
        // that has fallen due (catching up after a late wake-up keeps the rate).
        std::vector<QByteArray> out;
        std::vector<bool> isAudio;
        // The stable partition keeps replies that are due in the order they were queued, so an
        // info reply stays ahead of the model reply that follows it.
        auto due = std::stable_partition(m_pending.begin(), m_pending.end(),
                                         [&](const Pending& p) { return p.due <= now; });
        for (auto it = m_pending.begin(); it != due; ++it) {
            out.push_back(it->report);
            isAudio.push_back(false);
        }
        m_pending.erase(m_pending.begin(), due);
        while (m_streaming && m_nextAudio <= now) {
            out.push_back(nextAudioReport());
            isAudio.push_back(true);
            // Advances from the planned time, not from now. Waking 20 ms late sends the units due
            // at 0, 7.5 and 15 ms together and plans the next for 22.5 ms.
            m_nextAudio += kAudioPeriod;
            ++m_audioSent;
            if (m_audioLimit > 0 && m_audioIndex >= m_audioLimit)
                m_streaming = false;
        }
        const FakeHid::DevicePtr device = m_interface0;
        // Pushing happens unlocked, so commands and counter reads from other threads are not held
        // up by it.
        lock.unlock();
        int dropped = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const bool ok = device && FakeHid::pushInput(device, out[i]);
            // Only audio counts as dropped, when there is no receiver or the push is refused. Such
            // a report is already included in m_audioSent.
            if (!ok && isAudio[i])
                ++dropped;
        }
        lock.lock();
        m_audioDropped += dropped;
    }
}
