#pragma once
// The `code` of a service reply, read so that garbage never passes for
// success: absent or 0 is success; any other number, a non-integral or huge
// value, a string or another type is an error, reported by its text.
#include <QJsonValue>
#include <QString>

// Empty for success, else the code as the result text shows it.
QString replyErrorCode(const QJsonValue& code);
