#pragma once
#include "core/device/hiddevice.h"
#include "core/device/connections/blelink.h"
#include "core/device/linkstate.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class DeviceNotifier;
class HidInterface;
class WavSegmenter;

// The voice mouse, reached through its USB receiver or over Bluetooth LE. One
// shared instance (`getInstance`), created on the GUI thread after the
// application object; every signal is emitted on that thread.
class MouseDevice : public HIDDevice {
    Q_OBJECT
public:
    static inline const QString kReceiverVid = QStringLiteral("0x5a37");
    static inline const QString kReceiverPid = QStringLiteral("0x6b19");
    static constexpr int kInfoReplyTimeoutMs = 5000;
    static constexpr int kDefaultPollIntervalMs = 5000;
    static constexpr int kLinkLost = 5; // linkModel after a reply time-out

    // The first call makes the mouse with these ids and the shared receiver
    // link; later calls return it and ignore their arguments.
    static QSharedPointer<MouseDevice> getInstance(const QString& vid, const QString& pid);

    // The program uses `getInstance`; tests make their own with their own link.
    MouseDevice(const QString& vid, const QString& pid, QSharedPointer<HidInterface> hid,
                QObject* parent = nullptr);
    ~MouseDevice() override;

    QString description() override;

    // The Bluetooth LE link; its values go to the parser. Null until set.
    void setBleLink(BleLink* link);
    BleLink* bleLink() const { return m_ble; }
    HidInterface* hidLink() const { return m_hid.data(); }

    // Connection management sets the link the commands go through.
    void setConnectType(LinkState state) { m_connectType = state; }

    // --- Connection management and button events ---
    // Delays and reply time-outs; the defaults are the mouse's own, tests
    // shorten them.
    struct Timings {
        int linkStepDelayMs = 200;  // presence check -> link step, and between receiver retries
        int arrivalDelayMs = 500;   // USB arrival -> connect
        int infoReplyMs = kInfoReplyTimeoutMs;
        int bleSetupReplyMs = 3000; // first reply over a new Bluetooth link
        int bleDropReplyMs = 5000;  // after a Bluetooth drop on the receiver's link kind
        int keyReleaseMs = 1000;    // a button counts as released this long after its last key event
        int audioEndMs = 1000;      // the mouse has stopped streaming this long after its last audio packet
        int recordEndReplyMs = 2000; // reply time-out of the battery request that closes a recording
    };
    void setTimings(const Timings& timings);
    const Timings& timings() const { return m_timings; }
    void setPollInterval(int ms) { m_pollInterval = ms; }

    // True when a USB device-interface name ("\\?\USB#VID_5A37&PID_6B19#...")
    // carries these ids (hex digits in any case).
    static bool interfaceNameMatches(const QString& name, const QString& vid, const QString& pid);
    // USB arrivals and removals of `notifier` reach onDeviceArrived and
    // onDeviceRemoved; the notifier is started. False when it could not be.
    bool followDeviceNotifier(DeviceNotifier* notifier);
    // A connect or quiet-reconnect chain is running.
    bool isConnecting() const { return m_chainRunning; }
    int receiverFailures() const { return m_receiverFailures; }

    // The mouse's keys F17 to F20 as global hot keys, with the keyboard hook
    // for every key that cannot be had. The shared instance does this itself.
    void installButtonKeys();
    // Key events counted in the current press, and the release timer, of
    // button 129 to 132.
    int keyCount(int button) const;
    const QTimer* keyTimer(int button) const;
    void setIsShort131(int value);
    // --- end of connection management and button events ---

    // Opens the receiver and, when that works, makes it the link: asks for the
    // device information and the battery and signals `HidConnected`. False
    // (and nothing changed) when the receiver cannot be opened.
    bool linkThroughReceiver();

    QString sn() const { return m_sn; }
    int dpi() const { return m_dpi; }
    int wheelSwitch() const { return m_wheelSwitch; }
    int battery() const { return m_battery; }
    QString model() const { return m_model; }
    QString modelText() const { return m_modelText; }
    QString firmware() const { return m_firmware; }
    int linkModel() const { return m_linkModel; }
    LinkState connectType() const { return m_connectType; }
    int pollInterval() const { return m_pollInterval; }
    bool audioSeen() const { return m_audioSeen; }
    QString lastRecordFile() const { return m_lastRecordFile; }
    const QTimer& replyTimer() const { return m_replyTimer; }
    const QTimer& pollTimer() const { return *m_pollTimer; }
    const QTimer& audioEndTimer() const { return m_audioEndTimer; }

    // Voice recording. The files live in the application folder: "sound.bin"
    // (every audio packet as received), "sound.pcm" (its PCM), the segment
    // folder "wavfileTmp" and the WAV file of the last recording.
    bool wavSegmentMode() const { return m_wavSegmentMode; }
    const WavSegmenter& wavSegments() const { return *m_wavSegments; }
    // Deletes the WAV file of the last recording; done at shutdown.
    void discardLastRecording();
    // The time that names the recording file (tests fix it).
    void setRecordClock(std::function<QDateTime()> clock) { m_recordClock = std::move(clock); }

    // 2 "蓝牙1", 3 "蓝牙2", 4 "接收器", anything else "未知".
    QString linkModelText() const;

    // Device-profile fields, written by the device-profile lookup.
    QString country = QStringLiteral("unknown");
    QString voiceSrc = QStringLiteral("default");
    QString mShort = QStringLiteral("Multi");
    QString mLong = QStringLiteral("Single");
    // Short-press flags, written by the device settings pages.
    int isShort129 = 0;
    int isShort130 = 0;
    int isShort131 = 0;

public slots:
    void getInfo() override;
    void getBattery(int ms);
    void setDPI(int value);
    void setWBL(int value);
    // Every packet from either link: reply frames and audio packets.
    void analysisData(const QByteArray& packet);
    // The reply time-out ran out: the link counts as lost.
    void checkTimeout();

    // Set before each recording that is to be cut into six-second WAV
    // segments; `stopRecord` turns it off again.
    void setWavSegmentMode(bool on);
    // Empties the recording files, opens the first segment in segment mode
    // and tells the mouse to start streaming audio.
    void startRecord() override;
    // Writes and announces the last segment (index -1) and tells the mouse
    // to stop. The end of a recording started in segment mode is always
    // announced, also when its last segment could not be written.
    void stopRecord();
    // Connection management.
    void connect() override;
    void notifyConnecting();
    void closeDevice();
    void shutdownDevice();
    void onDeviceArrived(const QString& name);
    void onDeviceRemoved(const QString& name);
    void onBleConnect();
    void connectbluettoothonoff();

    // Button events: one key event, and the release timer running out.
    void KeyOne129();
    void KeyOne130();
    void KeyOne131();
    void KeyOne132();
    void KeyOne129Over();
    void KeyOne130Over();
    void KeyOne131Over();
    void KeyOne132Over();

signals:
    void onSnChange(const QString& serialNumber);
    void onAudioData(const QByteArray& audio);
    void onConnectState(LinkState state);
    void audioWavFile(const QString& fileName, int num);
    void signalsKeyOne129(int time);
    void signalsKeyOne129Over(int time);
    void signalsKeyOne129ShortOver(int time);
    void signalsKeyOne130(int time);
    void signalsKeyOne130Over(int time);
    void signalsKeyOne130ShortOver(int time);
    void signalsKeyOne131(int time);
    void signalsKeyOne131Over(int time);
    void signalsKeyOne132(int time);
    void signalsKeyOne132Over(int time);
    void signalsKeyOne131ShortOver(int time);

    // One audio packet exactly as the mouse sent it, before decoding.
    void audioPacketReceived(const QByteArray& packet);
    // A reply frame followed audio: the recording is over and its file is due.
    void audioStreamEnded();

private:
    // Connection management.
    void connectAttempt();
    void runPresenceCheck(std::function<void(int)> then);
    void linkStep(int bluetoothPaired);
    void receiverStep();
    void bleConnect();
    void stopBluetoothScans();
    void silent_connection();
    void quietLinkStep(int bluetoothPaired);
    void endChain();
    void setUpBatteryPolling();

    // Button events.
    int buttonIndex(int button) const { return button - 129; }
    int shortFlag(int button) const;
    void keyEvent(int button);
    void keyReleased(int button);
    int signalTarget(int button) const;
    int shortClickTarget(int button) const;
    void emitPress(int button, int count);
    void emitRelease(int button, int count);
    void emitShortClick(int button);

    void startReplyTimer(int ms);
    void restartPollTimer(int ms);

    // The audio side of the parser: every audio packet lands here.
    void handleAudioPacket(const QByteArray& packet);
    // Called by the parser when a reply frame follows audio packets.
    void finishRecording();
    // The recording side of an audio packet: files, segments, PCM signal.
    void recordAudioPacket(const QByteArray& packet);
    QByteArray decodeAudioPacket(const QByteArray& packet) const;
    void writeRecordFile();
    void sendRecordCommand(int type);

    void handleReplyFrame(const QByteArray& frame);
    void handleWheelReply(const QByteArray& frame);
    void handleDpiReply(const QByteArray& frame);
    void handleInfoReply(const QByteArray& frame);
    bool handleModelReply(const QByteArray& frame);
    void handleBatteryReply(const QByteArray& frame);

    QSharedPointer<HidInterface> m_hid;
    QPointer<BleLink> m_ble;

    QString m_sn = QStringLiteral("unknown");
    int m_dpi = 0;
    int m_wheelSwitch = 0;
    int m_battery = 0;
    QString m_model = QStringLiteral("unknown");
    QString m_modelText;
    QString m_firmware = QStringLiteral("unknown");
    int m_linkModel = 0;
    LinkState m_connectType = Disconnected;

    QTimer m_replyTimer;
    QTimer* m_pollTimer;
    int m_pollInterval = kDefaultPollIntervalMs;

    bool m_audioSeen = false;
    QString m_lastRecordFile;
    QTimer m_audioEndTimer;
    bool m_wavSegmentMode = false;
    bool m_segmentedRecording = false; // this recording was started in segment mode
    std::unique_ptr<WavSegmenter> m_wavSegments;
    std::function<QDateTime()> m_recordClock;

    // Connection management and button events.
    Timings m_timings;
    bool m_chainRunning = false;
    bool m_chainAgain = false; // a connect was asked for while a chain ran
    int m_receiverFailures = 0;
    int m_timeouts = 0;        // only logged
    QTimer m_keyTimers[4];     // buttons 129 to 132
    int m_keyCounts[4] = {0, 0, 0, 0};
    bool m_buttonKeysInstalled = false;
};
