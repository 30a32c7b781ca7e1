/*
 * Answers transcription requests according to the exact audio they carry. A request passes the
 * key, version, content type, audio and locale checks in that order, and the first failure decides
 * the error reply; after that its PCM is looked up among the prepared answers and turned into a
 * JSON body. Requests and violations gather in one shared state, guarded by a mutex so that a test
 * can set answers and read results while the server is handling requests.
 */
#include "fasttranscriptionstandin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace {

// Does no bounds check: the caller must make sure that four bytes exist from at on.
quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}

quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData() + at));
}

StubReply errorReply(int status, const QByteArray& code, const QString& message)
{
    // The service's own errors carry code and message at the top; the
    // gateway's key check wraps them in "error".
    QJsonObject body {{QStringLiteral("code"), QString::fromLatin1(code)}, {QStringLiteral("message"), message}};
    if (status == 401)
        body = QJsonObject {{QStringLiteral("error"), body}};
    return StubReply::json(QJsonDocument(body), status);
}

} // namespace

FastAnswer FastAnswer::text(const QStringList& phrases, const QString& joiner)
{
    FastAnswer a;
    a.phrases = phrases;
    a.joiner = joiner;
    return a;
}

// Leaves phrases empty; handle looks at the status first and never builds a transcription for it.
FastAnswer FastAnswer::error(int status, const QByteArray& code)
{
    FastAnswer a;
    a.status = status;
    a.errorCode = code;
    return a;
}

FastTranscriptionStandIn::FastTranscriptionStandIn(const QByteArray& expectedKey)
    : m_state(std::make_shared<State>())
{
    // Written without the lock because no route can reach the state yet. handle reads the key
    // unlocked too, so it must not change after this.
    m_state->expectedKey = expectedKey;
}

void FastTranscriptionStandIn::registerOn(StubHttpsServer& server)
{
    // The route holds its own reference to the state, so it stays valid even if this object goes
    // before the server does.
    const std::shared_ptr<State> state = m_state;
    server.route("POST", kPath, [state](const StubRequest& r) { return handle(*state, r); });
}

void FastTranscriptionStandIn::answer(const QByteArray& pcm, const FastAnswer& answer)
{
    QMutexLocker lock(&m_state->lock);
    // The whole PCM is the key: one differing byte gives the default answer, and a second answer
    // for the same PCM replaces the first.
    m_state->answers.insert(pcm, answer);
}

void FastTranscriptionStandIn::setDefaultAnswer(const FastAnswer& answer)
{
    QMutexLocker lock(&m_state->lock);
    m_state->fallback = answer;
}

QList<FastRequestSeen> FastTranscriptionStandIn::requests() const
{
    QMutexLocker lock(&m_state->lock);
    // Returns a copy taken under the lock, so the caller can walk it while new requests arrive.
    return m_state->requests;
}

QStringList FastTranscriptionStandIn::violations() const
{
    QMutexLocker lock(&m_state->lock);
    return m_state->violations;
}

// Walks the chunks until it meets data. An empty result alone does not mean failure, since a data
// chunk of zero bytes is valid; callers have to look at problem, which is written only on failure
// and so must start empty.
QByteArray FastTranscriptionStandIn::checkedPcm(const QByteArray& wav, QString* problem)
{
    auto fail = [problem](const QString& what) {
        if (problem)
            *problem = what;
        return QByteArray();
    };
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return fail(QStringLiteral("not a RIFF/WAVE file"));
    // The size field leaves out the RIFF tag and itself: a file of 3244 bytes must say 3236.
    if (le32(wav, 4) != quint32(wav.size() - 8))
        return fail(QStringLiteral("RIFF size does not match the file"));
    bool formatSeen = false;
    int at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = le32(wav, at + 4);
        const int body = at + 8;
        if (id == "fmt ") {
            // Only the first 16 bytes are read, so a longer fmt chunk is accepted as long as those
            // fields match.
            if (size < 16 || body + 16 > wav.size())
                return fail(QStringLiteral("short fmt chunk"));
            // The rates depend on each other: 16000 samples of 2 bytes give 32000 bytes per second
            // and a block size of 2.
            if (le16(wav, body) != 1 || le16(wav, body + 2) != 1 || le32(wav, body + 4) != 16000
                || le32(wav, body + 8) != 32000 || le16(wav, body + 12) != 2 || le16(wav, body + 14) != 16)
                return fail(QStringLiteral("audio is not 16 kHz mono 16-bit PCM"));
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen)
                return fail(QStringLiteral("data before fmt"));
            // Makes data the last chunk; anything after it is refused. The sum is done in qint64
            // because int plus quint32 could wrap.
            if (qint64(body) + size != wav.size())
                return fail(QStringLiteral("data size does not match the file"));
            if (size % 2)
                return fail(QStringLiteral("odd number of data bytes"));
            return wav.mid(body);
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // with its body at 20 puts the next header at 26.
        at = body + int(size) + int(size % 2);
    }
    return fail(QStringLiteral("no data chunk"));
}

QByteArray FastTranscriptionStandIn::replyBody(const FastAnswer& answer, int pcmBytes)
{
    // One second is 32000 bytes, so 3200 bytes last 100 ms. The product needs qint64, as it leaves
    // the int range after about 67 seconds of audio.
    const int durationMs = int(qint64(pcmBytes) * 1000 / 32000);
    QJsonArray phrases;
    // The phrases split the time evenly, rounded down: two phrases in 100 ms get 50 each, three
    // get 33 and leave 1 ms over. The check for no phrases avoids a division by zero.
    const int share = answer.phrases.isEmpty() ? 0 : durationMs / int(answer.phrases.size());
    for (int i = 0; i < answer.phrases.size(); ++i) {
        QJsonArray words;
        // Text without spaces, such as Chinese, becomes one single word. Each word lasts 10 ms
        // whatever the phrase's share: the third word of the second phrase above starts at 50 + 20
        // = 70.
        const QStringList parts = answer.phrases[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int w = 0; w < parts.size(); ++w)
            words.append(QJsonObject {{QStringLiteral("text"), parts[w]},
                                      {QStringLiteral("offsetMilliseconds"), i * share + w * 10},
                                      {QStringLiteral("durationMilliseconds"), 10}});
        phrases.append(QJsonObject {{QStringLiteral("offsetMilliseconds"), i * share},
                                    {QStringLiteral("durationMilliseconds"), share},
                                    {QStringLiteral("text"), answer.phrases[i]},
                                    {QStringLiteral("words"), words},
                                    {QStringLiteral("locale"), answer.locale},
                                    {QStringLiteral("confidence"), 0.93}});
    }
    QJsonArray combined;
    // Without phrases both arrays stay empty, which is how silence is reported; an entry with
    // empty text would look like a result.
    if (!answer.phrases.isEmpty())
        combined.append(QJsonObject {{QStringLiteral("text"), answer.phrases.join(answer.joiner)}});
    const QJsonObject body {{QStringLiteral("durationMilliseconds"), durationMs},
                            {QStringLiteral("combinedPhrases"), combined},
                            {QStringLiteral("phrases"), phrases}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

StubReply FastTranscriptionStandIn::handle(State& state, const StubRequest& r)
{
    FastRequestSeen seen;
    seen.key = r.header("Ocp-Apim-Subscription-Key");
    // Takes seen by reference, so the stored request holds just the fields filled in by the time
    // its check failed.
    auto violation = [&state, &seen](const QString& what) {
        QMutexLocker lock(&state.lock);
        state.violations.append(what);
        state.requests.append(seen);
    };
    // A wrong key is recorded as a request but not as a violation, so tests can provoke a 401 and
    // still expect an empty violations list.
    if (seen.key.isEmpty() || seen.key != state.expectedKey) {
        {
            QMutexLocker lock(&state.lock);
            state.requests.append(seen);
        }
        return errorReply(401, "401", QStringLiteral("Access denied due to invalid subscription key or wrong API endpoint."));
    }
    if (r.queryItem(QStringLiteral("api-version")) != QLatin1String(kApiVersion)) {
        violation(QStringLiteral("api-version missing or unknown"));
        return errorReply(400, "InvalidRequest", QStringLiteral("The api-version is missing or not supported."));
    }
    // Only the start is compared, because the boundary parameter follows it.
    if (!r.header("Content-Type").toLower().startsWith("multipart/form-data")) {
        violation(QStringLiteral("body is not multipart/form-data"));
        return errorReply(415, "UnsupportedMediaType", QStringLiteral("Expected multipart/form-data."));
    }
    const StubPart* audio = r.part("audio");
    const StubPart* definition = r.part("definition");
    if (!audio || audio->fileName.isEmpty()) {
        violation(QStringLiteral("no audio file part"));
        return errorReply(400, "InvalidRequest", QStringLiteral("The audio file is missing."));
    }
    seen.audioFileName = audio->fileName;
    QString problem;
    seen.pcm = checkedPcm(audio->data, &problem);
    if (!problem.isEmpty()) {
        violation(QStringLiteral("audio: ") + problem);
        return errorReply(422, "InvalidAudioFormat", QStringLiteral("The audio could not be decoded."));
    }
    // A missing part and broken JSON both give a document without locales, so the check below
    // refuses them alike.
    const QJsonDocument doc = definition ? QJsonDocument::fromJson(definition->data) : QJsonDocument();
    const QJsonValue locales = doc.object().value(QStringLiteral("locales"));
    for (const QJsonValue& l : locales.toArray())
        seen.locales.append(l.toString());
    // A locale that is not a string reads as an empty one, so a single bad entry refuses the whole
    // list.
    if (!locales.isArray() || seen.locales.isEmpty() || seen.locales.contains(QString())) {
        violation(QStringLiteral("definition without locales"));
        return errorReply(400, "InvalidRequest", QStringLiteral("The definition names no locale."));
    }
    FastAnswer answer;
    {
        QMutexLocker lock(&state.lock);
        state.requests.append(seen);
        // Lookup and recording share one lock, and the answer is copied out, so the reply is built
        // without holding it.
        answer = state.answers.value(seen.pcm, state.fallback);
    }
    // A prepared failure is what the test asked for, so it adds no violation.
    if (answer.status != 200)
        return errorReply(answer.status, answer.errorCode, QStringLiteral("The stand-in was told to fail."));
    return StubReply::json(replyBody(answer, int(seen.pcm.size())));
}
