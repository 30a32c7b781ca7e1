/*
 * Supplies the clock, date text, body digest and keyed signature for signed requests, each as a
 * function without shared state.
 */
#include "utils/requestsigning.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QMessageAuthenticationCode>

namespace RequestSigning {

UtcClock systemClock()
{
    return [] { return QDateTime::currentDateTimeUtc(); };
}

QString httpDate(const QDateTime& when)
{
    // Converting to UTC first is what makes the fixed " GMT" suffix true for a local time.
    return QLocale(QLocale::English).toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"))
        + QStringLiteral(" GMT");
}

QByteArray hmacSha256Base64(const QByteArray& key, const QByteArray& message)
{
    // Qt takes the message before the key, the reverse of this function's own order.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toBase64();
}

QByteArray sha256Digest(const QByteArray& body)
{
    return "SHA-256=" + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toBase64();
}

} // namespace RequestSigning
