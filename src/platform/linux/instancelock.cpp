#include "platform/linux/instancelock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::State InstanceLock::tryLock(const QString& path)
{
    release();
    m_error.clear();
    // Close-on-exec: a child the program starts must not hold the lock on
    // after the program has gone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return State::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return State::Held;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return State::HeldByOther;
    m_error = QString::fromLocal8Bit(std::strerror(error));
    return State::Unavailable;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);  // drops the lock
    m_fd = -1;
}
