/*
 * Runs a typing target as a child process and collects the lines it prints. After start(),
 * waitReady() spins the event loop until onOutput() has seen "ready"; text, Return and clipboard
 * reports arrive through the same slot. Commands go the other way through send().
 */
#include "targetprocess.h"

#include "testenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QUrl>

TargetProcess::TargetProcess(Kind kind, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &TargetProcess::onOutput);
}

TargetProcess::~TargetProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Written directly, because a call queued by send() would be dropped with this object.
        m_process.write("quit\n");
        TestEnv::awaitEnd(m_process, 3000);
    }
}

QString TargetProcess::program(Kind kind)
{
    return QDir(TestEnv::binDir())
        .filePath(kind == GtkEntry ? QStringLiteral("zym-gtk-typing-target") : QStringLiteral("zym-typing-target"));
}

bool TargetProcess::start(const QStringList& arguments)
{
    m_process.start(program(m_kind), arguments);
    return m_process.waitForStarted(5000);
}

bool TargetProcess::waitReady(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A target that exits ends the wait early instead of using up the timeout.
    while (!m_ready && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_ready;
}

void TargetProcess::send(const QByteArray& command)
{
    // The process belongs to this object's thread, so the write is queued there and happens once
    // that thread handles events.
    QMetaObject::invokeMethod(
        this, [this, command] { m_process.write(command + '\n'); }, Qt::QueuedConnection);
}

void TargetProcess::onOutput()
{
    m_pending += m_process.readAllStandardOutput();
    int end;
    // Output may arrive in pieces: "text a\nte" gives one line and leaves "te" pending until the
    // rest comes.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line == "ready")
            m_ready = true;
        else if (line.startsWith("text "))
            m_texts << QUrl::fromPercentEncoding(line.mid(5));
        else if (line == "return")
            ++m_returns;
        else if (line.startsWith("clipboard "))
            m_clipboard << QUrl::fromPercentEncoding(line.mid(10));
    }
}

QString TargetProcess::readClipboardElsewhere(int timeoutMs)
{
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(program(), {QStringLiteral("--print-clipboard")});
    const QDeadlineTimer deadline(timeoutMs);
    while (reader.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A reader still running at the deadline is killed. One that could not start has no output and
    // ends in "<bad answer>".
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(3000);
        return QStringLiteral("<no answer>");
    }
    const QByteArray line = reader.readAllStandardOutput().trimmed();
    return line.startsWith("clipboard ") ? QUrl::fromPercentEncoding(line.mid(10))
                                         : QStringLiteral("<bad answer>");
}
