/*
 * Builds the pieces of one transcription request (address, headers, multipart parts) and turns the
 * answer into a Reply; it sends nothing itself. The three request builders are independent and
 * keep no state, so MicrosoftSpeech::post can make them up front and hand copies to a worker. The
 * returned body goes to parseReply, which joins the transcript and passes it through
 * stripTrailingMarks.
 */
#include "core/speech/fasttranscription.h"

#include "core/setting/deploysettings.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FastTranscription {

QString url(const QString& region)
{
    // Trimmed before use, since stray blanks from the settings file would end up inside the
    // address. A configured host without "{region}" is taken as it stands and the region then has
    // no effect.
    QString host = DeploySettings::value(QStringLiteral("microsoftSpeechRestHost"),
                                         QStringLiteral("{region}.api.cognitive.microsoft.com")).trimmed();
    host.replace(QLatin1String("{region}"), region);
    return QStringLiteral("https://") + host
        + QStringLiteral("/speechtotext/transcriptions:transcribe?api-version=2024-11-15");
}

QByteArray definitionJson(const QString& locale)
{
    const QJsonObject definition {{QStringLiteral("locales"), QJsonArray {locale}}};
    return QJsonDocument(definition).toJson(QJsonDocument::Compact);
}

std::vector<CurlWrapper::Part> parts(const QString& wavPath, const QString& locale)
{
    // The audio part holds the path of the WAV file, while the definition part holds its JSON text
    // directly.
    return {{"audio", wavPath.toStdString()}, {"definition", definitionJson(locale).toStdString()}};
}

std::vector<std::string> headers(const QString& key)
{
    return {"Content-Type: multipart/form-data", "Ocp-Apim-Subscription-Key: " + key.toStdString()};
}

QString stripTrailingMarks(QString text)
{
    static const QString marks = QStringLiteral(".?!。！？");
    // The emptiness test must come first because back() needs a character. "Ya?!" becomes "Ya",
    // "?!" becomes empty, and "Ya. " stays as it is because it ends in a space.
    while (!text.isEmpty() && marks.contains(text.back()))
        text.chop(1);
    return text;
}

Reply parseReply(const QByteArray& body)
{
    Reply out;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) {
        qWarning() << "Failed to create JSON doc.";
        return out;
    }
    const QJsonObject reply = doc.object();
    const QJsonValue combined = reply.value(QStringLiteral("combinedPhrases"));
    // An array here is the sign of success. An empty array still counts, giving ok with no text.
    if (!combined.isArray()) {
        // An error body: {"error":{"code":..,"message":..}} or {"code":..,"message":..}.
        const QJsonObject error = reply.value(QStringLiteral("error")).isObject()
            ? reply.value(QStringLiteral("error")).toObject() : reply;
        // Going through QVariant prints the code whether it is a JSON string or a number;
        // QJsonValue::toString would give an empty string for a number.
        qWarning() << "Fast transcription failed:" << error.value(QStringLiteral("code")).toVariant().toString()
                   << error.value(QStringLiteral("message")).toString();
        return out;
    }
    qDebug() << "Duration Milliseconds:" << reply.value(QStringLiteral("durationMilliseconds")).toDouble();
    // The combined phrases are the whole transcript; the phrases are its
    // sentences one by one.
    for (const QJsonValue& c : combined.toArray()) {
        const QString text = c.toObject().value(QStringLiteral("text")).toString();
        qDebug() << "Combined Phrase Text:" << text;
        out.text += text;
    }
    // These entries are logged and add nothing to the text.
    for (const QJsonValue& p : reply.value(QStringLiteral("phrases")).toArray()) {
        const QJsonObject phrase = p.toObject();
        qDebug() << "Phrase Text:" << phrase.value(QStringLiteral("text")).toString();
        qDebug() << "Offset Milliseconds:" << phrase.value(QStringLiteral("offsetMilliseconds")).toDouble();
        qDebug() << "Duration Milliseconds:" << phrase.value(QStringLiteral("durationMilliseconds")).toDouble();
        qDebug() << "Locale:" << phrase.value(QStringLiteral("locale")).toString();
        qDebug() << "Confidence:" << phrase.value(QStringLiteral("confidence")).toDouble();
        for (const QJsonValue& w : phrase.value(QStringLiteral("words")).toArray()) {
            const QJsonObject word = w.toObject();
            qDebug().noquote() << QStringLiteral("Word:%1, Offset:%2, Duration:%3")
                                      .arg(word.value(QStringLiteral("text")).toString())
                                      .arg(word.value(QStringLiteral("offsetMilliseconds")).toDouble())
                                      .arg(word.value(QStringLiteral("durationMilliseconds")).toDouble());
        }
    }
    out.ok = true;
    // Stripping after the join keeps the marks between combined phrases.
    out.text = stripTrailingMarks(out.text);
    return out;
}

} // namespace FastTranscription
