#include "singleapplication.h"

#include "platform/linux/instancelock.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTextStream>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <unistd.h>

namespace {
const QByteArray kMessage = QByteArrayLiteral("isRunnings");
constexpr int kConnectWaitMs = 1000;
constexpr int kReadWaitMs = 2000;
constexpr int kRetryPauseMs = 20;

bool sendToRunningInstance(const QString& name, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(waitMs))
        return false;
    qDebug() << "DATA: isRunnings";
    socket.write(kMessage);
    socket.waitForBytesWritten(kConnectWaitMs);
    socket.disconnectFromServer();
    return true;
}

// The lock's holder may have won a moment ago and not listen yet: keep
// trying for the whole wait.
bool sendToStartingInstance(const QString& name, int waitMs)
{
    QElapsedTimer timer;
    timer.start();
    do {
        // Never 0 or less: -1 would wait without limit.
        if (sendToRunningInstance(name, std::max(1, waitMs - int(timer.elapsed()))))
            return true;
        QThread::msleep(kRetryPauseMs);
    } while (timer.elapsed() < waitMs);
    return false;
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
    // Made first, so it runs ahead of every other clean-up at quit.
    connect(this, &QCoreApplication::aboutToQuit, this, &SingleApplication::releaseInstance);
    InitLocalConnection();
}

SingleApplication::~SingleApplication()
{
    releaseInstance();
}

void SingleApplication::InitLocalConnection()
{
    m_isRunning = false;
    m_lock = std::make_unique<InstanceLock>();
    switch (m_lock->tryLock(m_serverName + QStringLiteral(".lock"))) {
    case InstanceLock::State::HeldByOther:
        m_lock.reset();
        m_isRunning = true;
        if (!sendToStartingInstance(m_serverName, kConnectWaitMs))
            qWarning() << "another instance runs but did not answer; this start ends";
        return;
    case InstanceLock::State::Unavailable:
        // Then the socket alone decides, as without a lock: a bind onto a
        // live socket fails, so a running instance is still never replaced.
        qWarning() << "the instance lock cannot be taken:" << m_lock->errorString()
                   << "; the socket alone decides";
        m_lock.reset();
        break;
    case InstanceLock::State::Held:
        break;
    }
    if (sendToRunningInstance(m_serverName, kConnectWaitMs)) {
        // An instance that took no lock (an older build) answered.
        m_isRunning = true;
        m_lock.reset();
        return;
    }
    m_server = new QLocalServer(this);
    // No access option: with one, Qt binds elsewhere and renames the socket
    // onto the name, replacing whatever is there. The folder is the user's
    // own already.
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplication::NewLocalConnection);
    if (m_server->listen(m_serverName))
        return;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // A socket file is there but nobody answered. Ask once more before
        // removing it, so a live instance that was slow is never cut off.
        if (sendToRunningInstance(m_serverName, kConnectWaitMs)) {
            qWarning() << "a running instance answered late; this start ends";
            m_isRunning = true;
            m_lock.reset();
            delete m_server;
            m_server = nullptr;
            return;
        }
        qDebug() << "removing the stale instance socket" << m_serverName;
        QLocalServer::removeServer(m_serverName);
        if (m_server->listen(m_serverName))
            return;
    }
    // With the lock held this start stays the only instance all the same.
    qWarning() << "single-instance socket could not listen:" << m_server->errorString();
}

void SingleApplication::releaseInstance()
{
    if (m_server && m_server->isListening()) {
        m_server->close();
        qDebug() << "single-instance socket closed";
    }
    if (m_lock)
        m_lock->release();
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
