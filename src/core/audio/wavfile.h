#pragma once
// WAV files: the canonical 44-byte RIFF/WAVE header for uncompressed PCM, all
// numbers least significant byte first.
#include <string>

constexpr int kWavHeaderSize = 44;

// The 44 header bytes for a data part of `dataLength` bytes (a negative
// length counts as 0).
std::string makeWavHeader(int dataLength, int channels, int sampleRate, int bits);

// Writes `wavPath` as the header followed by the whole content of `pcmPath`.
// True only when every byte reached the file. Opening `wavPath` creates or
// truncates it at once, so on failure it may exist and be empty or partial.
// A PCM file too large for the header's 32-bit lengths is refused.
bool pcm2wav(std::string pcmPath, std::string wavPath, int channels, int sampleRate, int bits);
