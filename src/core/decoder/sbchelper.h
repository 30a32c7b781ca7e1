#pragma once
// The mouse's voice audio: audio units of 61 bytes, one per receiver packet
// and up to four per Bluetooth packet, each holding one mSBC frame. SbcHelper
// keeps the one decoder state of the running stream and turns the units of a
// packet into 16 kHz 16-bit little-endian PCM (240 bytes per mSBC unit).
//
// Unit layout: byte 0 the audio marker 0x9D; byte 1 0x01 (receiver) or 0x01 /
// 0x02 (Bluetooth); byte 2 with 8 in its low four bits; bytes 3..60 the frame
// (57 bytes of mSBC and one padding byte).
#include "core/decoder/sbcdecoder.h"

#include <QByteArray>
#include <QString>

#include <memory>

class SbcHelper {
public:
    static constexpr int kUnitSize = 61;
    static constexpr int kUnitFrameOffset = 3;
    static constexpr int kUnitFrameBytes = 58;
    static constexpr int kMaxUnitsPerPacket = 4;
    // What one unit can yield at most (a plain SBC frame may hold more than
    // the 240 bytes of an mSBC frame), and so what `out` must hold.
    static constexpr int kMaxUnitPcmBytes = sbc::kMaxFramePcmBytes;
    static constexpr int kMaxPacketPcmBytes = kMaxUnitPcmBytes * kMaxUnitsPerPacket;
    // Records of the raw packet file that the test path reads.
    static constexpr int kSoundBinRecord = 64;

    // The one shared decoder, made on first use and kept until the process
    // ends; used from the GUI thread only.
    static std::shared_ptr<SbcHelper> getInstance();

    SbcHelper() = default;

    // The single unit of a receiver packet: byte 1 must be 0x01. Returns the
    // PCM bytes written to `out` (0 when the packet is shorter than a unit,
    // is no receiver unit, fails to decode or does not fit `outCapacity`).
    unsigned short decodeHiddata(const char* packet, int length, char* out, int outCapacity);
    // The units of a Bluetooth packet (at most four, each wholly inside
    // `length`), decoded back to back into `out`. The first unit with a wrong
    // header ends the walk; a unit that fails to decode drops the whole
    // packet (0).
    unsigned short decodeBleData(const char* packet, int length, char* out, int outCapacity);

    QByteArray decodeHidPacket(const QByteArray& packet);
    QByteArray decodeBlePacket(const QByteArray& packet);

    // Test path: decodes the receiver packets stored in "sound.bin" with a
    // decoder state of its own into "soundbin.wav" (raw PCM, no header), both
    // in the application folder. False when a file cannot be used or a stored
    // unit fails to decode.
    static bool decodesbc();

    // One frame straight to the decoder: bytes consumed or an sbc::kError*.
    int decodeFrame(const char* frame, int length);
    const sbc::SbcDecoder& decoder() const { return m_decoder; }

    static bool isUnitHeader(const char* unit, bool bluetooth);

private:
    // Decodes the frame of the unit at `unit` (kUnitSize bytes readable) into
    // `out`; returns the PCM bytes or -1.
    int decodeUnit(const char* unit, char* out, int outCapacity);

    sbc::SbcDecoder m_decoder;
};
