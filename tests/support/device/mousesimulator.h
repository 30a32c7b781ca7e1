#pragma once
// A voice mouse behind its USB receiver, for tests: plugs a receiver into the
// fake hidapi, answers the command reports with reply frames as the mouse
// does, and streams 64-byte audio reports at the real rate (one 7.5 ms mSBC
// unit each, about 133 a second) while recording. Replies and audio come
// from the simulator's own thread, as input reports come from the kernel.
#include "fakehidapi.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class MouseSimulator : public FakeHid::Backend {
public:
    enum class Firmware {
        New, // answers with its model reply and a battery percentage
        Old, // serial and link only; the battery comes as a voltage inside the info reply
    };
    enum class Replies {
        Normal,
        Silent,    // never answers
        Malformed, // every reply frame cut short inside its fields
    };
    struct Profile {
        Firmware firmware = Firmware::New;
        Replies replies = Replies::Normal;
        QByteArray serial = QByteArray::fromHex("a1b2c3d4e5f6");
        QByteArray modelText = "TBWQX41";
        quint8 versionMajor = 2;
        quint8 versionMinor = 3;
        quint8 linkKind = 4; // 4: through the receiver
        quint8 batteryPercent = 80;
        int voltage = 370;   // old firmware's battery reading
        int dpi = 1600;
        quint8 wheelSwitch = 1;
        std::chrono::milliseconds replyDelay{0};
    };

    static constexpr int kReportSize = 64;
    static constexpr int kFrameSize = 57; // one mSBC frame
    // One 7.5 ms audio unit per report.
    static constexpr std::chrono::microseconds kAudioPeriod{7500};

    MouseSimulator();
    explicit MouseSimulator(const Profile& profile);
    ~MouseSimulator() override;
    MouseSimulator(const MouseSimulator&) = delete;
    MouseSimulator& operator=(const MouseSimulator&) = delete;

    // The receiver's interfaces 0 and 1 appear in the fake hidapi.
    void plugIn();
    void unplug();
    FakeHid::DevicePtr receiver() const { return m_interface0; }

    // The mouse paired over Bluetooth, as hidapi lists it beside (or instead
    // of) the receiver: the presence check then picks the Bluetooth LE link.
    static FakeHid::DevicePtr pairOverBluetooth();

    // The mSBC frames streamed while recording (looped). False when the file
    // is missing or holds no whole frame.
    bool loadAudio(const QString& msbcFile);
    static QString sampleAudioFile();
    // Stops streaming after this many audio reports (0: until told to stop).
    void setAudioLimit(int reports);

    // The mouse stops answering (Silent) or answers again (Normal), from now on.
    void setReplies(Replies replies);

    // Sends a report as it stands, as soon as possible.
    void sendRaw(const QByteArray& report);

    // Counters, safe to read at any time.
    int audioReportsSent() const;
    int audioReportsDropped() const;
    bool isStreaming() const;
    QList<QByteArray> commands() const;
    int dpi() const;
    int wheelSwitch() const;

    // The frames the mouse answers with, padded to a report.
    static QByteArray infoFrame(const QByteArray& serial, quint8 linkKind);
    static QByteArray voltageFrame(int voltage);
    static QByteArray modelFrame(const QByteArray& text, quint8 major, quint8 minor);
    static QByteArray batteryFrame(quint8 percent);
    static QByteArray dpiFrame(int dpi);
    static QByteArray wheelFrame(quint8 value);
    // One audio report: 9D 01, the mSBC header's sequence byte, the frame, padding.
    static QByteArray audioReport(const QByteArray& frame, int sequence);

    void onOutputReport(const QByteArray& report) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        QByteArray report;
    };

    void reply(const QByteArray& frame);
    void schedule(Clock::time_point due, const QByteArray& report);
    void run();
    QByteArray nextAudioReport();

    Profile m_profile;
    FakeHid::DevicePtr m_interface0;
    FakeHid::DevicePtr m_interface1;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Pending> m_pending;
    std::vector<QByteArray> m_frames;
    QList<QByteArray> m_commands;
    bool m_streaming = false;
    Clock::time_point m_nextAudio;
    int m_audioIndex = 0;
    int m_audioLimit = 0;
    int m_audioSent = 0;
    int m_audioDropped = 0;
    int m_dpi;
    int m_wheel;
    bool m_quit = false;
    std::thread m_thread;
};
