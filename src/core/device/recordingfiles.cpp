/*
 * Appends recording data to files and builds the name of the finished WAV file. The recording code
 * calls append for each audio packet, and no file stays open between calls. The name is put
 * together from the time, the cleaned model and version texts and a word for the link kind.
 */
#include "core/device/recordingfiles.h"

#include <QDebug>
#include <QFile>

namespace RecordingFiles {

bool append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning() << "open failed" << path << file.errorString();
        return false;
    }
    // The flush makes a failure of the buffered write show up here. Empty data passes the test,
    // since 0 bytes written equals 0 requested.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qWarning() << "write failed" << path << file.errorString();
        return false;
    }
    return true;
}

QString linkWord(int linkModel)
{
    switch (linkModel) {
    case 2: return QStringLiteral("Ble1");
    case 3: return QStringLiteral("Ble2");
    case 4: return QStringLiteral("Hid");
    default: return QString();
    }
}

QString safeNamePart(const QString& text)
{
    constexpr int kMaxLength = 64;
    // The cut comes first, and the loop replaces one character by one, so the length stays at 64
    // or less.
    QString safe = text.left(kMaxLength);
    for (QChar& c : safe) {
        const ushort u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
                          || u == '.' || u == '-' || u == '_';
        if (!keep)
            c = QLatin1Char('-');
    }
    return safe;
}

QString recordFileName(const QDateTime& time, const QString& model, int linkModel, const QString& version)
{
    return QStringLiteral("record") + time.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")) + QLatin1Char('_')
           + safeNamePart(model) + QLatin1Char('_') + linkWord(linkModel) + QLatin1Char('_')
           + safeNamePart(version) + QStringLiteral(".wav");
}

} // namespace RecordingFiles
