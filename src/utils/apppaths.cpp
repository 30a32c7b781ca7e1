/*
 * Settles on one folder and derives the path of each kept file from it. The path functions go
 * through filePath to appDir, which decides anew at each call, so the answer follows the
 * environment variable and an injected check; only the result of the real write probe is kept. One
 * mutex guards the injected check, the kept result and the last folder reported.
 */
#include "utils/apppaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QMutex g_mutex;
AppPaths::WritableCheck g_writableCheck;

// Tries a real file instead of reading permission bits. Qt fills in the X's with a unique name and
// removes the file when probe goes out of scope.
bool probeWritable(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.zym-write-test-XXXXXX"));
    return probe.open();
}

// The default probe creates a file, so its answer for the program folder is
// kept; an injected check is asked every time.
bool ownFolderWritable(const QString& own)
{
    static QString probedFolder;
    static bool probedWritable = false;
    QMutexLocker lock(&g_mutex);
    // The check is copied under the lock and called after it is released, so a check that itself
    // uses AppPaths cannot block on this non-recursive mutex.
    if (g_writableCheck) {
        const AppPaths::WritableCheck check = g_writableCheck;
        lock.unlock();
        return check(own);
    }
    if (probedFolder != own) {
        probedFolder = own;
        probedWritable = probeWritable(own);
    }
    return probedWritable;
}
}

namespace {
// Said once per folder, so the log tells where the settings and the log went
// without repeating it at every path asked for.
void reportFallbackOnce(const QString& own, const QString& data)
{
    static QString reported;
    {
        QMutexLocker lock(&g_mutex);
        if (reported == data)
            return;
        // Set before the message goes out, and the lock ends with this block: a message handler
        // that asks for logFile() comes back here, finds the folder already reported and returns.
        reported = data;
    }
    qInfo() << "the program folder is not writable:" << own << "; the application folder is" << data;
}
}

// An empty function brings the real probe back.
void AppPaths::setWritableCheck(WritableCheck check)
{
    QMutexLocker lock(&g_mutex);
    g_writableCheck = std::move(check);
}

// Keeps no answer, unlike ownFolderWritable: without an injected check, each call creates a probe
// file.
bool AppPaths::isWritableFolder(const QString& folder)
{
    WritableCheck check;
    {
        QMutexLocker lock(&g_mutex);
        check = g_writableCheck;
    }
    return check ? check(folder) : probeWritable(folder);
}

QString AppPaths::programDir()
{
    // applicationDirPath() needs the application object. Before it exists, the Linux link to the
    // running executable gives the folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString AppPaths::appDir()
{
    const QString overridden = qEnvironmentVariable("ZYM_APPDIR");
    if (!overridden.isEmpty()) {
        QDir().mkpath(overridden);
        return QDir(overridden).absolutePath();
    }
    const QString own = programDir();
    if (ownFolderWritable(own))
        return own;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share/Zym");
    if (!QDir().mkpath(data))
        qWarning() << "the per-user data folder could not be created:" << data;
    reportFallbackOnce(own, data);
    return data;
}

QString AppPaths::filePath(const QString& name)
{
    return appDir() + QLatin1Char('/') + name;
}

QString AppPaths::optionIni() { return filePath(QStringLiteral("option.ini")); }
QString AppPaths::cmdkeyIni() { return filePath(QStringLiteral("cmdkey.ini")); }
QString AppPaths::deployIni() { return filePath(QStringLiteral("deploy.ini")); }
QString AppPaths::logFile() { return filePath(QStringLiteral("Log.txt")); }
// The one path here that ends in a slash, so a file name can be appended directly.
QString AppPaths::dumpDir() { return filePath(QStringLiteral("Dump/")); }
QString AppPaths::deviceDir() { return filePath(QStringLiteral("device")); }
QString AppPaths::database() { return filePath(QStringLiteral("test.db")); }
QString AppPaths::soundBin() { return filePath(QStringLiteral("sound.bin")); }
QString AppPaths::soundPcm() { return filePath(QStringLiteral("sound.pcm")); }
QString AppPaths::wavTmpDir() { return filePath(QStringLiteral("wavfileTmp")); }
QString AppPaths::ocrPng() { return filePath(QStringLiteral("ocr.png")); }
QString AppPaths::updateExe() { return filePath(QStringLiteral("Update.exe")); }
