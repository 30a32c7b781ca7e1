#pragma once
// The drop-in receiver's mouse: the simulator, keeping a log that a test can
// read while the program runs: one line per command report written to the
// receiver and one per start or stop of the audio stream, in the words of
// dropinreceiver.h, each flushed as it is written.
#include "mousesimulator.h"

#include <QFile>
#include <QString>

#include <mutex>

class LoggingMouseSimulator : public MouseSimulator {
public:
    // The line for one written report: "write 00a55a065201ff00".
    static QByteArray writeLine(const QByteArray& report);

    // An empty file name keeps no log.
    LoggingMouseSimulator(const Profile& profile, const QString& logFile);
    ~LoggingMouseSimulator() override;

    // False when a log was asked for and its file cannot be written.
    bool logIsOpen() const { return m_log.isOpen(); }

    void onOutputReport(const QByteArray& report) override;

private:
    void append(const QByteArray& line);

    std::mutex m_logMutex; // one report and its lines at a time
    QFile m_log;
};
