#include "azureocrstandin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

StubReply serviceError(int status, const QString& code, const QString& message)
{
    return StubReply::json(QJsonDocument(QJsonObject{
        {QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}},
    }), status);
}

} // namespace

// The three loops mirror the nesting of the JSON: {{{"Zym", "text"}}} becomes one region with one
// line of two words. Every box is the same "0,0,10,10", so positions carry no meaning. An empty
// list still gives a valid reply with an empty "regions" array.
StubReply AzureOcrStandIn::regionsReply(const QList<QList<QStringList>>& regions)
{
    QJsonArray regionArray;
    for (const auto& lines : regions) {
        QJsonArray lineArray;
        for (const QStringList& words : lines) {
            QJsonArray wordArray;
            for (const QString& word : words)
                wordArray.append(QJsonObject{{QStringLiteral("boundingBox"), QStringLiteral("0,0,10,10")},
                                             {QStringLiteral("text"), word}});
            lineArray.append(QJsonObject{{QStringLiteral("boundingBox"), QStringLiteral("0,0,10,10")},
                                         {QStringLiteral("words"), wordArray}});
        }
        regionArray.append(QJsonObject{{QStringLiteral("boundingBox"), QStringLiteral("0,0,10,10")},
                                       {QStringLiteral("lines"), lineArray}});
    }
    return StubReply::json(QJsonDocument(QJsonObject{
        {QStringLiteral("language"), QStringLiteral("en")},
        {QStringLiteral("textAngle"), 0},
        {QStringLiteral("orientation"), QStringLiteral("Up")},
        {QStringLiteral("regions"), regionArray},
    }));
}

CloudStandIn::Checker AzureOcrStandIn::checker() const
{
    const QByteArray key = m_credentials.apiKey.toLatin1();
    return [key](const StubRequest& request, const QDateTime&) -> Check {
        // The first failing check decides the reply, so a request with a wrong key and a bad body
        // gets 401, not 400.
        if (request.header("Ocp-Apim-Subscription-Key") != key)
            return refuse(QStringLiteral("wrong subscription key"),
                          serviceError(401, QStringLiteral("401"),
                                       QStringLiteral("Access denied due to invalid subscription key or wrong API endpoint.")));
        // Compared as a whole: a parameter after the type, such as "; charset=utf-8", is refused
        // too.
        if (request.header("Content-Type") != "application/octet-stream")
            return refuse(QStringLiteral("content type is not application/octet-stream"),
                          serviceError(415, QStringLiteral("BadArgument"), QStringLiteral("Unsupported media type.")));
        if (!StandInChecks::looksLikeImage(request.body))
            return refuse(QStringLiteral("body is no image"),
                          serviceError(400, QStringLiteral("InvalidImageFormat"),
                                       QStringLiteral("Input data is not a valid image.")));
        Check check;
        check.payload = request.body;
        return check;
    };
}

CloudStandIn::Answerer AzureOcrStandIn::defaultAnswerer() const
{
    const QString text = m_text;
    return [text](const StubRequest&, const Check&) {
        return regionsReply({{text.split(QLatin1Char(' '), Qt::SkipEmptyParts)}});
    };
}
