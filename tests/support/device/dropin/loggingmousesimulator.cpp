#include "loggingmousesimulator.h"

#include "dropinreceiver.h"

QByteArray LoggingMouseSimulator::writeLine(const QByteArray& report)
{
    return QByteArrayLiteral("write ") + report.toHex();
}

LoggingMouseSimulator::LoggingMouseSimulator(const Profile& profile, const QString& logFile)
    : MouseSimulator(profile)
{
    if (!logFile.isEmpty()) {
        m_log.setFileName(logFile);
        // Appended to: a program started again with the same log keeps the
        // lines of its earlier run.
        m_log.open(QIODevice::WriteOnly | QIODevice::Append);
    }
}

LoggingMouseSimulator::~LoggingMouseSimulator()
{
    // No report reaches this part of the object once it is going.
    unplug();
}

void LoggingMouseSimulator::onOutputReport(const QByteArray& report)
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    const bool wasStreaming = isStreaming();
    append(writeLine(report));
    MouseSimulator::onOutputReport(report);
    const bool streaming = isStreaming();
    if (streaming != wasStreaming)
        append(streaming ? FakeReceiver::kStreamingStarted : FakeReceiver::kStreamingStopped);
}

void LoggingMouseSimulator::append(const QByteArray& line)
{
    if (!m_log.isOpen())
        return;
    m_log.write(line + '\n');
    m_log.flush();
}
