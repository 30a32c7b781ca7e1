/*
 * Builds the page for an exported meeting, settles the extension of its file name and saves it.
 * The functions share no state: the caller passes the result of text() to write(), along with a
 * path.
 */
#include "meetingdocument.h"

#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace MeetingDocument {

// The title appears twice, as the page title and as the heading, and the body goes into a single
// div.
QString text(const QString& title, const QString& body)
{
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("<style>"),
        QStringLiteral("body { font-family: 'Microsoft YaHei', Arial, sans-serif; }"),
        QStringLiteral("h1 { color: #0066cc; }"),
        QStringLiteral("table { border-collapse: collapse; width: 100%; }"),
        QStringLiteral("th, td { border: 1px solid #ddd; padding: 8px; text-align: left; }"),
        QStringLiteral("th { background-color: #f2f2f2; }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<h1>") + title + QStringLiteral("</h1>"),
        QStringLiteral("<div>") + body + QStringLiteral("</div>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QLatin1Char('\n'));
}

QString withDocExtension(const QString& name)
{
    // "notes.DOCX" is kept, while "notes.txt" becomes "notes.txt.doc".
    if (name.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
        return name;
    return name + QStringLiteral(".doc");
}

bool write(const QString& path, const QString& document, QString* error)
{
    // Written beside the target and renamed over it at the end, so a failed
    // write never leaves the user's earlier export cut short.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // The error pointer is optional; a caller may pass null and rely on the result alone.
        if (error)
            *error = file.errorString();
        return false;
    }
    QTextStream stream(&file);
    // Set before the first write, and in agreement with the charset the page declares.
    stream.setCodec("UTF-8");
    stream << document;
    // Pushes buffered text into the file, so that the status check and the commit cover all of it.
    stream.flush();
    // After a stream error commit() is not called, and QSaveFile discards its temporary file when
    // destroyed.
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace MeetingDocument
