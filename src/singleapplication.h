#pragma once
#include <QApplication>

#include <memory>

class InstanceLock;
class QLocalServer;

// The application object that keeps Zym to one instance per user. While it
// is constructed it decides whether it is the instance: the process that holds
// an exclusive lock on a file beside the socket is, so starts that come at the
// same moment cannot both win, and a stopped instance is never replaced. A
// duplicate reaches the running instance over the local socket in the user's
// runtime folder, tells it to come to the front and reports isRunning().
class SingleApplication : public QApplication {
    Q_OBJECT
public:
    SingleApplication(int& argc, char** argv);
    ~SingleApplication() override;

    bool isRunning() const { return m_isRunning; }
    QString serverName() const { return m_serverName; }

    // Stops being the instance: closes the server (its socket file goes) and
    // then drops the lock, so a start during the rest of the shutdown runs.
    // Called when the event loop ends, before any wait for background work.
    void releaseInstance();

    // The window raised when a second start is attempted; not owned.
    QWidget* mainWindow = nullptr;

    // The socket path for a program file name: in $XDG_RUNTIME_DIR, else in a
    // per-user folder under the temporary folder.
    static QString socketPathFor(const QString& programFileName);

private slots:
    void NewLocalConnection();
    void socketReadyReadHandler();

private:
    void InitLocalConnection();
    void showMainWindowNormal();

    std::unique_ptr<InstanceLock> m_lock;
    QLocalServer* m_server = nullptr;
    QString m_serverName;
    bool m_isRunning = false;
};
