/*
 * Installs a static Qt message handler on construction and appends each message to one shared list
 * under one mutex, which the static readers search or join. The list and mutex are function-local
 * statics, so a second capture empties the first one's lines, and nested captures must end in
 * reverse order to restore the right handler.
 */
#pragma once
// Collects every log message while it lives (from any thread), in place of
// the usual handler, which it puts back when it goes.
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture()
    {
        QMutexLocker lock(&mutex());
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // The collected lines stay readable after this, until the next capture clears them.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static int count(const QString& part)
    {
        QMutexLocker lock(&mutex());
        int n = 0;
        for (const QString& l : std::as_const(lines()))
            n += l.contains(part) ? 1 : 0;
        return n;
    }
    static bool contains(const QString& part) { return count(part) > 0; }
    static QString text()
    {
        QMutexLocker lock(&mutex());
        return lines().join(QLatin1Char('\n'));
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker lock(&mutex());
        lines() << message;
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler m_previous = nullptr;
};
