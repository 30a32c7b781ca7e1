/*
 * Turns Qt messages into log lines and sends them to the log file or to standard error, depending
 * on which handler was installed last. In the file handler a message is formatted, appended to the
 * file, may set off a rotation and then goes to the listener, all under one lock. That lock also
 * guards the log path, the failure flag and the listener, so lines from several threads come out
 * whole and one after another. The standard-error handler uses none of this state.
 */
#include "utils/loghandler.h"

#include "utils/apppaths.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTextStream>

#include <cstdio>

namespace ZymLog {
namespace {

// The function-local static is built on first use, so a message logged while other globals are
// still being set up finds a ready mutex. It is not recursive: a listener that called
// setLineListener would deadlock.
QMutex& handlerLock()
{
    static QMutex lock;
    return lock;
}

// Guarded by handlerLock().
QString g_logPath;
bool g_openFailureReported = false;
LineListener g_listener;

void appendUtf8(QFile& file, const QString& text)
{
    QTextStream stream(&file);
    // Without this the stream would encode in the locale's codec, and text outside it would be
    // lost.
    stream.setCodec("UTF-8");
    stream << text;
    stream.flush();
}

// Keeps the last mebibyte in a fresh Log.txt and the whole old log in .bak.
void rotateIfNeeded(const QString& path)
{
    // The size is read after the handler has closed the file, so it includes the line just
    // written. At exactly 10485760 bytes rotation starts: reading begins at 10485760 - 1048576 =
    // 9437184 and takes the last 1048576 bytes.
    const qint64 size = QFileInfo(path).size();
    if (size < kRotateThreshold)
        return;
    // The tail is read before the rename, and the inner scope closes the file first, since some
    // platforms refuse to rename an open file.
    QByteArray tail;
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return;
        in.seek(size - kKeptTail);
        tail = in.read(kKeptTail);
    }
    const QString backup = path + QStringLiteral(".bak");
    // QFile::rename does not overwrite, so an older backup has to go first; one backup is kept.
    if (QFile::exists(backup))
        QFile::remove(backup);
    if (!QFile::rename(path, backup))
        return; // tried again at the next message while still over the threshold
    QFile out(path);
    if (!out.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    appendUtf8(out, QString::fromUtf8(tail));
}

} // namespace

QString levelTag(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("<<Debug>>");
    case QtWarningMsg: return QStringLiteral("<<Warning>>");
    case QtCriticalMsg: return QStringLiteral("<<Critical>>");
    case QtFatalMsg: return QStringLiteral("<<Fatal>>");
    case QtInfoMsg: return QStringLiteral("<<Info>>");
    }
    return {};
}

QString sourceFileName(const char* path)
{
    if (!path)
        return {};
    const QString full = QString::fromUtf8(path);
    // Both separators count, because the compiler may record either. In "C:\src/app\main.cpp" they
    // are last found at 6 and 10, so the text from 11 on, "main.cpp", is kept; with neither, both
    // are -1 and the whole string is returned.
    const int cut = qMax(full.lastIndexOf(QLatin1Char('/')), full.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? full : full.mid(cut + 1);
}

QString formatFileLine(QtMsgType type, const QMessageLogContext& context,
                       const QString& message, const QDateTime& when)
{
    // The message is joined on, not passed through arg(), so a "%1" inside it stays as it is. A
    // result looks like "[2026-01-02 03:04:05.006] <<Info>> main.cpp 12  ready", with two spaces
    // before the message.
    return when.toString(QStringLiteral("[yyyy-MM-dd hh:mm:ss.zzz]")) + QLatin1Char(' ')
        + levelTag(type) + QLatin1Char(' ')
        + QStringLiteral("%1 %2 ").arg(sourceFileName(context.file)).arg(context.line)
        + QLatin1Char(' ') + message;
}

QByteArray formatDebugOutputLine(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message)
{
    const char* format = nullptr;
    switch (type) {
    case QtDebugMsg: format = "Debug: %s (%s:%u, %s  %s)\n"; break;
    case QtWarningMsg: format = "Warning: %s (%s:%u, %s  %s)\n"; break;
    case QtCriticalMsg: format = "Critical: %s (%s:%u, %s  %s)\n"; break;
    case QtFatalMsg: format = "Fatal: %s (%s:%u, %s  %s)\n"; break;
    case QtInfoMsg: format = "Info: %s (%s:%u, %s  %s)\n"; break;
    }
    if (!format)
        return {};
    const QByteArray text = message.toLocal8Bit();
    // The first pass writes nothing and returns the length needed. Null context fields, usual in
    // builds without message context, become "" because "%s" must not get a null pointer.
    const int size = std::snprintf(nullptr, 0, format, text.constData(),
                                   context.file ? context.file : "", unsigned(context.line),
                                   context.function ? context.function : "",
                                   context.category ? context.category : "");
    QByteArray line(size, Qt::Uninitialized);
    // The extra byte is for the terminating null, for which QByteArray keeps room beyond its size.
    std::snprintf(line.data(), size_t(size) + 1, format, text.constData(),
                  context.file ? context.file : "", unsigned(context.line),
                  context.function ? context.function : "",
                  context.category ? context.category : "");
    return line;
}

void fileMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker lock(&handlerLock());
    // The path is fixed at the first message and then kept until resetForTests clears it.
    if (g_logPath.isEmpty())
        g_logPath = AppPaths::logFile();
    const QString line = formatFileLine(type, context, message, QDateTime::currentDateTime());
    QFile file(g_logPath);
    // Opening and closing for each message hands the line to the system before Qt aborts on a
    // fatal one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        appendUtf8(file, line + QStringLiteral("\r\n"));
        file.close();
        rotateIfNeeded(g_logPath);
    } else if (!g_openFailureReported) {
        // Set once and not cleared by a later success, so a log that stays unwritable gives one
        // notice, not one per message.
        g_openFailureReported = true;
        std::fprintf(stderr, "Zym: the log file %s cannot be opened; log lines are lost\n",
                     qPrintable(g_logPath));
    }
    // The listener gets the line without its CR LF, and gets it even when the file could not be
    // opened.
    if (g_listener)
        g_listener(line);
}

void debugOutputHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray line = formatDebugOutputLine(type, context, message);
    if (!line.isEmpty()) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
}

void installFileHandler() { qInstallMessageHandler(fileMessageHandler); }
void installDebugOutputHandler() { qInstallMessageHandler(debugOutputHandler); }
void restoreDefaultHandler() { qInstallMessageHandler(nullptr); }

void setLineListener(LineListener listener)
{
    // Since listeners run under this lock, the old one is no longer running once this returns. An
    // empty function switches listening off.
    QMutexLocker lock(&handlerLock());
    g_listener = std::move(listener);
}

void resetForTests()
{
    QMutexLocker lock(&handlerLock());
    g_logPath.clear();
    g_openFailureReported = false;
}

} // namespace ZymLog
