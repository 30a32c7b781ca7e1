#pragma once
// The key-set text as the vendor's server sends it: hexadecimal text of the
// scrambled key-set JSON followed by a one-byte checksum (the sum of all
// other bytes, modulo 256). Scrambling is an exclusive or of every byte with
// one key byte shared by server and program (deploy.ini "keySetScrambleByte").
// Nothing here logs the text or any part of it.
#include <QByteArray>

namespace KeySetCodec {

// The scrambling byte: deploy.ini "keySetScrambleByte" (decimal or 0x-hex),
// else the built-in default.
quint8 scrambleByte();
constexpr quint8 kDefaultScrambleByte = 0x5a;

// The key-set JSON, or empty when the text is not hexadecimal (odd length,
// a non-hex character), holds fewer than two bytes, or its checksum does not
// match. A rejection is logged with its reason only.
QByteArray decode(const QByteArray& hexText, quint8 scramble);
QByteArray decode(const QByteArray& hexText);

// The inverse, for the stand-in server: scramble, append the checksum, hex.
QByteArray encode(const QByteArray& json, quint8 scramble);

} // namespace KeySetCodec
