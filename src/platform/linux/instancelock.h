#pragma once
#include <QString>

// An exclusive lock on a file (flock) that decides, atomically, which of
// several starts is the running instance. The kernel drops the lock when the
// holder ends in any way, a crash or SIGKILL too, so a dead instance never
// keeps the next start out; a stopped one keeps its lock. The lock file
// itself stays: removing it would let two starts lock two different files.
class InstanceLock {
public:
    enum class State {
        Held,        // this process is the instance
        HeldByOther, // another live process is
        Unavailable, // the file cannot be opened or locked; nothing decided
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries once, without waiting.
    State tryLock(const QString& path);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    // Why the last tryLock answered Unavailable.
    QString errorString() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};
