#pragma once
// Where PlayPcmAudio pushes its PCM: the default sound output, or a fake in
// tests (no sound card needed).
#include <QAudioFormat>
#include <QtGlobal>

#include <functional>
#include <memory>

class PcmSink {
public:
    virtual ~PcmSink() = default;
    virtual bool supports(const QAudioFormat& format) const = 0;
    // Starts in push mode; false when the output cannot be started.
    virtual bool start(const QAudioFormat& format) = 0;
    virtual int periodSize() const = 0;
    virtual int bufferSize() const = 0;
    virtual int bytesFree() const = 0;
    // Bytes taken, or -1.
    virtual qint64 write(const char* data, qint64 length) = 0;
    // The output reports an error (device lost, fatal back-end error).
    virtual bool failed() const = 0;
    virtual void stop() = 0;
};

using PcmSinkFactory = std::function<std::unique_ptr<PcmSink>()>;

// The default output device through Qt Multimedia.
std::unique_ptr<PcmSink> makeDefaultPcmSink();
