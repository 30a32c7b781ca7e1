#pragma once
#include <QByteArray>
#include <QString>

// The command frames the mouse understands, for both links. Receiver reports
// start with the report id 0x00; Bluetooth frames are written as they stand.
namespace MouseCommands {

// Receiver command types: 0 stop recording, 1 start recording,
// 2 device information, 3 battery.
constexpr int kHidCommandCount = 4;
// Bluetooth command types: 0 stop, 1 start, 2 and 3 information, 4 battery.
constexpr int kBleCommandCount = 5;
constexpr int kStopRecording = 0;
constexpr int kStartRecording = 1;

// The report for `type`, empty for an unknown type.
QByteArray hidCommand(int type);
// The name the receiver's command log line uses for `type`.
QString hidCommandName(int type);
QByteArray hidDpi(int dpi);
QByteArray hidWheel(int value);

// Bluetooth frames as the lower-case hex text they are built from.
QString bleCommandHex(int type); // empty for an unknown type
QString bleDpiHex(int dpi);
QString bleWheelHex(int value);
QByteArray bleCommand(int type);
QByteArray bleDpi(int dpi);
QByteArray bleWheel(int value);

// Two-digit hex bytes joined by `separator`, as the log lines show them.
QString hexList(const QByteArray& bytes, QChar separator = QLatin1Char(','));

} // namespace MouseCommands

// While the mouse records over Bluetooth it must not be sent anything but the
// stop command: any other command would cut the recording short. Remembers
// the last accepted command type; the Bluetooth link resets it whenever it is
// taken down, so a lost recording cannot block later commands.
class BleCommandLock {
public:
    // True when `type` may be sent; then it becomes the last accepted type.
    bool accept(int type);
    void reset() { m_lastCmd = -1; }
    int lastCmd() const { return m_lastCmd; }

private:
    int m_lastCmd = -1;
};
