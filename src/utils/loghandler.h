#pragma once
// The two process-wide Qt message handlers: the file handler appends every
// message as one line to Log.txt in the application folder and keeps the file
// bounded by rotation; the debug-output handler prints to standard error.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ZymLog {

constexpr qint64 kRotateThreshold = 10485760; // 10 MiB
constexpr qint64 kKeptTail = 1048576;         // 1 MiB

void fileMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
void debugOutputHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

void installFileHandler();
void installDebugOutputHandler();
void restoreDefaultHandler();

// "<<Debug>>" and the other level tags; "" for an unknown type.
QString levelTag(QtMsgType type);
// The source file name as a log line shows it: the text after the last "/" or "\".
QString sourceFileName(const char* path);
// One Log.txt line without its CR LF.
QString formatFileLine(QtMsgType type, const QMessageLogContext& context,
                       const QString& message, const QDateTime& when);
// One standard-error line with its line feed; empty for an unknown type.
QByteArray formatDebugOutputLine(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message);

// A listener that sees every line the file handler writes (the log window).
// Called with the handler's lock held, from any thread: it must only queue.
using LineListener = std::function<void(const QString& line)>;
void setLineListener(LineListener listener);

// Tests only: forget the log path fixed at the first message, so the next
// message fixes it again (each case has its own application folder).
void resetForTests();

} // namespace ZymLog
