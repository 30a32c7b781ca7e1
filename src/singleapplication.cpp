#include "singleapplication.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTextStream>
#include <QWidget>

#include <unistd.h>

namespace {
const QByteArray kMessage = QByteArrayLiteral("isRunnings");
constexpr int kConnectWaitMs = 1000;
constexpr int kReadWaitMs = 2000;

bool reachRunningInstance(const QString& name, int waitMs, bool sendMessage)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(waitMs))
        return false;
    if (sendMessage) {
        qDebug() << "DATA: isRunnings";
        socket.write(kMessage);
        socket.waitForBytesWritten(kConnectWaitMs);
    }
    socket.disconnectFromServer();
    return true;
}
}

namespace {
// A folder only this user can enter: made if missing, refused when it is a
// link or someone else's (another user could then replace or block the socket).
bool makePrivateFolder(const QString& folder)
{
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}

QString SingleApplication::socketPathFor(const QString& programFileName)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        // Without a runtime folder, a private folder per user keeps other
        // users from reaching or blocking the socket.
        folder = QDir::tempPath() + QStringLiteral("/zym-") + QString::number(::getuid());
        if (!makePrivateFolder(folder)) {
            qWarning() << "the instance folder is not this user's own; using one in the home folder:" << folder;
            folder = QDir::homePath() + QStringLiteral("/.cache/zym-") + QString::number(::getuid());
            makePrivateFolder(folder);
        }
    }
    return folder + QLatin1Char('/') + programFileName;
}

SingleApplication::SingleApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    m_serverName = socketPathFor(QFileInfo(applicationFilePath()).fileName());
    InitLocalConnection();
}

SingleApplication::~SingleApplication() = default;

void SingleApplication::InitLocalConnection()
{
    m_isRunning = false;
    if (reachRunningInstance(m_serverName, kConnectWaitMs, true)) {
        m_isRunning = true;
        return;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplication::NewLocalConnection);
    if (m_server->listen(m_serverName))
        return;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // A socket file is there but nobody answered. Ask once more before
        // removing it, so a live instance that was slow is never cut off.
        if (reachRunningInstance(m_serverName, kConnectWaitMs, true)) {
            qWarning() << "a running instance answered late; this start ends";
            m_isRunning = true;
            delete m_server;
            m_server = nullptr;
            return;
        }
        qDebug() << "removing the stale instance socket" << m_serverName;
        QLocalServer::removeServer(m_serverName);
        if (m_server->listen(m_serverName))
            return;
    }
    qWarning() << "single-instance socket could not listen:" << m_server->errorString();
}

void SingleApplication::NewLocalConnection()
{
    QLocalSocket* socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    connect(socket, &QLocalSocket::readyRead, this, &SingleApplication::socketReadyReadHandler);
    // Each later start leaves a socket behind; drop it once the peer is gone.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->waitForReadyRead(kReadWaitMs);
    if (mainWindow) {
        mainWindow->raise();
        showMainWindowNormal();
    }
}

void SingleApplication::socketReadyReadHandler()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (!socket)
        return;
    QTextStream stream(socket);
    const QString text = stream.readAll();
    qDebug() << "DATA:" << text;
    if (mainWindow && text == QLatin1String(kMessage))
        showMainWindowNormal();
}

void SingleApplication::showMainWindowNormal()
{
    mainWindow->showNormal();
    mainWindow->activateWindow();
    qDebug() << "raised the main window for a second start";
}
