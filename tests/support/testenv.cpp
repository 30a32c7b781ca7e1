#include "testenv.h"

#include "platform/platform.h"
#include "utils/apppaths.h"
#include "utils/loghandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {
// The variables a case sets exist from the start, empty when the test runs
// without them. Adding a variable reallocates the process environment, and a
// thread reading it meanwhile (the embedded browser's GPU thread calls getenv
// while it makes a context) can read freed memory; a value replaced in place
// moves nothing. An empty value reads as unset everywhere they are read.
const bool kCaseVariablesExist = [] {
    for (const char* name : {"ZYM_APPDIR", "XDG_RUNTIME_DIR"})
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, QByteArray());
    return true;
}();

void putFirstOnLibraryPath(QProcessEnvironment& env, const QString& folder)
{
    const QString path = env.value(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), path.isEmpty() ? folder : folder + QLatin1Char(':') + path);
}
} // namespace

TestEnv::TestEnv()
    : m_oldAppDir(qgetenv("ZYM_APPDIR"))
    , m_oldRuntimeDir(qgetenv("XDG_RUNTIME_DIR"))
{
    QFile::setPermissions(m_runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("ZYM_APPDIR", QFile::encodeName(m_appDir.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
    ZymLog::resetForTests();
    m_previousHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(m_previousHandler);
}

TestEnv::~TestEnv()
{
    qInstallMessageHandler(m_previousHandler);
    ZymLog::resetForTests();
    AppPaths::setWritableCheck({});
    Platform::instance().shutdown();
    qputenv("ZYM_APPDIR", m_oldAppDir);
    qputenv("XDG_RUNTIME_DIR", m_oldRuntimeDir);
}

QProcessEnvironment TestEnv::processEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZYM_APPDIR"), appDir());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    putFirstOnLibraryPath(env, dropInDir());
    // A child Zym would otherwise put its hot keys and input hooks on the
    // desktop of whoever runs the tests.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("HOME"), homeDir());
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.remove(QLatin1String(xdg));
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return env;
}

QProcessEnvironment TestEnv::x11ProcessEnvironment() const
{
    QProcessEnvironment env = processEnvironment();
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        qWarning("TestEnv: no DISPLAY for an X11 child; run the test through with-xvfb.sh (zym_add_test X11)");
    else
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

QByteArray TestEnv::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestEnv::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString TestEnv::binDir()
{
    const QString fromCtest = qEnvironmentVariable("ZYM_BIN_DIR");
    return fromCtest.isEmpty() ? QCoreApplication::applicationDirPath() : fromCtest;
}

void TestEnv::awaitEnd(QProcess& child, int waitMs)
{
    if (child.state() == QProcess::NotRunning || child.waitForFinished(waitMs))
        return;
    child.kill();
    child.waitForFinished(waitMs);
}

QString TestEnv::dropInDir()
{
    return QDir::cleanPath(binDir() + QStringLiteral("/../fakehid"));
}
