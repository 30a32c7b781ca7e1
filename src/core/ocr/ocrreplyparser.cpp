/*
 * Turns a reply body into one of three outcomes without being told which service sent it; the
 * fields present decide. parse checks the JSON, then a header if there is one, and then collects
 * text from the payload and the regions through the two extract functions. processOCRResponse is a
 * narrower view of the same result. The functions keep no state between calls.
 */
#include "core/ocr/ocrreplyparser.h"

#include <QDebug>
#include <QJsonDocument>

namespace OcrReplyParser {

Reply parse(const QByteArray& body)
{
    qDebug() << "OCR Response:" << QString::fromUtf8(body);
    // Starts out as Unreadable, so the early return for broken JSON needs to set nothing.
    Reply reply;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "JSON parse error:" << error.errorString();
        return reply;
    }
    // Valid JSON that is no object, such as [], gives an empty object here and ends as Text with
    // an empty string, not as Unreadable.
    const QJsonObject top = doc.object();
    QString result;
    if (top.contains(QStringLiteral("header"))) {
        const QJsonObject header = top.value(QStringLiteral("header")).toObject();
        // A missing or mistyped code is no success either.
        const int code = header.value(QStringLiteral("code")).toInt(-1);
        const QString message = header.value(QStringLiteral("message")).toString();
        // Both must hold, and the message is compared with case: code 0 with "Success" is still a
        // service error, reported with code 0.
        if (code != 0 || message != QLatin1String("success")) {
            qWarning().nospace() << "Header error: code =" << code << ", message =" << message;
            reply.outcome = Reply::Outcome::ServiceError;
            reply.serviceCode = code;
            return reply;
        }
        if (top.contains(QStringLiteral("payload")))
            result = extractTextFromPayload(top.value(QStringLiteral("payload")).toObject());
    }
    // This does not exclude the header branch: a reply with both forms gets the regions' text
    // appended directly to the payload's.
    if (top.value(QStringLiteral("regions")).isArray())
        result += extractTextFromRegions(top.value(QStringLiteral("regions")).toArray());
    reply.outcome = Reply::Outcome::Text;
    reply.text = result;
    return reply;
}

std::optional<QString> processOCRResponse(const QByteArray& body)
{
    const Reply reply = parse(body);
    // An empty string means the reply was accepted but held no text; nullopt means it was not
    // accepted.
    if (reply.outcome != Reply::Outcome::Text)
        return std::nullopt;
    return reply.text;
}

QString extractTextFromPayload(const QJsonObject& payload)
{
    const QJsonValue text = payload.value(QStringLiteral("recognizeDocumentRes")).toObject()
                                .value(QStringLiteral("text"));
    if (text.isUndefined())
        return {};
    // The default decoding skips characters outside the Base64 alphabet instead of failing, so
    // damage shows up only in the JSON parse below. A text field that is no string decodes to
    // nothing and ends there too, with a warning and an empty result.
    const QByteArray decoded = QByteArray::fromBase64(text.toString().toLatin1());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(decoded, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Failed to parse decoded text:" << error.errorString();
        return {};
    }
    return doc.object().value(QStringLiteral("whole_text")).toString();
}

QString extractTextFromRegions(const QJsonArray& regions)
{
    QString text;
    // Lines and regions add no separator of their own: the lines "Good day" and "all" come out as
    // "Good day all". Missing or mistyped members read as empty arrays and are passed over.
    for (const QJsonValue& region : regions) {
        for (const QJsonValue& line : region.toObject().value(QStringLiteral("lines")).toArray()) {
            for (const QJsonValue& word : line.toObject().value(QStringLiteral("words")).toArray())
                text += word.toObject().value(QStringLiteral("text")).toString() + QLatin1Char(' ');
        }
    }
    return text.trimmed();
}

} // namespace OcrReplyParser
