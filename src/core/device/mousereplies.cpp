// The reply side of the mouse protocol: every packet from either link comes
// through `analysisData`. Each field is read only when the packet holds it;
// a field the packet is too short for keeps its value.
#include "core/device/mousecommands.h"
#include "core/device/mousedevice.h"
#include "core/device/packetview.h"

#include <QDebug>

namespace {

constexpr quint8 kAudioMarker = 0x9D;
constexpr quint8 kReplyMagic0 = 0xA5;
constexpr quint8 kReplyMagic1 = 0x5A;
constexpr quint8 kReplyMagic3 = 0x54;
// With five bytes present, indexes 0 to 4 exist, so analysisData, handleReplyFrame and
// handleInfoReply can read them without a check of their own.
constexpr int kMinPacket = 5;

// These are compared with byte 2 of an info reply, the length the frame states. They select the
// layout but do not prove that the bytes arrived, so each field is still checked against the real
// size.
constexpr int kLenFull = 0x14;    // serial and link kind
constexpr int kLenSerial = 0x0C;  // serial only
constexpr int kLenVoltage = 0x09; // battery voltage

constexpr int kModelSearchSpan = 64;

QString hexBytes(const QByteArray& bytes)
{
    return MouseCommands::hexList(bytes, QLatin1Char(' '));
}

} // namespace

void MouseDevice::analysisData(const QByteArray& packet)
{
    // Any packet stops the reply timer, even one dropped below as too short or unknown.
    m_replyTimer.stop();
    qDebug() << "length: " << packet.size();
    const PacketView p(packet);
    if (p.size() < kMinPacket)
        return;
    const quint8 first = *p.byte(0);
    const quint8 second = *p.byte(1);
    if (first == kAudioMarker) {
        if (second == 0x01 || second == 0x02)
            handleAudioPacket(packet);
        else
            qDebug() << "packet ignored: unknown audio channel" << second;
        return;
    }
    // Byte 2 is left out of the test because it varies: handleInfoReply reads it as the stated
    // length.
    if (first != kReplyMagic0 || second != kReplyMagic1 || *p.byte(3) != kReplyMagic3) {
        qDebug().noquote() << "packet ignored: neither a reply nor audio:" << hexBytes(p.bytes(0, 5));
        return;
    }
    // The first valid reply after audio closes the recording. This comes before the frame is
    // parsed, so the record file is named with the model and link kind known until now, not with
    // those this reply may bring.
    if (m_audioSeen)
        finishRecording();
    m_audioSeen = false;
    handleReplyFrame(packet);
}

// Byte 4 selects the handler. onInfoData is emitted even for an unknown type or a field that was
// too short; only a model reply without a usable terminator holds it back.
void MouseDevice::handleReplyFrame(const QByteArray& frame)
{
    switch (quint8(frame.at(4))) {
    case 2: handleWheelReply(frame); break;
    case 4: handleDpiReply(frame); break;
    case 6: handleInfoReply(frame); break;
    case 11:
        if (!handleModelReply(frame))
            return;
        break;
    case 15: handleBatteryReply(frame); break;
    default: break;
    }
    emit onInfoData();
}

void MouseDevice::handleWheelReply(const QByteArray& frame)
{
    if (const auto v = PacketView(frame).byte(5)) {
        m_wheelSwitch = *v;
        qDebug() << "滚轮开关：" << m_wheelSwitch;
    } else {
        qDebug() << "wheel reply too short:" << frame.size();
    }
}

void MouseDevice::handleDpiReply(const QByteArray& frame)
{
    // The low byte comes first: 0x20 0x03 at bytes 5 and 6 reads as 800.
    if (const auto v = PacketView(frame).le16(5)) {
        m_dpi = *v;
        qDebug() << "DPI：" << m_dpi;
    } else {
        qDebug() << "DPI reply too short:" << frame.size();
    }
}

void MouseDevice::handleInfoReply(const QByteArray& frame)
{
    const PacketView p(frame);
    const int length = *p.byte(2);
    if (length == kLenFull) {
        if (const auto link = p.byte(18)) {
            // decodeAudioPacket picks the decoder by this value, so it also decides how later
            // audio packets are read.
            m_linkModel = *link;
            qDebug() << "获取的linkModel：" << m_linkModel;
        }
    }
    if (length == kLenFull || length == kLenSerial) {
        if (p.holds(5, 6)) {
            m_sn = QString::fromLatin1(frame.mid(5, 6).toHex());
            qDebug() << "获取的sn：" << m_sn;
            // A name already learned from a model reply is kept; the default fills in for an empty
            // or "unknown" one.
            if (m_model.isEmpty() || m_model == QLatin1String("unknown"))
                m_model = QStringLiteral("QX41");
            m_firmware = QStringLiteral("A1.0");
            emit onSnChange(m_sn);
        } else {
            qDebug() << "info reply too short for the serial:" << frame.size();
        }
    }
    qDebug().noquote() << "获取的电压:" << hexBytes(p.bytes(0, 20));
    if (length == kLenVoltage) {
        const auto voltage = p.le16(5);
        if (!voltage) {
            qDebug() << "voltage reply too short:" << frame.size();
            return;
        }
        qDebug() << "获取的电压: " << *voltage;
        // The clamp keeps the result within 0 to 100: 370 gives 50, 300 gives 0 and 450 gives 100.
        const int clamped = qBound(320, *voltage, 420);
        m_battery = (clamped - 320) * 100 / 100;
        qDebug() << "计算的电量: " << m_battery;
        restartPollTimer(3000);
    }
}

// The name starts at byte 5, followed by two version bytes and the 0xFF terminator. With the
// terminator at 14, the name is the 7 bytes 5 to 11, such as "TBWQX41", and the version is bytes
// 12 and 13.
bool MouseDevice::handleModelReply(const QByteArray& frame)
{
    const int span = qMin(frame.size(), kModelSearchSpan);
    int end = -1;
    for (int i = 0; i < span; ++i) {
        if (quint8(frame.at(i)) == 0xFF) {
            end = i;
            break;
        }
    }
    if (end < 5) {
        qDebug() << "model reply without terminator, dropped";
        return false;
    }
    // A terminator at 5, 6 or 7 leaves no room for a name: m_modelText is cleared, m_model and
    // m_firmware keep their values, and the reply still counts as handled.
    const QByteArray text = end >= 8 ? frame.mid(5, end - 7) : QByteArray();
    m_modelText = QString::fromUtf8(text);
    qDebug() << "HIDDeviceRead::len " << m_modelText;
    if (m_modelText.isEmpty())
        return true;

    if (m_modelText.contains(QLatin1String("LW")))
        m_model = m_modelText.mid(2);
    else if (m_modelText.contains(QLatin1String("TBW")))
        m_model = m_modelText.mid(3);
    else if (m_modelText.contains(QLatin1String("JT")))
        m_model = m_modelText.mid(2);
    // A text with none of the three marks leaves the earlier m_model in place, now in upper case.
    m_model = m_model.toUpper();
    qDebug() << "设备型号：" << m_model;

    // end >= 8 here, so both version bytes lie inside the frame.
    m_firmware = QStringLiteral("%1.%2").arg(quint8(frame.at(end - 2))).arg(quint8(frame.at(end - 1)));
    qDebug() << "固件版本号：" << m_firmware;
    if (m_modelText == QLatin1String("TBWQX41") && m_firmware == QLatin1String("1.0"))
        m_firmware = QStringLiteral("A1.0");
    emit onSnChange(m_sn);
    return true;
}

void MouseDevice::handleBatteryReply(const QByteArray& frame)
{
    const auto percent = PacketView(frame).byte(5);
    if (!percent) {
        qDebug() << "battery reply too short:" << frame.size();
        return;
    }
    m_battery = *percent;
    qDebug() << "获取的电量: " << m_battery;
    // The comparison uses the whole reported text, prefix included, because m_model has lost its
    // prefix.
    restartPollTimer(m_modelText == QLatin1String("JTQX41") ? 190000 : 5000);
}
