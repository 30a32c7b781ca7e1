#pragma once
// The common frame of the translation and OCR stand-ins. Each one serves one
// method and path on a StubHttpsServer, checks every request the way its
// service does (credentials, signature, date, body) and then answers:
//   - a request that fails a check gets the service's kind of refusal;
//   - one that passes gets the next queued answer, or else the stand-in's
//     default answer (a made-up translation or recognised text).
// Every request leaves a verdict: empty when it passed, else why it failed.
//
// Checks run on the server's thread. They work on copies made at install()
// and on state behind a mutex, so the stand-in object may go before the
// server does.
#include "stubhttpsserver.h"

#include <QDateTime>
#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>

struct StandInCredentials {
    QString appId;
    QString apiKey;
    QString apiSecret;
};

class CloudStandIn {
public:
    using Clock = std::function<QDateTime()>;

    virtual ~CloudStandIn() = default;

    // Serves method() and path() on server from now on.
    void install(StubHttpsServer& server);

    // The answer to the next request that passes every check.
    void queueAnswer(const StubReply& reply);
    // The time the date window is measured against (default: the system clock).
    void setClock(Clock clock);

    QStringList verdicts() const;          // one per request, oldest first
    int acceptedCount() const;             // requests that passed every check
    QList<QByteArray> payloads() const;    // what each accepted request carried (text or image)
    QStringList targets() const;           // target language of each accepted translation

    virtual QByteArray method() const { return "POST"; }
    virtual QByteArray path() const = 0;

protected:
    explicit CloudStandIn(const StandInCredentials& credentials) : m_credentials(credentials) {}

    // What a check found: empty failure when the request passed.
    struct Check {
        QString failure;
        StubReply refusal;    // sent when failure is not empty
        QByteArray payload;   // decoded text or image
        QString target;       // translation target, when there is one
    };
    using Checker = std::function<Check(const StubRequest& request, const QDateTime& now)>;
    using Answerer = std::function<StubReply(const StubRequest& request, const Check& check)>;

    // The concrete stand-in hands over copies of what its checks need.
    virtual Checker checker() const = 0;
    virtual Answerer defaultAnswerer() const = 0;

    static Check refuse(const QString& why, const StubReply& reply);

    const StandInCredentials m_credentials;  // what the service accepts

private:
    struct State {
        mutable QMutex mutex;
        QList<StubReply> queued;
        Clock clock;
        QStringList verdicts;
        QList<QByteArray> payloads;
        QStringList targets;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Shared pieces of the services' checks.
namespace StandInChecks {

// Base64 HMAC-SHA256 and the "SHA-256=" digest, computed with OpenSSL so a
// mistake in the program's own signing code cannot hide here.
QByteArray hmacSha256Base64(const QByteArray& key, const QByteArray& message);
QByteArray sha256Digest(const QByteArray& body);

// Parses an HTTP date ("Thu, 17 Dec 2026 01:28:18 GMT"); invalid when it is none.
QDateTime parseHttpDate(const QByteArray& text);
// Empty when date lies within maxSkewSeconds of now, else why not.
QString checkDateWindow(const QByteArray& date, const QDateTime& now, int maxSkewSeconds = 300);

// The key="value" items of an HMAC authorization text, by key.
QHash<QByteArray, QByteArray> parseAuthorization(const QByteArray& text);

// The query items exactly as received, percent-decoded but with "+" kept.
QHash<QByteArray, QByteArray> rawQueryItems(const QByteArray& rawQuery);

// True for the leading bytes of a PNG, JPEG or BMP file.
bool looksLikeImage(const QByteArray& bytes);
bool isPng(const QByteArray& bytes);

} // namespace StandInChecks
