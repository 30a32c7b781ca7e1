/*
 * Checks document OCR requests for tests and answers the accepted ones with a fixed text. The
 * lambda from checker() stops at the first failure and pairs a reason with the reply to send; if
 * nothing fails it returns a Check holding the decoded PNG. Signature checks come before body
 * checks, so a request that is wrong in both gets the 401 or 403. The default answer builds its
 * reply through wholeTextReply() and successReply().
 */
#include "xfyunocrstandin.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Signature failures carry a bare message object and an HTTP error status, unlike body failures,
// whose code and message sit inside a header object.
StubReply authFailure(int status, const QString& message)
{
    return StubReply::json(QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}), status);
}

// Shared by success and failure replies. The sid is constant, so equal arguments give equal
// replies.
QJsonObject header(int code, const QString& message)
{
    return QJsonObject{
        {QStringLiteral("code"), code},
        {QStringLiteral("message"), message},
        {QStringLiteral("sid"), QStringLiteral("ocr-standin")},
    };
}

} // namespace

// Sends no payload object. The code is not checked, so 0 gives a success header without a result.
StubReply XfyunOcrStandIn::headerReply(int code, const QString& message)
{
    return StubReply::json(QJsonDocument(QJsonObject{{QStringLiteral("header"), header(code, message)}}));
}

// The bytes are encoded unchecked, although the result object declares them as UTF-8 JSON, so a
// test can put malformed content in a well-formed envelope.
StubReply XfyunOcrStandIn::successReply(const QByteArray& decodedText)
{
    const QJsonObject result{
        {QStringLiteral("compress"), QStringLiteral("raw")},
        {QStringLiteral("encoding"), QStringLiteral("utf8")},
        {QStringLiteral("format"), QStringLiteral("json")},
        {QStringLiteral("status"), 3},
        {QStringLiteral("text"), QString::fromLatin1(decodedText.toBase64())},
    };
    return StubReply::json(QJsonDocument(QJsonObject{
        {QStringLiteral("header"), header(0, QStringLiteral("success"))},
        {QStringLiteral("payload"), QJsonObject{{QStringLiteral("recognizeDocumentRes"), result}}},
    }));
}

// Wraps the text twice, as compact JSON and then as Base64. For "Hi" the client decodes
// {"whole_text":"Hi"}.
StubReply XfyunOcrStandIn::wholeTextReply(const QString& text)
{
    return successReply(QJsonDocument(QJsonObject{{QStringLiteral("whole_text"), text}}).toJson(QJsonDocument::Compact));
}

CloudStandIn::Checker XfyunOcrStandIn::checker() const
{
    // Copied so that the lambda holds its own credentials and does not depend on this object's
    // lifetime.
    const StandInCredentials credentials = m_credentials;
    return [credentials](const StubRequest& request, const QDateTime& now) -> Check {
        using namespace StandInChecks;
        const auto query = rawQueryItems(request.rawQuery);
        const QByteArray host = query.value("host");
        const QByteArray date = query.value("date");
        if (host.isEmpty() || date.isEmpty() || !query.contains("authorization"))
            return refuse(QStringLiteral("authorization, host or date missing from the query"),
                          authFailure(401, QStringLiteral("Unauthorized")));
        // The signature is rebuilt from the query's host, so without this comparison a request
        // signed for one host could arrive at another and still pass.
        if (host != request.header("Host"))
            return refuse(QStringLiteral("host does not match the Host header"),
                          authFailure(401, QStringLiteral("HMAC signature cannot be verified: host")));
        // An empty string means the date is acceptable.
        const QString dateProblem = checkDateWindow(date, now);
        if (!dateProblem.isEmpty())
            return refuse(dateProblem, authFailure(403, QStringLiteral("HMAC signature cannot be verified: date")));

        // Without the abort flag Qt skips invalid characters and would decode a damaged value to
        // other bytes instead of reporting it here.
        const auto decoded = QByteArray::fromBase64Encoding(query.value("authorization"),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return refuse(QStringLiteral("authorization is not Base64"),
                          authFailure(401, QStringLiteral("HMAC signature cannot be verified: authorization")));
        const auto auth = parseAuthorization(decoded.decoded);
        if (auth.value("api_key") != credentials.apiKey.toUtf8())
            return refuse(QStringLiteral("unknown api_key"), authFailure(401, QStringLiteral("invalid api_key")));
        // The list is compared as exact text, so the same names in another order are refused. Its
        // order is the order of the lines in signedText.
        if (auth.value("algorithm") != "hmac-sha256" || auth.value("headers") != "host date request-line")
            return refuse(QStringLiteral("algorithm or signed headers wrong"),
                          authFailure(401, QStringLiteral("HMAC signature cannot be verified: headers")));
        // Three lines without a final newline, ending for example in "POST
        // /v1/private/hh_ocr_recognize_doc HTTP/1.1". The path is signed without the query,
        // because the query carries the signature itself.
        const QByteArray signedText = "host: " + host + "\n" + "date: " + date + "\n"
            + request.method + ' ' + request.path + ' ' + request.httpVersion;
        if (auth.value("signature") != hmacSha256Base64(credentials.apiSecret.toLatin1(), signedText))
            return refuse(QStringLiteral("signature does not match"),
                          authFailure(401, QStringLiteral("HMAC signature does not match")));

        auto bodyFailure = [](const QString& why) {
            return refuse(why, StubReply::json(QJsonDocument(QJsonObject{
                {QStringLiteral("header"), header(10003, QStringLiteral("invalid request: ") + why)}})));
        };
        // Invalid JSON gives an empty object, so it has no error of its own and is left to the
        // app_id comparison. Missing nested objects read as empty in the same way.
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        const QJsonObject head = body.value(QStringLiteral("header")).toObject();
        if (head.value(QStringLiteral("app_id")).toString() != credentials.appId)
            return bodyFailure(QStringLiteral("app_id does not match"));
        // toInt() gives 0 for a missing field and for the string "3", so only the JSON number 3
        // passes.
        if (head.value(QStringLiteral("status")).toInt() != 3)
            return bodyFailure(QStringLiteral("header.status is not 3"));
        const QJsonObject result = body.value(QStringLiteral("parameter")).toObject()
                                       .value(QStringLiteral("hh_ocr_recognize_doc")).toObject()
                                       .value(QStringLiteral("recognizeDocumentRes")).toObject();
        if (result.value(QStringLiteral("encoding")).toString() != QLatin1String("utf8")
            || result.value(QStringLiteral("compress")).toString() != QLatin1String("raw")
            || result.value(QStringLiteral("format")).toString() != QLatin1String("json"))
            return bodyFailure(QStringLiteral("recognizeDocumentRes parameters wrong"));
        const QJsonObject image = body.value(QStringLiteral("payload")).toObject()
                                      .value(QStringLiteral("image")).toObject();
        if (image.value(QStringLiteral("encoding")).toString() != QLatin1String("png")
            || image.value(QStringLiteral("status")).toInt() != 3)
            return bodyFailure(QStringLiteral("payload.image encoding or status wrong"));
        const auto bytes = QByteArray::fromBase64Encoding(image.value(QStringLiteral("image")).toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        // An empty string decodes without error, so a missing image is left to isPng().
        if (!bytes || !isPng(bytes.decoded))
            return bodyFailure(QStringLiteral("payload.image.image is no Base64 PNG"));

        Check check;
        check.payload = bytes.decoded;
        return check;
    };
}

// Request and Check are ignored, so each accepted image gets the same text.
CloudStandIn::Answerer XfyunOcrStandIn::defaultAnswerer() const
{
    const QString text = m_text;
    return [text](const StubRequest&, const Check&) { return wholeTextReply(text); };
}
