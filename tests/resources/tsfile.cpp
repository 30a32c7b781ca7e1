/*
 * Loads a Qt translation source file into a flat list of messages, each carrying the name of its
 * context. One forward-only XML reader is shared by TsFile::read(), which walks the contexts, and
 * readMessage(), which must leave it at the message's end tag so that the outer loop finds the
 * next sibling. Failures are returned as text in the error field; after broken XML the messages
 * read so far stay in the list.
 */
#include "tsfile.h"

#include <QFile>
#include <QXmlStreamReader>

QString TsMessage::where() const
{
    // Both values go in with one arg() call, so a "%2" inside the context is not taken for the
    // source's place.
    QString text = QStringLiteral("context %1, text \"%2\"").arg(context, source);
    if (!comment.isEmpty())
        text += QStringLiteral(" (%1)").arg(comment);
    return text;
}

namespace {
void readMessage(QXmlStreamReader& xml, TsMessage& message)
{
    // Attributes belong to the current start tag, so they are read before the reader moves on to
    // the children.
    message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
    while (xml.readNextStartElement()) {
        const QStringRef name = xml.name();
        if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("location")) {
            ++message.locations;
            xml.skipCurrentElement();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (message.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("numerusform"))
                        message.forms.append(xml.readElementText());
                    else
                        xml.skipCurrentElement();
                }
                // The first plural form stands for the whole translation; without forms this is an
                // empty string.
                message.translation = message.forms.value(0);
            } else {
                message.translation = xml.readElementText();
            }
        } else {
            xml.skipCurrentElement();  // oldsource, extracomment, translatorcomment...
        }
    }
}
}

TsFile TsFile::read(const QString& path)
{
    TsFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.error = QStringLiteral("%1 cannot be read: %2").arg(path, in.errorString());
        return file;
    }
    QXmlStreamReader xml(&in);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS")) {
        file.error = QStringLiteral("%1 is not a translation file").arg(path);
        return file;
    }
    file.language = xml.attributes().value(QLatin1String("language")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        QString context;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                TsMessage message;
                // Takes the name read so far, so it relies on the name element preceding the
                // messages.
                message.context = context;
                readMessage(xml, message);
                file.messages.append(message);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // An XML error makes readNextStartElement() return false and ends every loop, so one check
    // here covers them all.
    if (xml.hasError())
        file.error = QStringLiteral("%1, line %2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return file;
}
