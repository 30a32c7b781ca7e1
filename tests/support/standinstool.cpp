#include "standinstool.h"

#include "testenv.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

StandInsTool::~StandInsTool()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the program to end before the process object is destroyed.
    m_process.terminate();
    TestEnv::awaitEnd(m_process, 5000);
}

bool StandInsTool::start(const QString& folder, int timeoutMs)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(TestEnv::binDir() + QStringLiteral("/zym-standins"), {QStringLiteral("-o"), folder});
    if (!m_process.waitForStarted())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // Output collects across reads because the marker may arrive in pieces. An early exit or the
    // deadline also ends the loop.
    while (!m_output.contains("deploy.ini for Zym:") && m_process.state() == QProcess::Running
           && !deadline.hasExpired()) {
        m_process.waitForReadyRead(200);
        m_output += m_process.readAll();
    }
    return m_output.contains("deploy.ini for Zym:");
}

QString StandInsTool::websocketOrigin() const
{
    // Empty until the line has been read.
    static const QRegularExpression origin(QStringLiteral("websockets on (wss://127\\.0\\.0\\.1:\\d+)"));
    return origin.match(QString::fromUtf8(m_output)).captured(1);
}

QByteArray StandInsTool::output()
{
    m_output += m_process.readAll();
    return m_output;
}

