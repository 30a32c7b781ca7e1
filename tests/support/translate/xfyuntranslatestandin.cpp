/*
 * Checks signed machine translation requests for tests and answers the accepted ones with their
 * own text behind a language tag. checker() goes through date, digest, Authorization header and
 * body in that order and returns at the first failure, so a reply names the earliest problem only.
 * Failures up to the signature use authFailure() with an HTTP error status, later ones
 * bodyFailure() with a JSON code. The decoded text and the target language travel in the Check to
 * defaultAnswerer(), which needs nothing else from the request.
 */
#include "xfyuntranslatestandin.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

StubReply authFailure(int status, const QString& message)
{
    return StubReply::json(QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}), status);
}

// Sent without an explicit status, so a client has to tell failure from success by the code field.
StubReply bodyFailure(int code, const QString& message)
{
    return StubReply::json(QJsonDocument(QJsonObject{
        {QStringLiteral("code"), code},
        {QStringLiteral("message"), message},
        {QStringLiteral("sid"), QStringLiteral("ots-standin")},
    }));
}

} // namespace

// The translation goes out as plain JSON text at data.result.trans_result.dst, not as Base64 like
// the text in the request.
StubReply XfyunTranslateStandIn::successReply(const QString& dst)
{
    const QJsonObject result{
        {QStringLiteral("trans_result"), QJsonObject{{QStringLiteral("dst"), dst}}},
    };
    return StubReply::json(QJsonDocument(QJsonObject{
        {QStringLiteral("code"), 0},
        {QStringLiteral("message"), QStringLiteral("success")},
        {QStringLiteral("sid"), QStringLiteral("ots-standin")},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("result"), result}}},
    }));
}

CloudStandIn::Checker XfyunTranslateStandIn::checker() const
{
    const StandInCredentials credentials = m_credentials;
    return [credentials](const StubRequest& request, const QDateTime& now) -> Check {
        using namespace StandInChecks;
        const QByteArray date = request.header("Date");
        // Tested before the signature, so an outdated request is refused for its date even when it
        // is signed correctly.
        const QString dateProblem = checkDateWindow(date, now);
        if (!dateProblem.isEmpty())
            return refuse(dateProblem, authFailure(403, QStringLiteral("HMAC signature cannot be verified: date")));

        const QByteArray digest = request.header("Digest");
        // Computed over the raw bytes, so a change of whitespace alone breaks the match. The
        // signature covers this digest value and, through it, the body.
        if (digest != sha256Digest(request.body))
            return refuse(QStringLiteral("digest does not match the body"),
                          authFailure(401, QStringLiteral("HMAC signature cannot be verified: digest")));

        const auto auth = parseAuthorization(request.header("Authorization"));
        if (auth.value("api_key") != credentials.apiKey.toUtf8())
            return refuse(QStringLiteral("unknown api_key"), authFailure(401, QStringLiteral("invalid api_key")));
        if (auth.value("algorithm") != "hmac-sha256")
            return refuse(QStringLiteral("algorithm is not hmac-sha256"),
                          authFailure(401, QStringLiteral("unsupported algorithm")));
        // Exact text again: another order of the same names is refused, since the signed lines
        // below follow this one.
        if (auth.value("headers") != "host date request-line digest")
            return refuse(QStringLiteral("signed headers are not host date request-line digest"),
                          authFailure(401, QStringLiteral("signed headers incomplete")));
        // Four lines joined by newlines, with none at the end. The names are written in lower case
        // here, so the client must sign them that way. The third line reads for example "POST
        // /v2/ots HTTP/1.1".
        const QByteArray signedText = "host: " + request.header("Host") + "\n" + "date: " + date + "\n"
            + request.method + ' ' + request.target + ' ' + request.httpVersion + "\n" + "digest: " + digest;
        if (auth.value("signature") != hmacSha256Base64(credentials.apiSecret.toLatin1(), signedText))
            return refuse(QStringLiteral("signature does not match"),
                          authFailure(401, QStringLiteral("HMAC signature does not match")));

        // A prefix test, so a parameter such as "; charset=utf-8" may follow the type.
        if (!request.header("Content-Type").startsWith("application/json"))
            return refuse(QStringLiteral("content type is not JSON"), bodyFailure(10105, QStringLiteral("illegal content type")));
        QJsonParseError parseError;
        const QJsonObject body = QJsonDocument::fromJson(request.body, &parseError).object();
        // The parse error is needed because object() gives an empty object for broken JSON and for
        // a valid array alike. An array passes here and is left to the app_id comparison.
        if (parseError.error != QJsonParseError::NoError)
            return refuse(QStringLiteral("body is not JSON"), bodyFailure(10160, QStringLiteral("parse request json error")));
        if (body.value(QStringLiteral("common")).toObject().value(QStringLiteral("app_id")).toString() != credentials.appId)
            return refuse(QStringLiteral("app_id does not match"), bodyFailure(10313, QStringLiteral("invalid appid")));
        const QJsonObject business = body.value(QStringLiteral("business")).toObject();
        const QString from = business.value(QStringLiteral("from")).toString();
        const QString to = business.value(QStringLiteral("to")).toString();
        if (from.isEmpty() || to.isEmpty())
            return refuse(QStringLiteral("from or to missing"), bodyFailure(10163, QStringLiteral("invalid business.from/to")));
        const QString encoded = body.value(QStringLiteral("data")).toObject().value(QStringLiteral("text")).toString();
        const auto decoded = QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The empty tests are needed because an empty string decodes without error.
        if (encoded.isEmpty() || !decoded || decoded.decoded.isEmpty())
            return refuse(QStringLiteral("data.text is not Base64"), bodyFailure(10163, QStringLiteral("invalid data.text")));
        // fromUtf8() replaces invalid sequences with U+FFFD, so encoding again gives different
        // bytes: a lone FF comes back as EF BF BD and is refused.
        if (QString::fromUtf8(decoded.decoded).toUtf8() != decoded.decoded)
            return refuse(QStringLiteral("data.text is not UTF-8"), bodyFailure(10163, QStringLiteral("text is not utf8")));

        Check check;
        check.payload = decoded.decoded;
        check.target = to;
        return check;
    };
}

CloudStandIn::Answerer XfyunTranslateStandIn::defaultAnswerer() const
{
    return [](const StubRequest&, const Check& check) {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the text stays as
        // it is. Target "en" and text "Hallo" give "[en] Hallo".
        return successReply(QStringLiteral("[%1] %2").arg(check.target, QString::fromUtf8(check.payload)));
    };
}
