#pragma once
// One parser for the replies of both OCR services: iFlytek's (header and a
// Base64 JSON payload) and Azure's (regions, lines, words).
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace OcrReplyParser {

// What a reply body holds: the recognised text, a body that is no JSON, or an
// error the service reports in its header (with its code).
struct Reply {
    enum class Outcome { Text, Unreadable, ServiceError };
    Outcome outcome = Outcome::Unreadable;
    QString text;        // Text only
    int serviceCode = 0; // ServiceError only: the header's code (-1 when missing)
};
Reply parse(const QByteArray& body);

// The recognised text, or nothing when the reply is no JSON or the service
// reports an error in its header.
std::optional<QString> processOCRResponse(const QByteArray& body);

// whole_text of the Base64 JSON in payload.recognizeDocumentRes.text.
QString extractTextFromPayload(const QJsonObject& payload);
// Every word's text followed by one space, trimmed at the ends.
QString extractTextFromRegions(const QJsonArray& regions);

} // namespace OcrReplyParser
