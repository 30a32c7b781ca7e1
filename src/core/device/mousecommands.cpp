/*
 * Builds the command frames for both links and decides which Bluetooth commands may go out during
 * a recording. Receiver reports are put together as bytes; Bluetooth frames are first written as
 * hex text, which the byte versions then convert, so text and bytes cannot differ. The functions
 * keep no state; only `BleCommandLock` remembers something between calls.
 */
#include "core/device/mousecommands.h"

#include <QDebug>
#include <QStringList>

namespace MouseCommands {

namespace {

QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    for (quint8 v : values)
        out.append(char(v));
    return out;
}

quint8 lowByte(int v) { return quint8(v & 0xFF); }
quint8 highByte(int v) { return quint8((v >> 8) & 0xFF); }

} // namespace

QByteArray hidCommand(int type)
{
    switch (type) {
    case 0: return bytes({0x00, 0xA5, 0x5A, 0x07, 0x52, 0x03, 0x00, 0xFF});
    case 1: return bytes({0x00, 0xA5, 0x5A, 0x07, 0x52, 0x03, 0x01, 0xFF});
    case 2: return bytes({0x00, 0xA5, 0x5A, 0x06, 0x52, 0x01, 0xFF, 0x00});
    case 3: return bytes({0x00, 0x9D, 0xA5, 0x5A, 0x05, 0x0A, 0x00, 0xFF});
    default: return {};
    }
}

QString hidCommandName(int type)
{
    switch (type) {
    case 0: return QStringLiteral("datacmd_info");
    case 1: return QStringLiteral("setDatacmdPlay");
    case 2: return QStringLiteral("setDatacmdInfo");
    case 3: return QStringLiteral("setDatacmdBattery");
    default: return {};
    }
}

// The value goes low byte first: 1600 is 0x0640 and is sent as 0x40, 0x06. Bits above the lowest
// 16 are dropped.
QByteArray hidDpi(int dpi)
{
    return bytes({0x00, 0xA5, 0x5A, 0x08, 0x52, 0x04, lowByte(dpi), highByte(dpi), 0xFF});
}

QByteArray hidWheel(int value)
{
    return bytes({0x00, 0xA5, 0x5A, 0x07, 0x52, 0x02, lowByte(value), 0x00, 0x00, 0x00, 0xFF, 0x00});
}

// Numbered differently from `hidCommand`: the battery is type 4 here and type 3 there, so a type
// must not be carried over from one link to the other.
QString bleCommandHex(int type)
{
    switch (type) {
    case 0: return QStringLiteral("9da55a070300ff");
    case 1: return QStringLiteral("9da55a070301ff");
    case 2:
    case 3: return QStringLiteral("9da55a0601ff");
    case 4: return QStringLiteral("9da55a050aff");
    default: return {};
    }
}

// Padding to two digits keeps the frame length fixed: 1600 gives "40" and "06", so the whole text
// is "9da55a08044006ff".
QString bleDpiHex(int dpi)
{
    return (QStringLiteral("9da55a08") + QStringLiteral("04%1%2")
                .arg(lowByte(dpi), 2, 16, QLatin1Char('0'))
                .arg(highByte(dpi), 2, 16, QLatin1Char('0'))
            + QStringLiteral("ff"))
        .toLower();
}

// Only 1 selects the first frame; any other value, 2 or -1 included, gives the same frame as 0.
QString bleWheelHex(int value)
{
    return value == 1 ? QStringLiteral("9da55a070201000000ff") : QStringLiteral("9da55a070200000000ff");
}

QByteArray bleCommand(int type) { return QByteArray::fromHex(bleCommandHex(type).toLatin1()); }
QByteArray bleDpi(int dpi) { return QByteArray::fromHex(bleDpiHex(dpi).toLatin1()); }
QByteArray bleWheel(int value) { return QByteArray::fromHex(bleWheelHex(value).toLatin1()); }

QString hexList(const QByteArray& data, QChar separator)
{
    QStringList parts;
    parts.reserve(data.size());
    // Without the cast to `quint8`, a byte such as 0xA5 could be taken as negative and print as
    // more than two digits.
    for (char c : data)
        parts << QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0'));
    return parts.join(separator);
}

} // namespace MouseCommands

// A refused type is not remembered, so the lock holds until a stop or `reset()`. The sequence 1,
// 4, 1, 0, 4 gives true, false, false, true, true: even a second start is refused.
bool BleCommandLock::accept(int type)
{
    if (m_lastCmd == MouseCommands::kStartRecording && type != MouseCommands::kStopRecording) {
        qDebug() << "BLEInterface::bluetoothc_sendcmd 正在执行录音 不执行其他操作";
        return false;
    }
    m_lastCmd = type;
    return true;
}
