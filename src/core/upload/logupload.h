#pragma once
// Sends Log.txt, then the last recording (sound.pcm), to the object-storage
// service, each with a one-time token and storage key from the vendor's
// administration server. Blocking (up to four requests): run it on a pool
// thread, never on the GUI thread. No token or key reaches the log.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace LogUpload {

enum Result {
    Uploaded = 0,     // the log is stored (the recording's fate does not matter)
    Failed = 1,       // token request or log upload failed
    NoLogFile = 2,
};

// Where the uploader id comes from when the caller gives none; tests replace them.
struct IdSources {
    std::function<QString()> machineUuid;            // "" when there is none
    std::function<QStringList()> interfaceAddresses; // hardware addresses of valid, non-loopback interfaces, in Qt's order
    std::function<QDate()> today;
};
IdSources defaultIdSources();
void setIdSources(const IdSources& sources);  // an empty member keeps the default
void resetIdSources();

// The device serial when not empty, else the machine id's keyed hash (the
// raw id never leaves the machine), else the first interface address in
// upper case, else "".
QString uploaderId(const QString& serial);
// "upload/log/<yyyyMMdd>/<uploader id>/"
QString uploadFolder(const QString& uploaderId);

} // namespace LogUpload

// The whole upload; returns a LogUpload::Result.
int logUpload(const QString& id);
