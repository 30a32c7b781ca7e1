#pragma once
// Isolation for one test case: its own application folder (ZYM_APPDIR) and
// runtime folder (XDG_RUNTIME_DIR, mode 0700), the log handler's fixed path
// forgotten (and the message handler of the case's start put back, so Qt
// Test's own stays in force), the platform layer's fakes dropped when the case ends.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    bool isValid() const { return m_appDir.isValid() && m_runtimeDir.isValid() && m_homeDir.isValid(); }
    QString appDir() const { return m_appDir.path(); }
    QString runtimeDir() const { return m_runtimeDir.path(); }
    // The home folder of the case's Zym children (see processEnvironment).
    QString homeDir() const { return m_homeDir.path(); }
    QString path(const QString& name) const { return m_appDir.filePath(name); }

    // The environment a child Zym process of this case runs in: offscreen,
    // without any display of the machine's; HOME is homeDir() (the XDG
    // folders follow it), so the child's browser profile and NSS database
    // are the case's own (web/browserhome.h puts the test CA there); as root,
    // QTWEBENGINE_DISABLE_SANDBOX=1, without which Chromium ends the child
    // as soon as its browser context is made (with-xvfb.sh does the same for
    // X11 tests). The drop-in receiver (dropInDir()) comes first on
    // LD_LIBRARY_PATH, so no child reaches a real receiver;
    // ZYM_FAKE_RECEIVER* set on the environment configure it.
    QProcessEnvironment processEnvironment() const;
    // The same on X11: the private Xvfb the test runs under (with-xvfb.sh
    // sets its DISPLAY) and the xcb platform.
    QProcessEnvironment x11ProcessEnvironment() const;

    static QByteArray readFile(const QString& path);
    static bool writeFile(const QString& path, const QByteArray& bytes);
    // The directory holding the built binaries (build/bin).
    static QString binDir();
    // The folder of the drop-in receiver's libhidapi-hidraw.so.0 (build/fakehid).
    static QString dropInDir();
    // Waits up to `waitMs` for a child that was asked to end, then kills it,
    // so no test leaves a helper process behind.
    static void awaitEnd(QProcess& child, int waitMs);

private:
    QTemporaryDir m_appDir;
    QTemporaryDir m_runtimeDir;
    QTemporaryDir m_homeDir;
    QByteArray m_oldAppDir;
    QByteArray m_oldRuntimeDir;
    QtMessageHandler m_previousHandler = nullptr;
};
