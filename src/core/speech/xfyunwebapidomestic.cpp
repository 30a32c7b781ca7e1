/*
 * Streams PCM to the dictation service over a websocket and passes the recognised text on through
 * mAudioResultBlock. beginAsr opens a signed connection; audio arrives in sendPcmToXunfei, is
 * gathered into frames in audioQueue and leaves at the timer's pace. endAsr sets a flag that makes
 * the last frame go out once the queue is empty. Replies run through folder, which builds up the
 * text. When the service ends early or a long recording reaches its frame limit, requestWebSocket
 * opens a further connection while the queue keeps collecting audio.
 */
#include "core/speech/xfyunwebapidomestic.h"

#include "core/setting/deploysettings.h"
#include "core/speech/iflytekrequest.h"
#include "core/speech/iflytekresults.h"
#include "core/speech/sharedaudio.h"

#include <QDebug>
#include <QMetaType>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <deque>

using Kind = XFYunWebApiDomestic::TVASRResultType;

QString XFYunWebApiDomestic::resultTypeLogName(int kind)
{
    switch (kind) {
    case None: return QStringLiteral("None");
    case Continue: return QStringLiteral("Continue");
    case Confirm: return QStringLiteral("Confirm");
    case Finish: return QStringLiteral("Finish");
    case Complete: return QStringLiteral("Complete");
    case Cancel: return QStringLiteral("Cancel");
    case ShowText: return QStringLiteral("ShowText");
    case ShowTextMicrosoft: return QStringLiteral("ShowTextMicrosoft");
    case ShowTextEmpty: return QStringLiteral("ShowTextEmpty");
    case Error: return QStringLiteral("Error");
    default: return QStringLiteral("Unknown");
    }
}

void XFYunWebApiDomestic::registerResultType()
{
    qRegisterMetaType<XFYunWebApiDomestic::TVASRResultType>("XFYunWebApiDomestic::TVASRResultType");
}

// Holds the session's state and does its work. socket, status and frameCount belong to the current
// connection; audioQueue and pcmBuffer outlive it, so audio spoken between two connections is
// kept.
struct XFYunWebApiDomestic::Private {
    explicit Private(XFYunWebApiDomestic* owner) : q(owner) {}

    // How a new connection relates to the session.
    enum class Connect {
        NewSession,  // beginAsr: queue, buffer and texts start empty
        Reauthorise, // the service ended its part while the key is held
        Chain,       // long audio: the next connection of the meeting
    };

    void requestWebSocket(Connect how);
    void retireSocket();
    bool isConnected() const { return socket && socket->state() == QAbstractSocket::ConnectedState; }

    void onConnected(QWebSocket* from);
    void onDisconnected(QWebSocket* from);
    void onTextMessage(QWebSocket* from, const QString& message);
    void onError(QWebSocket* from, QAbstractSocket::SocketError error);

    void sendAudioMgs();
    void sendFrameWithData(const QByteArray& audio);
    void sendFirstFrame(const QByteArray& audio);
    void sendLastFrame();
    void hookAudio();
    void unhookAudio();
    void emitAll(const QList<IFlytek::Emission>& emissions);
    // The first argument is true for errors as well, so the kind is what tells a failure.
    void emitResult(Kind kind, const QString& text) { emit q->mAudioResultBlock(true, text, kind); }
    void stopPacing();
    bool paceDue() const;

    XFYunWebApiDomestic* q;
    QPointer<QWebSocket> socket;  // the current connection only
    bool socketOpened = false;    // the current connection reached "connected"
    bool errorReported = false;   // the current connection's error went out
    QString language;
    ResultCallback callback;      // kept for the session; results go out by signal
    int status = IFlytek::FirstFrame;
    bool end = false;
    QString appId, apiSecret, apiKey;
    QString cnAppId, cnApiSecret, cnApiKey;
    QString intAppId, intApiSecret, intApiKey;
    QString country = QStringLiteral("cn");
    IFlytek::ResultFolder folder;
    bool reconnect = false;
    int ptt = 1;
    QPointer<QObject> audioSource;
    bool audioSourceChosen = false; // false: the shared mouse at the first session
    bool audioHooked = false;
    std::deque<QByteArray> audioQueue;
    int frameCount = 0;
    bool longAudio = false;
    QTimer* sendTimer = nullptr;
    QByteArray pcmBuffer;
    qint64 lastSendMs = -1;       // -1: no frame sent from the queue yet
    SpeechClock clock = SpeechClock::system();
    int frameInterval = kDefaultFrameIntervalMs;
    int frameLimit = kDefaultLongAudioFrameLimit;
};

XFYunWebApiDomestic::XFYunWebApiDomestic(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    d->sendTimer = new QTimer(this);
    d->sendTimer->setInterval(d->frameInterval);
    connect(d->sendTimer, &QTimer::timeout, this, [this] { d->sendAudioMgs(); });
    d->cnAppId = DeploySettings::value(QStringLiteral("xfyunIatAppId"));
    d->cnApiKey = DeploySettings::value(QStringLiteral("xfyunIatApiKey"));
    d->cnApiSecret = DeploySettings::value(QStringLiteral("xfyunIatApiSecret"));
    d->intAppId = DeploySettings::value(QStringLiteral("xfyunIntIatAppId"));
    d->intApiKey = DeploySettings::value(QStringLiteral("xfyunIntIatApiKey"));
    d->intApiSecret = DeploySettings::value(QStringLiteral("xfyunIntIatApiSecret"));
    d->appId = d->cnAppId;
    d->apiKey = d->cnApiKey;
    d->apiSecret = d->cnApiSecret;
}

XFYunWebApiDomestic::~XFYunWebApiDomestic()
{
    // The socket's handlers use d, so they are cut off before d is destroyed.
    d->retireSocket();
}

void XFYunWebApiDomestic::setAudioSource(QObject* source)
{
    // A source swapped in during a session takes over at once, so the hook is moved; otherwise the
    // source is just stored until requestWebSocket hooks it.
    const bool wasHooked = d->audioHooked;
    d->unhookAudio();
    d->audioSource = source;
    d->audioSourceChosen = true;
    if (wasHooked)
        d->hookAudio();
}

// Starts over even if a session is running: both flags are cleared and the old socket is retired,
// so none of its late replies reach the new session.
void XFYunWebApiDomestic::beginAsr(const QString& language, ResultCallback callback, bool longAudio)
{
    d->end = false;
    d->reconnect = false;
    d->language = language;
    d->callback = std::move(callback);
    d->longAudio = longAudio;
    qDebug() << "ws: " << (d->socket ? d->socket->state() : QAbstractSocket::UnconnectedState);
    d->retireSocket();
    d->requestWebSocket(Private::Connect::NewSession);
}

void XFYunWebApiDomestic::endAsr(bool)
{
    qDebug() << d->status << " end: true";
    // The rest of the stopping is done elsewhere: sendAudioMgs sends the last frame once the queue
    // is empty, and onConnected deals with an end that came before the link was up.
    d->end = true;
    // Connected but not one frame out (fewer than 960 bytes arrived): there is
    // no frame to end, so the service would wait for audio that never comes.
    if (d->isConnected() && d->status == IFlytek::FirstFrame && d->audioQueue.empty()) {
        qDebug() << "ended before any frame was sent";
        if (d->longAudio)
            d->emitResult(Kind::LongAudioEnd, QString());
        d->socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
}

void XFYunWebApiDomestic::resetFlags()
{
    d->end = false;
    d->reconnect = false;
}

static void storeIfChanged(QString& field, const QString& value)
{
    if (field != value)
        field = value;
}

// The setters fill one of two credential sets. A running connection uses the copy made in
// requestWebSocket, so a change counts from the next connection on.
void XFYunWebApiDomestic::setAppId(const QString& value) { storeIfChanged(d->cnAppId, value); }
void XFYunWebApiDomestic::setAppKey(const QString& value) { storeIfChanged(d->cnApiKey, value); }
void XFYunWebApiDomestic::setAppSecret(const QString& value) { storeIfChanged(d->cnApiSecret, value); }
void XFYunWebApiDomestic::setIntAppId(const QString& value)
{
    // The value is a credential: only the fact of a change is logged.
    qDebug() << "international dictation app id set; empty:" << value.isEmpty();
    storeIfChanged(d->intAppId, value);
}
void XFYunWebApiDomestic::setIntAppKey(const QString& value) { storeIfChanged(d->intApiKey, value); }
void XFYunWebApiDomestic::setIntAppSecret(const QString& value) { storeIfChanged(d->intApiSecret, value); }
void XFYunWebApiDomestic::setCountry(const QString& country) { storeIfChanged(d->country, country); }
void XFYunWebApiDomestic::setPtt(int ptt) { d->ptt = ptt; }

void XFYunWebApiDomestic::setClock(const SpeechClock& clock) { d->clock = clock; }
void XFYunWebApiDomestic::setFrameInterval(int ms)
{
    d->frameInterval = qMax(1, ms);
    d->sendTimer->setInterval(d->frameInterval);
}
void XFYunWebApiDomestic::setLongAudioFrameLimit(int frames) { d->frameLimit = qMax(1, frames); }

int XFYunWebApiDomestic::frameStatus() const { return d->status; }
bool XFYunWebApiDomestic::isEnded() const { return d->end; }
bool XFYunWebApiDomestic::isLongAudio() const { return d->longAudio; }
int XFYunWebApiDomestic::queuedFrames() const { return int(d->audioQueue.size()); }
bool XFYunWebApiDomestic::isConnected() const { return d->isConnected(); }

// Gathers PCM until a frame is full, then queues the whole buffer without splitting it: if
// kFrameBytes is 960, three reports of 400 bytes make one frame of 1200.
void XFYunWebApiDomestic::sendPcmToXunfei(const QByteArray& pcm)
{
    qDebug() << "pcm buffer size: " << d->pcmBuffer.size();
    if (d->pcmBuffer.size() < kFrameBytes)
        d->pcmBuffer.append(pcm);
    if (d->pcmBuffer.size() >= kFrameBytes) {
        d->audioQueue.push_back(d->pcmBuffer);
        d->pcmBuffer.clear();
        // The timer may run late, so a new frame also triggers a send when the interval has
        // passed. Before the first frame paceDue says no, which leaves that frame to the block
        // below.
        if (d->paceDue())
            d->sendAudioMgs();
    }
    // The first frame of a connection goes out as soon as there is one; this
    // also starts a long-audio connection that opened with nothing queued.
    if (!d->audioQueue.empty() && !d->sendTimer->isActive() && d->isConnected()
        && d->status != IFlytek::LastFrame) {
        // The frame must go out while status is still FirstFrame, because sendFrameWithData picks
        // the format by it. LastFrame is excluded above since a finished connection takes no more
        // audio.
        const QByteArray front = d->audioQueue.front();
        d->audioQueue.pop_front();
        d->sendFrameWithData(front);
        d->sendTimer->start();
        d->lastSendMs = d->clock.monotonicMs();
        d->status = IFlytek::MiddleFrame;
    }
}

// ---------------------------------------------------------------- Private

void XFYunWebApiDomestic::Private::requestWebSocket(Connect how)
{
    // Resets what belongs to one connection and opens a new socket. What survives depends on how:
    // a new session drops queue, buffer and texts; a re-authorisation keeps the audio but clears
    // the texts; a chained link keeps the audio and lets folder carry on.
    QString host;
    if (country == QLatin1String("cn")) {
        appId = cnAppId;
        apiKey = cnApiKey;
        apiSecret = cnApiSecret;
        // "zh_cn" and "en_us" take the main host, "ja_jp" the other one; an empty language counts
        // as minor too.
        const bool minor = !language.contains(QLatin1String("zh")) && !language.contains(QLatin1String("en"));
        host = minor ? DeploySettings::value(QStringLiteral("xfyunIatMinorHost"), QStringLiteral("iat-niche-api.xfyun.cn"))
                     : DeploySettings::value(QStringLiteral("xfyunIatHost"), QStringLiteral("iat-api.xfyun.cn"));
    } else {
        appId = intAppId;
        apiKey = intApiKey;
        apiSecret = intApiSecret;
        host = DeploySettings::value(QStringLiteral("xfyunIntIatHost"), QStringLiteral("iat-api-sg.xf-yun.com"));
    }
    const QString base = IFlytek::baseUrl(host);
    // Every connection gets a fresh date: the service refuses one outside its
    // clock window, so a stored URL would stop a long meeting.
    const QString date = IFlytek::gmtDate(clock.utcNow());
    const QUrl url(IFlytek::signedUrl(base, apiKey, apiSecret, date), QUrl::TolerantMode);
    qDebug() << "URL: " << base << "; lan: " << language;

    // Hooked before the link is up, so speech during the handshake lands in the queue. When
    // already hooked this does nothing.
    hookAudio();
    frameCount = 0;
    stopPacing();
    if (how == Connect::NewSession) {
        pcmBuffer.clear();
        audioQueue.clear();
    }
    if (how == Connect::Chain)
        folder.startNextConnection();
    else
        folder.clearAll();
    // Without this the new connection would not start with the frame that carries the app id.
    status = IFlytek::FirstFrame;

    retireSocket();
    auto* ws = new QWebSocket(QString(), QWebSocketProtocol::Version13, q);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ws->setSslConfiguration(tls);
    // Each handler is told which connection spoke; a superseded one is ignored.
    QObject::connect(ws, &QWebSocket::connected, q, [this, ws] { onConnected(ws); });
    QObject::connect(ws, &QWebSocket::disconnected, q, [this, ws] { onDisconnected(ws); });
    QObject::connect(ws, &QWebSocket::textMessageReceived, q,
                     [this, ws](const QString& message) { onTextMessage(ws, message); });
    QObject::connect(ws, &QWebSocket::binaryMessageReceived, q,
                     [](const QByteArray& message) { qDebug() << "--- binary socketMsg:" << message.size(); });
    QObject::connect(ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), q,
                     [this, ws](QAbstractSocket::SocketError error) { onError(ws, error); });
    socket = ws;
    socketOpened = false;
    errorReported = false;
    ws->open(url);
}

void XFYunWebApiDomestic::Private::retireSocket()
{
    if (!socket)
        return;
    QWebSocket* old = socket;
    socket = nullptr;
    old->disconnect(q);
    old->close(QWebSocketProtocol::CloseCodeNormal, QString());
    // Deleted later because this may run inside one of the socket's own signals, as in
    // onTextMessage on a re-authorisation.
    old->deleteLater();
}

void XFYunWebApiDomestic::Private::onConnected(QWebSocket* from)
{
    if (from != socket)
        return;
    socketOpened = true;
    // A re-authenticated link still carries what was said while it opened.
    if (end && !longAudio && !(reconnect && !audioQueue.empty())) {
        // The key was let go during the handshake, so nothing is sent; the close leads to
        // onDisconnected, which unhooks the audio.
        qDebug() << "---还没开始就结束了---";
        socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        return;
    }
    qDebug() << "======= 开始讯飞语音听写 国内 =======：" << language << "size: " << audioQueue.size();
    status = IFlytek::FirstFrame;
    if (reconnect)
        qDebug() << "------- 二次连接，不需要重新回调音频流 -------";
    // The first queued frame leaves now, the others by timer: with 5 in the queue, 4 remain for
    // the ticks. With none, sendPcmToXunfei starts the pacing when one arrives.
    if (!audioQueue.empty()) {
        const QByteArray front = audioQueue.front();
        audioQueue.pop_front();
        sendFrameWithData(front);
        sendTimer->start();
        lastSendMs = clock.monotonicMs();
        status = IFlytek::MiddleFrame;
    } else if (end) {
        // The last link of a meeting opened after the end with nothing left.
        emitResult(Kind::LongAudioEnd, QString());
        socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
}

void XFYunWebApiDomestic::Private::onDisconnected(QWebSocket* from)
{
    if (from != socket)
        return;
    qDebug() << "WebSocket disconnected m_complete：" << folder.complete() << "m_completeNoFix "
             << folder.completeNoFix() << "size: " << audioQueue.size() << "end: " << end
             << "longAudio: " << longAudio;
    stopPacing();
    const bool opened = socketOpened;
    if (folder.nothingRecognised())
        emitResult(Kind::Error, IFlytek::noSpeechMessage());
    // A long recording goes on while the end has not come or frames are still queued: after the
    // end with 10 frames left, one more connection is opened to carry them.
    if (longAudio && (!end || !audioQueue.empty())) {
        if (opened) {
            requestWebSocket(Connect::Chain);
            return;
        }
        // A link that never opened would be retried at full speed forever.
        qWarning() << "long-audio connection failed before it opened; the session stops";
    }
    // The session is over. The audio is unhooked here and not in endAsr, so reports that arrive
    // after the key is let go still get queued.
    longAudio = false;
    unhookAudio();
}

void XFYunWebApiDomestic::Private::onTextMessage(QWebSocket* from, const QString& message)
{
    if (from != socket)
        return;
    qDebug() << "--- socketMsg:" << message;
    const IFlytek::Reply reply = IFlytek::parseReply(message);
    if (!reply.isObject) {
        qWarning() << "dictation reply is not a JSON object; ignored";
        return;
    }
    if (!reply.errorCode.isEmpty()) {
        qWarning() << "---识别异常：" << reply.object;
        emitResult(Kind::Error, QStringLiteral("code ") + reply.errorCode);
        return;
    }
    if (!reply.hasResult) {
        qWarning() << "dictation reply without a result; no text taken from it";
    } else if (reply.hasPgs) {
        const QList<IFlytek::Emission> emissions =
            folder.dynamicCorrection(reply.result, reply.text, reply.isLast, reply.sn, reply.status);
        emitAll(emissions);
        // A last piece of either kind ended the recognition.
        const bool ended = reply.isLast && !emissions.isEmpty();
        qDebug() << "end: " << end;
        if (ended && !end && !longAudio) {
            // The service closed its part while the key is still held: what
            // follows is a new recognition on a new connection.
            qWarning() << "------- 重新请求讯飞鉴权 -------";
            // reconnect lets onConnected go on if the key is let go during this handshake but
            // frames are waiting. The next call retires from, yet its object lives until control
            // returns to the event loop, so the close below can still use it.
            reconnect = true;
            requestWebSocket(Connect::Reauthorise);
        }
    } else {
        emitAll(folder.plainAccumulation(reply.text, reply.isLast, reply.sn));
    }
    if (reply.status == IFlytek::LastFrame) {
        // Just the last link reports the end: with frames still queued, onDisconnected chains
        // another connection and the report is left to that one.
        if (longAudio && audioQueue.empty() && end)
            emitResult(Kind::LongAudioEnd, QString());
        // The connection that sent this reply (already retired after a re-authentication).
        from->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
}

void XFYunWebApiDomestic::Private::onError(QWebSocket* from, QAbstractSocket::SocketError error)
{
    if (from != socket)
        return;
    qWarning() << "---- didFailWithError: " << int(error);
    // Qt signals one failed handshake several times; the user hears of it once.
    if (errorReported)
        return;
    errorReported = true;
    emitResult(Kind::Error, from->errorString());
}

bool XFYunWebApiDomestic::Private::paceDue() const
{
    // Both are whole milliseconds, so this means at least frameInterval: with 40 and a send at
    // 1000, a frame is due at 1040 but not at 1039.
    return lastSendMs >= 0 && clock.monotonicMs() - lastSendMs > frameInterval - 1;
}

void XFYunWebApiDomestic::Private::stopPacing()
{
    sendTimer->stop();
    lastSendMs = -1;
}

void XFYunWebApiDomestic::Private::sendAudioMgs()
{
    // Sends at most one frame per call, and the order of the checks matters. The limit comes
    // before the queue so that a connection ends in time even with audio waiting; end comes last
    // so that everything queued is sent first. With end set and 3 frames left, three calls send
    // audio and the fourth the last frame.
    qDebug() << "frames: " << frameCount << "queue: " << audioQueue.size() << "end: " << end;
    // Frames wait in the queue until a connection can take them.
    if (!isConnected() || status == IFlytek::LastFrame)
        return;
    if (longAudio && frameCount >= frameLimit) {
        sendLastFrame();
        frameCount = 0;
        return;
    }
    if (!audioQueue.empty()) {
        const QByteArray front = audioQueue.front();
        audioQueue.pop_front();
        sendFrameWithData(front);
        lastSendMs = clock.monotonicMs();
        return;
    }
    if (end)
        sendLastFrame();
}

void XFYunWebApiDomestic::Private::sendLastFrame()
{
    // Set before sending, because the frame takes its kind from status. It also keeps later
    // sendAudioMgs calls off this connection, so new audio just collects in the queue.
    status = IFlytek::LastFrame;
    sendFrameWithData(QByteArray());
    stopPacing();
}

void XFYunWebApiDomestic::Private::sendFrameWithData(const QByteArray& audio)
{
    if (status == IFlytek::FirstFrame) {
        sendFirstFrame(audio);
    } else {
        qDebug() << (status == IFlytek::MiddleFrame ? "middle frame: " : "last frame: ") << socket->state();
        socket->sendBinaryMessage(IFlytek::audioFrame(status, audio));
    }
    // The empty last frame is not counted, so frameLimit applies to frames with audio.
    if (!audio.isEmpty())
        ++frameCount;
}

void XFYunWebApiDomestic::Private::sendFirstFrame(const QByteArray& audio)
{
    const IFlytek::Business business = IFlytek::businessFor(language);
    qDebug() << "first frame: " << audio.size() << "byte";
    // The frame carries the app id, so only its business part is logged.
    qDebug() << "buss: " << business.language << business.accent << business.rlang
             << (business.dynamicCorrection ? "wpgs" : "") << ptt;
    // The one frame that carries the app id and recognition settings; audioFrame gets just status
    // and audio.
    socket->sendBinaryMessage(IFlytek::firstFrame(appId, business, ptt, audio));
}

void XFYunWebApiDomestic::Private::hookAudio()
{
    // The shared mouse is looked up at the first session and not in the constructor, so a source
    // set before then takes its place.
    if (!audioSourceChosen) {
        audioSource = sharedMouseAudio();
        audioSourceChosen = true;
    }
    if (audioHooked || !audioSource)
        return;
    audioHooked = QObject::connect(audioSource, SIGNAL(onAudioData(QByteArray)), q,
                                   SLOT(sendPcmToXunfei(QByteArray)), Qt::UniqueConnection);
    if (!audioHooked)
        qWarning() << "audio source has no onAudioData signal";
}

void XFYunWebApiDomestic::Private::unhookAudio()
{
    // The QPointer is null once the source has been destroyed; Qt has then dropped the connection
    // itself, and just the flag is left to clear.
    if (audioHooked && audioSource)
        QObject::disconnect(audioSource, SIGNAL(onAudioData(QByteArray)), q, SLOT(sendPcmToXunfei(QByteArray)));
    audioHooked = false;
}

void XFYunWebApiDomestic::Private::emitAll(const QList<IFlytek::Emission>& emissions)
{
    for (const IFlytek::Emission& e : emissions)
        emitResult(e.kind, e.text);
}
