#pragma once
// Plays the last recording's raw PCM ("sound.pcm": 16 kHz, 16-bit signed
// little-endian, mono) on a thread of its own and reports the outcome as a
// text through resultReady: "succeed." or an "Error: (...)" text.
//
// The loop never hangs: it ends when the output reports an error, when the
// output takes nothing for stallLimitMs, or when the thread is asked to stop
// (the destructor does so before it waits).
#include "core/audio/pcmsink.h"

#include <QString>
#include <QThread>

#include <functional>

class PlayPcmAudio : public QThread {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;       // milliseconds, monotonic
    using Sleeper = std::function<void(int ms)>;

    static constexpr int kPollMs = 5;
    static constexpr int kDefaultStallLimitMs = 3000;

    explicit PlayPcmAudio(QObject* parent = nullptr);
    ~PlayPcmAudio() override;

    // Tests: a fake output, clock and sleeper in place of the real ones.
    void setSinkFactory(PcmSinkFactory factory) { m_sinkFactory = std::move(factory); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setSleeper(Sleeper sleeper) { m_sleeper = std::move(sleeper); }
    void setStallLimitMs(int ms) { m_stallLimitMs = ms; }

    static QAudioFormat pcmFormat();

    // Plays the file synchronously on the calling thread.
    QString play_pcm_audio();

signals:
    void resultReady(QString result);

protected:
    void run() override;

private:
    bool waitForRoom(PcmSink& sink, int needed, QString& error);

    PcmSinkFactory m_sinkFactory;
    Clock m_clock;
    Sleeper m_sleeper;
    int m_stallLimitMs = kDefaultStallLimitMs;
};
