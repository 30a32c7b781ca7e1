/*
 * Builds the upload address from the configured port and turns the tool's JSON answer into the
 * text for the clipboard. Nothing here sends a request: the caller posts to url(port()), passes
 * the answer's body to linkFromReply and the link to clipboardText.
 */
#include "widget/capture/imageupload.h"

#include "core/setting/deploysettings.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ImageUpload {

quint16 port()
{
    const QString text = DeploySettings::value(QStringLiteral("imageUploadPort"));
    if (text.isEmpty())
        return kDefaultPort;
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // The range is checked before the cast to quint16, which would wrap 65536 to 0.
    if (!ok || value == 0 || value > 65535) {
        qWarning() << "imageUploadPort is not a port number; using" << kDefaultPort;
        return kDefaultPort;
    }
    return quint16(value);
}

QUrl url(quint16 port)
{
    QUrl result;
    result.setScheme(QStringLiteral("http"));
    result.setHost(QStringLiteral("127.0.0.1"));
    result.setPort(port);
    result.setPath(QStringLiteral("/upload"));
    return result;
}

QString linkFromReply(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "failed upload";
        return QString();
    }
    if (!document.isObject())
        return QString();
    const QJsonObject reply = document.object();
    qDebug() << reply;
    // An empty or missing "result" array is no crash: at(0) then gives an undefined value, whose
    // toString() is empty.
    if (reply.contains(QLatin1String("success")) && reply.value(QLatin1String("success")).toBool())
        return reply.value(QLatin1String("result")).toArray().at(0).toString();
    qWarning() << "上传失败";
    return QString();
}

QString clipboardText(const QString& link, bool markdown)
{
    // An empty link returns before the wrapping; the link "a" becomes "![](a)".
    if (link.isEmpty() || !markdown)
        return link;
    return QStringLiteral("![](") + link + QLatin1Char(')');
}

}
