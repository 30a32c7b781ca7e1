#pragma once
// The end notice of a meeting's transcription. The meeting page stores a
// meeting once its transcription is over, which it learns from one empty
// result of kind LongAudioEnd that comes after the engine's last text.
// iFlytek's long-audio session sends that itself; for the other engines this
// watch tells the control centre when to send it, once per stop:
//   - Tencent: right after the final reply (kind 3, or 8 when nothing was
//     heard) has been handed on; when the session ends without one (the
//     socket closes, or was not open at the stop), behind what is still
//     queued.
//   - Microsoft, streaming: the stop blocks until the library has ended the
//     run, whose texts are then queued for the GUI thread; the notice is
//     queued behind them.
//   - Microsoft, segments or the whole recording (old systems): right after
//     the transcription's final result; with nothing to transcribe, at once.
// Make it after the connections of everyone who takes the engines' results
// (the control centre, the meeting page), so the final result has reached
// them before the notice does.
#include "business/enginechoice.h"
#include "core/speech/xfyunwebapidomestic.h"

#include <QObject>

class MicrosoftSpeech;
class TencentCloudSpeech;

class MeetingEndWatch : public QObject {
    Q_OBJECT
public:
    MeetingEndWatch(TencentCloudSpeech* tencent, MicrosoftSpeech* microsoft, QObject* parent = nullptr);

    // Before the stop of the meeting recognition `choice` started (the
    // recording's stop may already bring the last segment's transcription).
    void arm(const EngineChoice& choice);
    // After the engine's stop half has run.
    void engineStopped();
    // A notice still awaited is not sent (a new meeting starts).
    void cancel();
    bool isWaiting() const { return m_wait != Wait::Nothing; }

signals:
    void ended();

private:
    enum class Wait { Nothing, TencentFinal, MicrosoftFinish, EngineStop };
    void onTencentResult(XFYunWebApiDomestic::TVASRResultType kind);
    void onMicrosoftResult(XFYunWebApiDomestic::TVASRResultType kind);
    void fire();
    // Behind everything already in the GUI thread's queue.
    void fireQueued();

    TencentCloudSpeech* m_tencent;
    Wait m_wait = Wait::Nothing;
    quint64 m_armed = 0; // serial of the latest arm: a queued notice of an earlier one is void
};
