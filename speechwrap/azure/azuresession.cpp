#include "azure/azuresession.h"

#include "azure/azuremessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebSocket>

namespace sorvanta {
namespace {

constexpr int kMaxReconnects = 3;

int errorCodeForHttpStatus(int status)
{
    switch (status) {
    case 400: return BadRequest;
    case 401: return AuthenticationFailure;
    case 403: return Forbidden;
    case 429: return TooManyRequests;
    case 0: return ConnectionFailure;
    default: return status >= 500 ? ServiceError : ConnectionFailure;
    }
}

// Qt reports a refused upgrade only in its error text.
int httpStatusIn(const QString& errorText)
{
    static const QRegularExpression status(QStringLiteral("status code: (\\d{3})"));
    const auto m = status.match(errorText);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The service's offsets and durations as 64-bit counts. Converting a double
// beyond the type's range is undefined, so out-of-range values are clamped
// first (negative and absent ones count as 0).
uint64_t number(const QJsonValue& v)
{
    const double d = v.toDouble(0);
    if (!(d > 0))
        return 0;
    if (d >= 18446744073709551616.0) // 2^64
        return UINT64_MAX;
    return uint64_t(d);
}

// 100 ns units to whole bytes of 16 kHz 16-bit audio, without overflow.
qint64 bytesOfUnits(uint64_t offset, uint64_t duration)
{
    const uint64_t units = duration > UINT64_MAX - offset ? UINT64_MAX : offset + duration;
    const uint64_t bytes = units / 10000000ULL * azure::kBytesPerSecond
        + units % 10000000ULL * azure::kBytesPerSecond / 10000000ULL;
    return qint64(bytes) & ~qint64(1);
}

bool isTrue(const RecognizerConfig& config, int property)
{
    const auto it = config.properties.find(property);
    return it != config.properties.end() && it->second == "true";
}

// The display text of a detailed reply's best entry (highest confidence;
// the first of equals).
QString bestDisplay(const QJsonArray& nbest)
{
    QString display;
    double best = -1;
    for (const QJsonValue& v : nbest) {
        const QJsonObject entry = v.toObject();
        const double confidence = entry.value(QStringLiteral("Confidence")).toDouble(0);
        if (confidence > best) {
            best = confidence;
            display = entry.value(QStringLiteral("Display")).toString();
        }
    }
    return display;
}

} // namespace

AzureSession::AzureSession(RecognizerConfig config, RecognizerEvents events, std::shared_ptr<SessionShared> shared)
    : m_config(std::move(config))
    , m_events(std::move(events))
    , m_sharedOwner(std::move(shared))
    , m_shared(*m_sharedOwner)
{
}

AzureSession::~AzureSession() = default;

QUrl AzureSession::endpointFor(const RecognizerConfig& config)
{
    QString origin = qEnvironmentVariable("SORVANTA_ENDPOINT");
    if (origin.isEmpty())
        origin = QStringLiteral("wss://") + QString::fromStdString(config.region) + QStringLiteral(".stt.speech.microsoft.com");
    QUrl url(origin + QStringLiteral("/speech/recognition/conversation/cognitiveservices/v1"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("language"), QString::fromStdString(config.language));
    // Word timings come only in the detailed reply's entries.
    const bool wordTimes = isTrue(config, kPropertyWordLevelTimestamps);
    if (isTrue(config, kPropertyDetailedResults) || wordTimes)
        query.addQueryItem(QStringLiteral("format"), QStringLiteral("detailed"));
    if (wordTimes)
        query.addQueryItem(QStringLiteral("wordLevelTimestamps"), QStringLiteral("true"));
    // kPropertyDiarizeInterim has no effect here: the service's protocol, as
    // this client speaks it, has no switch for speaker labels in interim
    // results, and the interim text a caller gets ("Transcribing: " + text)
    // carries no speaker anyway. A SpeakerId a hypothesis does carry is read.
    url.setQuery(query);
    return url;
}

void AzureSession::setPhase(SessionShared::Phase phase)
{
    {
        std::lock_guard<std::mutex> lock(m_shared.lock);
        m_shared.phase = phase;
    }
    m_shared.changed.notify_all();
}

void AzureSession::connectToService()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(m_socket, &QWebSocket::connected, this, &AzureSession::onConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &AzureSession::onDisconnected);
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, &AzureSession::onError);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &AzureSession::onTextMessage);
    m_lastHttpStatus = 0;
    if (!m_everConnected)
        setPhase(SessionShared::Connecting);
    QNetworkRequest request(endpointFor(m_config));
    request.setRawHeader("Ocp-Apim-Subscription-Key", QByteArray::fromStdString(m_config.key));
    // Every connection is a new one to the service, with an id of its own.
    m_connectionId = azure::newId();
    request.setRawHeader("X-ConnectionId", m_connectionId);
    m_connectStarted = azure::timestamp();
    m_connectionReported = false;
    m_socket->open(request);
}

void AzureSession::onConnected()
{
    m_connectedAt = azure::timestamp();
    m_socket->sendTextMessage(QString::fromUtf8(
        azure::textMessage("speech.config", {}, "application/json; charset=utf-8", azure::speechConfigBody())));
    const bool first = !m_everConnected;
    m_everConnected = true;
    m_reconnects = 0;
    startTurn();
    if (first) {
        setPhase(SessionShared::Running);
        if (eventsAllowed() && m_events.sessionStarted)
            m_events.sessionStarted();
    }
    pump();
}

void AzureSession::startTurn()
{
    m_requestId = azure::newId();
    m_turnHeard = {};
    m_turnAudio.clear();
    m_answeredBytes = 0;
    m_headerSent = false;
}

void AzureSession::sendAudio(const QByteArray& pcm)
{
    QByteArray body;
    if (!m_headerSent) {
        body = azure::streamingWaveHeader();
        m_headerSent = true;
    }
    body += pcm;
    m_socket->sendBinaryMessage(azure::binaryMessage("audio", m_requestId, "audio/x-wav", body));
    m_turnAudio += pcm;
}

void AzureSession::pump()
{
    if (m_finished || !m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray pending;
    bool closed = false;
    {
        std::lock_guard<std::mutex> lock(m_shared.lock);
        pending.swap(m_shared.pending);
        closed = m_shared.streamClosed;
    }
    int at = 0;
    while (at < pending.size()) {
        const int room = azure::kMaxAudioBody - (m_headerSent ? 0 : azure::streamingWaveHeader().size());
        const QByteArray chunk = pending.mid(at, room);
        sendAudio(chunk);
        at += chunk.size();
    }
    if (closed && !m_endSent) {
        if (!m_headerSent)
            sendAudio({}); // a turn always opens with its header
        m_socket->sendBinaryMessage(azure::binaryMessage("audio", m_requestId, "audio/x-wav", {}));
        m_endSent = true;
    }
}

void AzureSession::onTextMessage(const QString& text)
{
    const azure::Message message = azure::parseTextMessage(text.toUtf8());
    if (!message.valid || !eventsAllowed())
        return;
    const QByteArray path = message.path();
    if (message.header("X-RequestId") == m_requestId)
        m_turnHeard.heard(path);
    const QJsonObject body = QJsonDocument::fromJson(message.body).object();
    if (path == "speech.hypothesis") {
        RecognitionResult r;
        r.reason = RecognizingSpeech;
        r.text = body.value(QStringLiteral("Text")).toString().toStdString();
        r.offset = number(body.value(QStringLiteral("Offset")));
        r.duration = number(body.value(QStringLiteral("Duration")));
        r.speakerId = body.value(QStringLiteral("SpeakerId")).toString(QStringLiteral("Unknown")).toStdString();
        if (m_events.recognizing)
            m_events.recognizing(r);
    } else if (path == "speech.phrase") {
        onPhrase(message.body);
    } else if (path == "turn.end") {
        // The service expects every turn acknowledged, soon and before the
        // next one starts.
        sendTelemetry();
        if (m_endSent) {
            finish();
            return;
        }
        // The service closed the turn while audio still comes. What it had
        // not answered for (sent after its last phrase, perhaps still in
        // flight) goes again, in a new turn.
        requeueUnanswered();
        startTurn();
        pump();
    }
}

void AzureSession::sendTelemetry()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_turnHeard.withConnection = !m_connectionReported;
    m_turnHeard.connectionId = m_connectionId;
    m_turnHeard.connectionStart = m_connectStarted;
    m_turnHeard.connectionEnd = m_connectedAt;
    m_socket->sendTextMessage(QString::fromUtf8(azure::textMessage(
        "telemetry", m_requestId, "application/json; charset=utf-8", azure::telemetryBody(m_turnHeard))));
    // Out now: the end of the run may close the socket at once.
    m_socket->flush();
    m_connectionReported = true;
}

void AzureSession::onPhrase(const QByteArray& json)
{
    const QJsonObject body = QJsonDocument::fromJson(json).object();
    const QString status = body.value(QStringLiteral("RecognitionStatus")).toString();
    RecognitionResult r;
    r.offset = number(body.value(QStringLiteral("Offset")));
    r.duration = number(body.value(QStringLiteral("Duration")));
    r.speakerId = body.value(QStringLiteral("SpeakerId")).toString(QStringLiteral("Unknown")).toStdString();
    if (status == QLatin1String("Success")) {
        // The detailed format answers with an n-best list in place of DisplayText.
        const QJsonArray nbest = body.value(QStringLiteral("NBest")).toArray();
        const QString display = nbest.isEmpty() ? body.value(QStringLiteral("DisplayText")).toString()
                                                : bestDisplay(nbest);
        r.reason = RecognizedSpeech;
        r.text = display.toStdString();
        // Audio up to the phrase's end is answered for; a reconnect need not
        // send it again.
        const qint64 end = bytesOfUnits(r.offset, r.duration);
        m_answeredBytes = qBound<qint64>(m_answeredBytes, end, m_turnAudio.size());
    } else if (status == QLatin1String("EndOfDictation")) {
        return;
    } else if (status == QLatin1String("Error")) {
        fail(ServiceError, "the speech service reported an error");
        return;
    } else {
        r.reason = NoMatch; // NoMatch, InitialSilenceTimeout, BabbleTimeout
    }
    if (m_events.recognized)
        m_events.recognized(r);
}

void AzureSession::requeueUnanswered()
{
    // Ahead of newer audio, so the service hears the recording in order.
    std::lock_guard<std::mutex> lock(m_shared.lock);
    m_shared.pending.prepend(m_turnAudio.mid(int(m_answeredBytes)));
}

void AzureSession::onError(QAbstractSocket::SocketError)
{
    if (m_socket)
        m_lastHttpStatus = httpStatusIn(m_socket->errorString());
}

void AzureSession::onDisconnected()
{
    if (m_finished || m_shared.stopping.load())
        return;
    if (!m_everConnected) {
        const int status = m_lastHttpStatus;
        fail(errorCodeForHttpStatus(status),
             status ? "WebSocket upgrade failed with HTTP status " + std::to_string(status)
                    : "Connection to the speech service failed");
        return;
    }
    if (++m_reconnects > kMaxReconnects) {
        fail(ConnectionFailure, "Connection to the speech service was lost");
        return;
    }
    requeueUnanswered();
    m_endSent = false;
    startTurn();
    connectToService();
}

void AzureSession::fail(int errorCode, const std::string& details)
{
    if (m_finished)
        return;
    m_finished = true;
    setPhase(SessionShared::Failed);
    if (eventsAllowed() && m_events.canceled) {
        Cancellation c;
        c.reason = CanceledByError;
        c.errorCode = errorCode;
        c.details = details;
        m_events.canceled(c);
    }
    if (m_socket)
        m_socket->abort();
}

void AzureSession::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    setPhase(SessionShared::Finished);
    if (eventsAllowed() && m_events.sessionStopped)
        m_events.sessionStopped();
    if (m_socket)
        m_socket->close();
}

void AzureSession::shutdown()
{
    m_finished = true;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    setPhase(SessionShared::Finished);
}

} // namespace sorvanta
