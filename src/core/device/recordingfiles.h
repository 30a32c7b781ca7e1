#pragma once
// The files a voice recording leaves in the application folder: the raw
// packets and the PCM, appended packet by packet, and the WAV file of the
// last recording, named after the time, the mouse and the link.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace RecordingFiles {

// Opens `path` for appending (creating it), writes, flushes and closes it,
// so that the file is complete on disk after every packet. False (logged)
// when the file cannot be opened or not every byte reached it.
bool append(const QString& path, const QByteArray& bytes);

// "Ble1", "Ble2", "Hid" for the link kinds 2, 3, 4; empty for any other.
QString linkWord(int linkModel);

// Text from the mouse or the build reduced to characters that are safe in a
// file name: ASCII letters, digits, '.', '-' and '_' stay, anything else
// becomes '-'; at most 64 characters. Ordinary model names stay as they are.
QString safeNamePart(const QString& text);

// "record" + yyyy_MM_dd_hh_mm_ss + "_" + model + "_" + link word + "_" +
// version + ".wav" (the underscores stay when a part is empty).
QString recordFileName(const QDateTime& time, const QString& model, int linkModel, const QString& version);

} // namespace RecordingFiles
