/*
 * Feeds raw PCM to Qt's default audio output in push mode. start() creates the QAudioOutput and
 * keeps the device it hands back. The caller then alternates bytesFree() and write() until its
 * data is gone, watches failed(), and ends with stop(). While no output exists, before start() or
 * after stop(), the size queries answer 0, write() answers -1 and failed() is true.
 */
#include "core/audio/pcmsink.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QDebug>
#include <QIODevice>

namespace {

class QtPcmSink final : public PcmSink {
public:
    QtPcmSink() : m_device(QAudioDeviceInfo::defaultOutputDevice()) {}
    ~QtPcmSink() override { stop(); }

    bool supports(const QAudioFormat& format) const override
    {
        return !m_device.isNull() && m_device.isFormatSupported(format);
    }

    bool start(const QAudioFormat& format) override
    {
        // Made on the playing thread and owned here: a parent on another
        // thread is not allowed, and the output must go when playback ends.
        m_output = std::make_unique<QAudioOutput>(m_device, format);
        m_push = m_output->start();
        // After a failure here the output object stays in place until stop(), the destructor or
        // another start() replaces it.
        if (!m_push || m_output->error() != QAudio::NoError) {
            qWarning() << "audio output did not start" << m_output->error();
            return false;
        }
        return true;
    }

    int periodSize() const override { return m_output ? m_output->periodSize() : 0; }
    int bufferSize() const override { return m_output ? m_output->bufferSize() : 0; }
    int bytesFree() const override { return m_output ? m_output->bytesFree() : 0; }

    qint64 write(const char* data, qint64 length) override
    {
        return m_push ? m_push->write(data, length) : -1;
    }

    bool failed() const override
    {
        // An underrun only means the output ran dry between two writes, and the next write carries
        // on, so it does not count as failure. A stopped state does, since nothing would take
        // further data.
        return !m_output || m_output->state() == QAudio::StoppedState
            || (m_output->error() != QAudio::NoError && m_output->error() != QAudio::UnderrunError);
    }

    void stop() override
    {
        if (m_output)
            m_output->stop(); // also closes the push device it owns
        // The push device belongs to the output, so this pointer is cleared before reset()
        // destroys both. A later write() then returns -1 and does not touch freed memory.
        m_push = nullptr;
        m_output.reset();
    }

private:
    QAudioDeviceInfo m_device;
    std::unique_ptr<QAudioOutput> m_output;
    QIODevice* m_push = nullptr;
};

} // namespace

std::unique_ptr<PcmSink> makeDefaultPcmSink()
{
    return std::make_unique<QtPcmSink>();
}
