/*
 * Reads kernel uevents from a netlink socket and emits a signal for each plug or unplug of a USB
 * device. start() binds the socket and attaches a notifier, through which the event loop calls
 * readMessages(); that empties the socket, drops cut or foreign messages and gives the rest to
 * handleMessage(). The descriptor doubles as the running state: it is -1 whenever the notifier is
 * stopped.
 */
#include "platform/linux/ueventdevicenotifier.h"

#include "platform/linux/ueventparser.h"

#include <QDebug>
#include <QSocketNotifier>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr unsigned kKernelGroup = 1; // udev's own re-broadcasts go to group 2
constexpr int kMaxMessage = 8192;    // a uevent fits in a page or two
}

UeventDeviceNotifier::UeventDeviceNotifier(QObject* parent)
    : DeviceNotifier(parent)
{
}

UeventDeviceNotifier::~UeventDeviceNotifier() { stop(); }

bool UeventDeviceNotifier::start()
{
    if (m_fd >= 0)
        return true;
    // Non-blocking is essential: readMessages() loops until the socket reports EAGAIN and would
    // otherwise hang the event loop.
    const int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (fd < 0) {
        qWarning() << "uevent socket:" << strerror(errno);
        return false;
    }
    sockaddr_nl addr{};
    addr.nl_family = AF_NETLINK;
    // A bit mask of groups, in which the value 1 selects group 1. The port id stays 0, which lets
    // the kernel assign one.
    addr.nl_groups = kKernelGroup;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) {
        qWarning() << "uevent bind:" << strerror(errno);
        close(fd);
        return false;
    }
    // Stored only after bind() succeeded, so a failed start leaves nothing for stop() to undo.
    m_fd = fd;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, &UeventDeviceNotifier::readMessages);
    qDebug() << "USB notices from kernel uevents";
    return true;
}

void UeventDeviceNotifier::stop()
{
    if (m_fd < 0)
        return;
    // Deleted before the close, so that the notifier never watches a closed descriptor.
    delete m_notifier;
    m_notifier = nullptr;
    close(m_fd);
    m_fd = -1;
}

void UeventDeviceNotifier::readMessages()
{
    char buffer[kMaxMessage];
    for (;;) {
        // Made anew each round, because recvmsg() overwrites the address, its length and the
        // flags.
        sockaddr_nl sender{};
        iovec iov{buffer, sizeof buffer};
        msghdr msg{};
        msg.msg_name = &sender;
        msg.msg_namelen = sizeof sender;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        const ssize_t n = recvmsg(m_fd, &msg, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                qWarning() << "uevent read:" << strerror(errno);
            return;
        }
        // A cut message may have lost the fields the parser needs, so it is dropped whole and
        // reading goes on.
        if (msg.msg_flags & MSG_TRUNC) {
            qWarning() << "uevent message too long, ignored";
            continue;
        }
        // Port id 0 is the kernel's own; a message from a process carries another number.
        if (msg.msg_namelen != sizeof sender || sender.nl_pid != 0) {
            ++m_foreign;
            qWarning() << "uevent not from the kernel, ignored";
            continue;
        }
        handleMessage(QByteArray(buffer, int(n)));
    }
}

void UeventDeviceNotifier::handleMessage(const QByteArray& message)
{
    const auto notice = UeventParser::parse(message);
    if (!notice)
        return;
    qDebug() << (notice->arrived ? "USB arrival" : "USB removal") << notice->interfaceName;
    if (notice->arrived)
        emit deviceArrived(notice->interfaceName);
    else
        emit deviceRemoved(notice->interfaceName);
}
