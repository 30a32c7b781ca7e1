#include "core/audio/playpcmaudio.h"

#include "platform/crashhandler.h"
#include "utils/apppaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

namespace {
const QString kSucceed = QStringLiteral("succeed.");
const QString kOpenFailed = QStringLiteral("Error: (文件打开失败!   )");
const QString kUnsupported = QStringLiteral("Error: (输出设备不支持该格式，不能播放音频。)");
const QString kStartFailed = QStringLiteral("Error: (音频输出无法启动)");
const QString kOutputError = QStringLiteral("Error: (音频输出出错)");
const QString kStalled = QStringLiteral("Error: (音频输出无响应)");
const QString kInterrupted = QStringLiteral("Error: (播放已停止)");
} // namespace

PlayPcmAudio::PlayPcmAudio(QObject* parent)
    : QThread(parent)
    , m_sinkFactory(makeDefaultPcmSink)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    m_clock = [timer] { return timer->elapsed(); };
    m_sleeper = [](int ms) {
        // Back-ends that drive their state by timers on this thread need its
        // events served while the loop waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(ulong(ms));
    };
}

PlayPcmAudio::~PlayPcmAudio()
{
    requestInterruption();
    wait();
}

QAudioFormat PlayPcmAudio::pcmFormat()
{
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

void PlayPcmAudio::run()
{
    CrashReports::protectCurrentThread();
    emit resultReady(play_pcm_audio());
}

// Waits until the sink can take `needed` bytes. False with `error` set when
// the output fails, stops taking data for the stall limit, or the thread is
// asked to stop.
bool PlayPcmAudio::waitForRoom(PcmSink& sink, int needed, QString& error)
{
    qint64 lastChange = m_clock();
    int lastFree = sink.bytesFree();
    for (;;) {
        if (isInterruptionRequested()) {
            error = kInterrupted;
            return false;
        }
        if (sink.failed()) {
            error = kOutputError;
            return false;
        }
        const int free = sink.bytesFree();
        if (free >= needed)
            return true;
        if (free != lastFree) {
            lastFree = free;
            lastChange = m_clock();
        } else if (m_clock() - lastChange >= m_stallLimitMs) {
            error = kStalled;
            return false;
        }
        m_sleeper(kPollMs);
    }
}

QString PlayPcmAudio::play_pcm_audio()
{
    QFile file(AppPaths::soundPcm());
    if (!file.open(QIODevice::ReadOnly))
        return kOpenFailed;

    const QAudioFormat format = pcmFormat();
    std::unique_ptr<PcmSink> sink = m_sinkFactory ? m_sinkFactory() : nullptr;
    if (!sink || !sink->supports(format)) {
        qWarning() << "[. 输出设备不支持该格式，不能播放音频 .]";
        return kUnsupported;
    }
    const QByteArray data = file.readAll();
    file.close();
    if (!sink->start(format))
        return kStartFailed;

    int period = sink->periodSize();
    if (period <= 0)
        period = 1024;
    const int room = std::min(period, std::max(sink->bufferSize(), 1));
    QString error;
    qint64 pos = 0;
    qint64 lastProgress = m_clock();
    while (pos < data.size()) {
        if (!waitForRoom(*sink, room, error)) {
            sink->stop();
            qWarning() << "pcm playback ended early" << error << pos << data.size();
            return error;
        }
        const int piece = int(std::min<qint64>(period, data.size() - pos));
        const qint64 taken = sink->write(data.constData() + pos, piece);
        if (taken < 0) {
            sink->stop();
            qWarning() << "pcm playback write failed" << pos << data.size();
            return kOutputError;
        }
        if (taken > 0) {
            pos += taken;
            lastProgress = m_clock();
        } else if (m_clock() - lastProgress >= m_stallLimitMs) {
            sink->stop();
            qWarning() << "pcm playback: the output takes no data" << pos << data.size();
            return kStalled;
        } else {
            m_sleeper(kPollMs);
        }
    }
    // Let the output play what it holds before it goes: stopping at once
    // would cut the end of the recording. Everything has been handed over by
    // now, so an output that stops reporting progress ends the wait quietly.
    if (!data.isEmpty() && !waitForRoom(*sink, sink->bufferSize(), error) && error != kStalled) {
        sink->stop();
        qWarning() << "pcm playback did not drain" << error;
        return error;
    }
    sink->stop();
    return kSucceed;
}
