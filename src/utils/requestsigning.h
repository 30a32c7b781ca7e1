#pragma once
// The pieces of the HMAC request signatures the cloud REST clients send:
// the HTTP date they sign, the body digest and the keyed signature. The date
// comes from a clock the caller can replace, since tests check signatures
// against a fixed time.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace RequestSigning {

// The current time in UTC; tests install a fixed one.
using UtcClock = std::function<QDateTime()>;
UtcClock systemClock();

// "Thu, 17 Dec 2026 01:28:18 GMT": English day and month names whatever the
// user's locale, always in UTC.
QString httpDate(const QDateTime& when);

// Standard Base64 of HMAC-SHA256(key, message).
QByteArray hmacSha256Base64(const QByteArray& key, const QByteArray& message);

// "SHA-256=" + standard Base64 of the SHA-256 of body.
QByteArray sha256Digest(const QByteArray& body);

} // namespace RequestSigning
