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

uint64_t number(const QJsonValue& v)
{
    const double d = v.toDouble(-1);
    return d < 0 ? 0 : uint64_t(d);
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
        QString display = body.value(QStringLiteral("DisplayText")).toString();
        const QJsonArray best = body.value(QStringLiteral("NBest")).toArray();
        if (display.isEmpty() && !best.isEmpty())
            display = best.first().toObject().value(QStringLiteral("Display")).toString();
        r.reason = RecognizedSpeech;
        r.text = display.toStdString();
        // Audio up to the phrase's end is answered for; a reconnect need not
        // send it again (100 ns units to bytes, whole samples).
        const qint64 end = qint64((r.offset + r.duration) * azure::kBytesPerSecond / 10000000ULL) & ~qint64(1);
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
