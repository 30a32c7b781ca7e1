#pragma once
// What the dictation client puts on the wire: the signed connection URL and
// the JSON frames. Pure functions, so the signing and the frame layout can be
// checked without a connection.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace IFlytek {

// RFC 1123 date in English whatever the locale: "Thu, 17 Dec 2026 01:28:18 GMT".
QString gmtDate(const QDateTime& when);

// "wss://" + host + "/v2/iat".
QString baseUrl(const QString& host);

// Base64 of HMAC-SHA256(apiSecret, "host: <baseUrl>\ndate: <date>\nGET /v2/iat HTTP/1.1").
QByteArray signature(const QString& baseUrl, const QString& date, const QString& apiSecret);

// The authorization text before its Base64 step.
QString authorizationText(const QString& apiKey, const QByteArray& signature);

// baseUrl?authorization=..&date=..&host=baseUrl, not yet percent-encoded
// (QUrl's tolerant mode encodes the date's spaces).
QString signedUrl(const QString& baseUrl, const QString& apiKey, const QString& apiSecret,
                  const QString& date);

// The business fields derived from the language code of a session.
struct Business {
    QString language;
    QString accent;
    QString rlang;
    bool dynamicCorrection = false; // dwa "wpgs"
};
Business businessFor(const QString& language);

enum FrameStatus { FirstFrame = 0, MiddleFrame = 1, LastFrame = 2 };

// Frames as the service reads them (indented JSON, keys sorted).
QByteArray firstFrame(const QString& appId, const Business& business, int ptt, const QByteArray& audio);
QByteArray audioFrame(int status, const QByteArray& audio);

} // namespace IFlytek

// The date of a signature made now.
QString currentGmtDate();
