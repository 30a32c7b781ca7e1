/*
 * Converts between hexadecimal text and plain bytes. Decoding checks everything before it
 * unscrambles: digits, length, checksum, then the exclusive or; encoding runs the same steps
 * backwards. The checksum covers the scrambled bytes, so a match says nothing about whether the
 * right scramble byte was used.
 */
#include "core/config/keysetcodec.h"

#include "core/setting/deploysettings.h"

#include <QDebug>

#include <cctype>
#include <utility>

namespace KeySetCodec {

quint8 scrambleByte()
{
    const QString text = DeploySettings::value(QStringLiteral("keySetScrambleByte")).trimmed();
    if (text.isEmpty())
        return kDefaultScrambleByte;
    bool ok = false;
    // Base 0 also takes a leading 0 as octal: "010" gives 8, and "090" fails and falls back to the
    // default.
    const uint value = text.toUInt(&ok, 0);  // base 0: "90" or "0x5a"
    if (!ok || value > 0xff) {
        qWarning() << "deploy.ini keySetScrambleByte is not a byte value; using the default";
        return kDefaultScrambleByte;
    }
    return quint8(value);
}

QByteArray decode(const QByteArray& hexText)
{
    return decode(hexText, scrambleByte());
}

QByteArray decode(const QByteArray& hexText, quint8 scramble)
{
    if (hexText.size() % 2 != 0) {
        qWarning() << "key-set text rejected: odd number of hex digits";
        return {};
    }
    // QByteArray::fromHex skips characters that are not hex digits, so they have to be refused
    // before the conversion.
    for (char c : hexText) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            qWarning() << "key-set text rejected: not hexadecimal";
            return {};
        }
    }
    QByteArray bytes = QByteArray::fromHex(hexText);
    if (bytes.size() < 2) {
        qWarning() << "key-set text rejected: too short";
        return {};
    }
    const quint8 checksum = quint8(bytes.back());
    bytes.chop(1);
    quint8 sum = 0;
    for (char c : std::as_const(bytes))
        sum = quint8(sum + quint8(c));
    if (sum != checksum) {
        qWarning() << "key-set text rejected: checksum mismatch";
        return {};
    }
    for (char& c : bytes)
        c = char(quint8(c) ^ scramble);
    return bytes;
}

QByteArray encode(const QByteArray& json, quint8 scramble)
{
    QByteArray bytes = json;
    quint8 sum = 0;
    // With scramble 0x5a the bytes 01 02 become 5b 58, their sum is b3, and the result is
    // "5b58b3".
    for (char& c : bytes) {
        c = char(quint8(c) ^ scramble);
        sum = quint8(sum + quint8(c));
    }
    bytes.append(char(sum));
    return bytes.toHex();
}

} // namespace KeySetCodec
