/*
 * Resolves shortcuts through the platform layer, derives the machine's identifiers and runs child
 * processes with a time limit. For the identifier, raw bytes come from a replaceable source or the
 * system files and are cleaned, and a caller can then hash the result into an id fit to send out.
 */
#include "utils/systemutils.h"

#include "platform/platform.h"

#include <QDebug>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>

namespace {
// Not a secret: it only makes the hash this program's own, so the id matches
// no other program's id of the same machine.
const QByteArray kAppIdKey = QByteArrayLiteral("Zym upload folder id");
// Half of the MAC: 32 of its 64 hex digits, or 16 of its 32 bytes.
constexpr int kAppIdHexDigits = 32;

QMutex g_sourceLock;
MachineIdSource g_source;

QByteArray readMachineIdFile()
{
    // The first file that opens decides, even if it is empty; the second is tried only when the
    // first cannot be opened.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}
}

QString resolveLnkTarget(const QString& path)
{
    return Platform::instance().shellLinks().resolveTarget(path);
}

QStringList resolveLnkCommand(const QString& path)
{
    return Platform::instance().shellLinks().resolveCommand(path);
}

void setMachineIdSource(MachineIdSource source)
{
    QMutexLocker lock(&g_sourceLock);
    g_source = std::move(source);
}

QString cleanMachineId(const QString& raw)
{
    QString text = raw;
    // "UUID  \r\nAB12 \r\n" becomes "AB12". Line breaks are dropped, not turned into spaces, so an
    // id split over two lines is joined.
    text.remove(QStringLiteral("uuid"), Qt::CaseInsensitive);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text.simplified();
}

QString getMachineUuid()
{
    MachineIdSource source;
    {
        // The source is copied under the lock and called outside it, so a slow source blocks no
        // other thread and may itself call setMachineIdSource.
        QMutexLocker lock(&g_sourceLock);
        source = g_source;
    }
    const QByteArray raw = source ? source() : readMachineIdFile();
    return cleanMachineId(QString::fromLocal8Bit(raw));
}

QString appSpecificMachineId(const QString& machineId)
{
    if (machineId.isEmpty())
        return {};
    const QByteArray mac = QMessageAuthenticationCode::hash(machineId.toUtf8(), kAppIdKey, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex().left(kAppIdHexDigits));
}

ProcessResult runProcessBounded(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    // The limit applies to starting and to finishing separately: 3000 can block for about 6
    // seconds, plus up to one more after a kill. A failed start returns the defaults, ok false and
    // exit code -1.
    if (!process.waitForStarted(timeoutMs)) {
        qWarning() << "process could not be started:" << program;
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        qWarning() << "process did not finish in" << timeoutMs << "ms and was stopped:" << program;
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    // Here ok means that the child did not crash; a non-zero exit code still leaves it true, so
    // callers must check exitCode too.
    result.ok = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    return result;
}
