/*
 * Turns the end of one engine's transcription into a single ended() signal. arm() picks from the
 * engine choice which event to wait for; then a result signal, a closing socket or engineStopped()
 * brings it about. Results fire at once, while the other two go through fireQueued(), so that
 * texts already queued are delivered first. m_wait holds the awaited event and m_armed tells one
 * arm from the next. Call arm() before the stop and engineStopped() after it.
 */
#include "business/meetingendwatch.h"

#include "core/speech/microsoftspeech.h"
#include "core/speech/tencentcloudspeech.h"

#include <QDebug>
#include <QWebSocket>

using Kind = XFYunWebApiDomestic::TVASRResultType;

MeetingEndWatch::MeetingEndWatch(TencentCloudSpeech* tencent, MicrosoftSpeech* microsoft, QObject* parent)
    : QObject(parent)
    , m_tencent(tencent)
{
    if (tencent) {
        connect(tencent, &TencentCloudSpeech::asrResult, this,
                [this](bool, const QString&, Kind kind) { onTencentResult(kind); });
        if (QWebSocket* socket = tencent->webSocket())
            connect(socket, &QWebSocket::disconnected, this, [this] {
                // After a final reply m_wait is already Nothing, so the close that follows it
                // sends no second notice.
                if (m_wait == Wait::TencentFinal)
                    fireQueued();
            });
    }
    if (microsoft)
        connect(microsoft, &MicrosoftSpeech::asrResult, this,
                [this](bool, const QString&, Kind kind) { onMicrosoftResult(kind); });
}

void MeetingEndWatch::arm(const EngineChoice& choice)
{
    ++m_armed;
    switch (choice.engine) {
    case EngineChoice::Engine::Dictation:
        m_wait = Wait::Nothing; // the long-audio session sends its own
        break;
    case EngineChoice::Engine::Tencent:
        m_wait = Wait::TencentFinal;
        break;
    case EngineChoice::Engine::Microsoft:
        m_wait = choice.microsoftRun == EngineChoice::MicrosoftRun::Segments
                || choice.microsoftRun == EngineChoice::MicrosoftRun::WholeRecording
            ? Wait::MicrosoftFinish
            : Wait::EngineStop;
        break;
    case EngineChoice::Engine::None:
        m_wait = Wait::EngineStop;
        break;
    }
    qDebug() << "meeting end watch:" << EngineChoice::engineName(choice.engine)
             << EngineChoice::runName(choice.microsoftRun) << "waits" << int(m_wait);
}

void MeetingEndWatch::engineStopped()
{
    if (m_wait == Wait::EngineStop) {
        fireQueued();
    } else if (m_wait == Wait::TencentFinal) {
        // A session that is not open at the stop sends no final reply.
        QWebSocket* socket = m_tencent ? m_tencent->webSocket() : nullptr;
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            qInfo() << "meeting end watch: the Tencent session is not open at the stop";
            fireQueued();
        }
    }
}

void MeetingEndWatch::cancel()
{
    if (m_wait != Wait::Nothing)
        qInfo() << "meeting end watch: a new meeting starts; the last one's end notice is not sent";
    ++m_armed;
    m_wait = Wait::Nothing;
}

void MeetingEndWatch::onTencentResult(Kind kind)
{
    if (m_wait == Wait::TencentFinal && (kind == XFYunWebApiDomestic::Finish || kind == XFYunWebApiDomestic::ShowTextEmpty))
        fire();
}

void MeetingEndWatch::onMicrosoftResult(Kind kind)
{
    // Streaming brings a Finish with every phrase; it waits as EngineStop, so those never end the
    // meeting here.
    if (m_wait == Wait::MicrosoftFinish && kind == XFYunWebApiDomestic::Finish)
        fire();
}

void MeetingEndWatch::fire()
{
    // Cleared before the signal, so a slot that calls arm() again keeps its new wait.
    m_wait = Wait::Nothing;
    emit ended();
}

void MeetingEndWatch::fireQueued()
{
    // If arm 5 queues a call and cancel() then raises the serial to 6, the call finds 5 against 6
    // and does nothing. Two calls queued under one arm fire once, since the first leaves m_wait at
    // Nothing.
    const quint64 armed = m_armed;
    QMetaObject::invokeMethod(this, [this, armed] {
        if (armed == m_armed && m_wait != Wait::Nothing)
            fire();
    }, Qt::QueuedConnection);
}
