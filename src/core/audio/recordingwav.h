#pragma once
// The last recording ("sound.pcm") as the bytes of a WAV file: one channel,
// 16 000 Hz, 16 bits. It goes through "pcm2wav.wav" in the application folder,
// which is read whole and removed again.
#include <QByteArray>

namespace RecordingWav {

// Empty (with a warning) when the conversion or the read fails.
QByteArray read();

}
