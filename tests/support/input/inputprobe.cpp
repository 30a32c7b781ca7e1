/*
 * Drives the probe process through its pipes: one-line commands go to its standard input, and
 * readLines() turns each line it prints into member state. The waiting methods watch that state
 * while an event loop, or a blocking wait on the process, lets readyReadStandardOutput run
 * readLines(). start() has to come first, because commands need a running process and reports come
 * only from it.
 */
#include "inputprobe.h"

#include "testenv.h"

#include <QDeadlineTimer>
#include <QTest>

InputProbe::InputProbe(QObject* parent) : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &InputProbe::readLines);
}

InputProbe::~InputProbe()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    command("quit");
    TestEnv::awaitEnd(m_process, 3000);
}

bool InputProbe::start(const QString& text)
{
    QStringList args;
    if (!text.isEmpty())
        args << QStringLiteral("--text") << text;
    // The probe reports its text only after a change, so the starting text is recorded here;
    // otherwise text() would stay empty until the first edit.
    m_text = text;
    m_process.start(TestEnv::binDir() + QStringLiteral("/zym-inputprobe"), args);
    if (!m_process.waitForStarted(5000))
        return false;
    return QTest::qWaitFor([&] { return m_ready; }, 10000);
}

void InputProbe::command(const QByteArray& line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(1000);
}

bool InputProbe::waitForText(const QString& expected, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_text == expected; }, timeoutMs);
}

bool InputProbe::waitForTextBlocking(const QString& expected, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // waitForReadyRead() emits readyReadStandardOutput itself, so readLines() updates m_text
    // although no event loop runs. The minimum of 1 ms covers a deadline that passes between the
    // check and this call.
    while (m_text != expected && !deadline.hasExpired())
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    return m_text == expected;
}

bool InputProbe::waitForSelection(const QString& expected, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_selection == expected; }, timeoutMs);
}

bool InputProbe::waitForKeysym(unsigned long keysym, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_keysyms.contains(keysym); }, timeoutMs);
}

bool InputProbe::ownClipboard(int timeoutMs)
{
    // Cleared first, so that the answer to an earlier call can't satisfy this wait.
    m_owned = false;
    command("own-clipboard");
    return QTest::qWaitFor([&] { return m_owned; }, timeoutMs);
}

QString InputProbe::readClipboard(int timeoutMs)
{
    // Counting the answers, not comparing them, lets a second read with the same result be seen as
    // new.
    const int before = m_clipboardReads.size();
    command("read-clipboard");
    if (!QTest::qWaitFor([&] { return m_clipboardReads.size() > before; }, timeoutMs))
        return QString();
    return m_clipboardReads.last();
}

void InputProbe::readLines()
{
    // A read can end in the middle of a line, so the rest stays in m_pending. "text 68" followed
    // by "69\n" gives one report, "hi", not two.
    m_pending += m_process.readAllStandardOutput();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        const QList<QByteArray> parts = line.split(' ');
        if (parts.value(0) == "ready" && parts.size() == 5) {
            m_geometry = QRect(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt());
            m_ready = true;
        } else if (parts.value(0) == "key") {
            m_keysyms.append(parts.value(1).toULong(nullptr, 16));
        } else if (parts.value(0) == "selection") {
            m_selection = QString::fromUtf8(QByteArray::fromHex(parts.value(1)));
        } else if (parts.value(0) == "owned") {
            m_owned = true;
        } else if (parts.value(0) == "clipboard" && parts.size() == 3) {
            const QString text = parts[1] == "-" ? QString() : QString::fromUtf8(QByteArray::fromHex(parts[1]));
            m_clipboardReads << text + QLatin1Char(' ') + QString::fromLatin1(parts[2]);
        } else if (parts.value(0) == "text") {
            m_text = QString::fromUtf8(QByteArray::fromHex(parts.value(1)));
        }
    }
}
