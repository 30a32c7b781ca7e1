#pragma once
#include <QApplication>

class QLocalServer;

// The application object that keeps Zym to one instance per user. While it
// is constructed it tries to reach a running instance over a local socket in
// the user's runtime folder; a duplicate tells the first to come to the front
// and reports isRunning().
class SingleApplication : public QApplication {
    Q_OBJECT
public:
    SingleApplication(int& argc, char** argv);
    ~SingleApplication() override;

    bool isRunning() const { return m_isRunning; }
    QString serverName() const { return m_serverName; }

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

    QLocalServer* m_server = nullptr;
    QString m_serverName;
    bool m_isRunning = false;
};
