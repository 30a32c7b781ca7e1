#include "cloudstandin.h"

#include <QLocale>
#include <QMutexLocker>

#include <openssl/evp.h>
#include <openssl/hmac.h>

// checker() and defaultAnswerer() run once, here, so what they capture stays fixed for the route.
// The clock and the queued answers are looked up in State on each request, so setClock() and
// queueAnswer() still take effect after install().
void CloudStandIn::install(StubHttpsServer& server)
{
    const std::shared_ptr<State> state = m_state;
    const Checker check = checker();
    const Answerer answerDefault = defaultAnswerer();
    server.route(method(), path(), [state, check, answerDefault](const StubRequest& request) {
        Clock clock;
        {
            QMutexLocker lock(&state->mutex);
            clock = state->clock;
        }
        const QDateTime now = clock ? clock() : QDateTime::currentDateTimeUtc();
        const Check result = check(request, now);
        QMutexLocker lock(&state->mutex);
        // Recorded for refused requests too, while payloads and targets grow only for accepted
        // ones. After pass, refusal, pass there are three verdicts but two payloads, so
        // payloads()[1] belongs to the third request. Payloads and targets share their index.
        state->verdicts.append(result.failure);
        if (!result.failure.isEmpty())
            return result.refusal;
        state->payloads.append(result.payload);
        state->targets.append(result.target);
        // Refused requests have returned by now, so they never use up a queued answer.
        if (!state->queued.isEmpty())
            return state->queued.takeFirst();
        lock.unlock();
        return answerDefault(request, result);
    });
}

void CloudStandIn::queueAnswer(const StubReply& reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->queued.append(reply);
}

void CloudStandIn::setClock(Clock clock)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->clock = std::move(clock);
}

QStringList CloudStandIn::verdicts() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->verdicts;
}

int CloudStandIn::acceptedCount() const
{
    QMutexLocker lock(&m_state->mutex);
    // Qt treats a null and an empty string as equal, so this counts each verdict without a reason.
    return int(m_state->verdicts.count(QString()));
}

QList<QByteArray> CloudStandIn::payloads() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->payloads;
}

QStringList CloudStandIn::targets() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->targets;
}

CloudStandIn::Check CloudStandIn::refuse(const QString& why, const StubReply& reply)
{
    Check check;
    // An empty failure means the request passed, so a refusal without a reason must still get some
    // text.
    check.failure = why.isEmpty() ? QStringLiteral("refused") : why;
    check.refusal = reply;
    return check;
}

namespace StandInChecks {

QByteArray hmacSha256Base64(const QByteArray& key, const QByteArray& message)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The buffer has room for OpenSSL's largest digest; length says how much was written, 32 bytes
    // for SHA-256, which makes 44 Base64 characters. A failure gives an empty array.
    if (!HMAC(EVP_sha256(), key.constData(), key.size(),
              reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()), out, &length))
        return {};
    return QByteArray(reinterpret_cast<const char*>(out), int(length)).toBase64();
}

QByteArray sha256Digest(const QByteArray& body)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(body.constData(), size_t(body.size()), out, &length, EVP_sha256(), nullptr))
        return {};
    return "SHA-256=" + QByteArray(reinterpret_cast<const char*>(out), int(length)).toBase64();
}

QDateTime parseHttpDate(const QByteArray& text)
{
    // The English locale keeps "Thu" and "Dec" readable whatever the machine's language.
    QDateTime when = QLocale(QLocale::English)
                         .toDateTime(QString::fromLatin1(text), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    if (!when.isValid())
        return {};
    // The quoted 'GMT' is matched as plain text and sets no zone, so the parsed time counts as
    // local. This relabels it without shifting: 01:28:18 stays 01:28:18, now in UTC.
    when.setTimeSpec(Qt::UTC);
    return when;
}

QString checkDateWindow(const QByteArray& date, const QDateTime& now, int maxSkewSeconds)
{
    const QDateTime when = parseHttpDate(date);
    if (!when.isValid())
        return QStringLiteral("date is not an HTTP date: ") + QString::fromLatin1(date);
    // The window reaches both ways and includes its edge: with the default, 300 seconds early or
    // late passes and 301 fails.
    if (qAbs(when.secsTo(now)) > maxSkewSeconds)
        return QStringLiteral("date outside the allowed window");
    return {};
}

// Works through a="x", b="y" from one closing quote to the next item. The search resumes after the
// closing quote, so a value ending in "=" stays whole. An unfinished item ends the loop and keeps
// those already found; a repeated key keeps its last value.
QHash<QByteArray, QByteArray> parseAuthorization(const QByteArray& text)
{
    QHash<QByteArray, QByteArray> items;
    int at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == ','))
            ++at;
        const int equals = text.indexOf("=\"", at);
        if (equals < 0)
            break;
        const int close = text.indexOf('"', equals + 2);
        if (close < 0)
            break;
        items.insert(text.mid(at, equals - at).trimmed(), text.mid(equals + 2, close - equals - 2));
        at = close + 1;
    }
    return items;
}

QHash<QByteArray, QByteArray> rawQueryItems(const QByteArray& rawQuery)
{
    QHash<QByteArray, QByteArray> items;
    // Splitting comes before decoding, so an encoded "%26" or "%3D" stays inside its value. Only
    // the first "=" separates, which keeps Base64 padding: "a=x==" gives "x==".
    for (const QByteArray& item : rawQuery.split('&')) {
        const int equals = item.indexOf('=');
        if (equals < 0)
            items.insert(QByteArray::fromPercentEncoding(item), {});
        else
            items.insert(QByteArray::fromPercentEncoding(item.left(equals)),
                         QByteArray::fromPercentEncoding(item.mid(equals + 1)));
    }
    return items;
}

bool isPng(const QByteArray& bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

bool looksLikeImage(const QByteArray& bytes)
{
    return isPng(bytes) || bytes.startsWith("\xff\xd8\xff") || bytes.startsWith("BM");
}

} // namespace StandInChecks
