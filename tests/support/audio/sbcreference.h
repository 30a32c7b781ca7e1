#pragma once
// A whole SBC stream decoded by Debian's libsbc (the reference) and by the
// project's decoder, each with one state for the whole stream.
#include "audiofixtures.h"

namespace audiotest {

struct Decoded {
    Pcm pcm;                  // channels interleaved
    QVector<int> frameStarts; // index in pcm where each frame's samples begin
    int channels = 0;
    QString error;            // empty when the whole stream decoded
};

Decoded libsbcDecode(const QByteArray& stream, bool msbc);
Decoded zymDecode(const QByteArray& stream);

// mSBC frames (57 bytes each) of 16 kHz mono PCM, by libsbc's encoder; the
// PCM is cut to whole frames of 120 samples.
QByteArray libsbcEncodeMsbc(const Pcm& pcm);

} // namespace audiotest
