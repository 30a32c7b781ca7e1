/*
 * Vets a translation request in stages, key and region headers first, then the query, then the
 * body, and makes up a translation for what passes. The first failure ends the check and fixes
 * both the recorded reason and the service's error. Check carries the target language from the
 * checker to the answerer. The texts are joined in the payload, so the answerer reads the request
 * body again to answer element by element.
 */
#include "azuretranslatorstandin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

StubReply serviceError(int status, int code, const QString& message)
{
    return StubReply::json(QJsonDocument(QJsonObject{
        {QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}},
    }), status);
}

} // namespace

CloudStandIn::Checker AzureTranslatorStandIn::checker() const
{
    const QByteArray key = m_credentials.apiKey.toLatin1();
    const QByteArray region = m_region.toLatin1();
    return [key, region](const StubRequest& request, const QDateTime&) -> Check {
        if (request.header("Ocp-Apim-Subscription-Key") != key)
            return refuse(QStringLiteral("wrong subscription key"),
                          serviceError(401, 401000, QStringLiteral("The request is not authorized because credentials are missing or invalid.")));
        if (request.header("Ocp-Apim-Subscription-Region") != region)
            return refuse(QStringLiteral("wrong subscription region"),
                          serviceError(401, 401015, QStringLiteral("The subscription region does not match.")));

        const QUrlQuery query(QString::fromLatin1(request.rawQuery));
        // Comparing the whole list of values also refuses a missing parameter (an empty list) and
        // a repeated one ("3.0" twice).
        if (query.allQueryItemValues(QStringLiteral("api-version")) != QStringList{QStringLiteral("3.0")})
            return refuse(QStringLiteral("api-version is not 3.0"),
                          serviceError(400, 400021, QStringLiteral("The API version parameter is missing or invalid.")));
        const QStringList targets = query.allQueryItemValues(QStringLiteral("to"), QUrl::FullyDecoded);
        // Two or three letters, then any number of hyphenated parts of two to eight letters or
        // digits: "en" and "zh-Hans" match, "e" and "zh_Hans" do not.
        static const QRegularExpression languageCode(QStringLiteral("^[A-Za-z]{2,3}(-[A-Za-z0-9]{2,8})*$"));
        // The size is tested first because first() needs a non-empty list; the use of
        // targets.first() further down relies on this check as well.
        if (targets.size() != 1 || !languageCode.match(targets.first()).hasMatch())
            return refuse(QStringLiteral("not exactly one valid target language"),
                          serviceError(400, 400036, QStringLiteral("The target language is not valid.")));

        // Only the start is compared, so "application/json; charset=UTF-8" passes.
        if (!request.header("Content-Type").startsWith("application/json"))
            return refuse(QStringLiteral("content type is not JSON"),
                          serviceError(400, 400074, QStringLiteral("The body of the request is not valid JSON.")));
        QJsonParseError parseError;
        const QJsonDocument body = QJsonDocument::fromJson(request.body, &parseError);
        // An empty array parses without error but holds nothing to translate, so it is refused
        // like broken JSON.
        if (parseError.error != QJsonParseError::NoError || !body.isArray() || body.array().isEmpty())
            return refuse(QStringLiteral("body is not a JSON array"),
                          serviceError(400, 400074, QStringLiteral("The body of the request is not valid JSON.")));
        QByteArray texts;
        for (const QJsonValue& element : body.array()) {
            // An element that is no object turns into an empty one here, so it fails the same
            // string test as an object without "Text". An empty string passes.
            const QJsonValue text = element.toObject().value(QStringLiteral("Text"));
            if (!text.isString())
                return refuse(QStringLiteral("an element has no Text"),
                              serviceError(400, 400000, QStringLiteral("One of the request inputs is not valid.")));
            // All texts of one request form a single payload without separators:
            // [{"Text":"a"},{"Text":"b"}] is recorded as "ab".
            texts += text.toString().toUtf8();
        }
        Check check;
        check.payload = texts;
        check.target = targets.first();
        return check;
    };
}

CloudStandIn::Answerer AzureTranslatorStandIn::defaultAnswerer() const
{
    // Needs no error handling for the body: install() calls this only for requests the checker has
    // passed, so it is a non-empty array of objects with a "Text" string.
    return [](const StubRequest& request, const Check& check) {
        QJsonArray reply;
        for (const QJsonValue& element : QJsonDocument::fromJson(request.body).array()) {
            const QString text = element.toObject().value(QStringLiteral("Text")).toString();
            // For target "en" the text "abc" becomes "[en] abc". Both values are filled in by one
            // arg() call, so a "%1" inside the text stays as it is. The detected language is fixed
            // and does not depend on the text.
            reply.append(QJsonObject{
                {QStringLiteral("detectedLanguage"),
                 QJsonObject{{QStringLiteral("language"), QStringLiteral("zh-Hans")}, {QStringLiteral("score"), 1.0}}},
                {QStringLiteral("translations"),
                 QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("[%1] %2").arg(check.target, text)},
                                        {QStringLiteral("to"), check.target}}}},
            });
        }
        return StubReply::json(QJsonDocument(reply));
    };
}
