#pragma once
#include "platform/devicenotifier.h"

class QSocketNotifier;

// USB arrival and removal from the kernel's uevents, read on a netlink socket
// on the GUI thread. Only messages the kernel itself sent are read (sender
// port 0, the kernel's multicast group), so no other process can fake a plug.
class UeventDeviceNotifier : public DeviceNotifier {
    Q_OBJECT
public:
    explicit UeventDeviceNotifier(QObject* parent = nullptr);
    ~UeventDeviceNotifier() override;

    bool start() override;
    void stop() override;
    bool isRunning() const { return m_fd >= 0; }

    // One message as it came off the socket: emits its notice, if any.
    void handleMessage(const QByteArray& message);
    // Messages read and dropped because a process, not the kernel, sent them.
    int foreignMessages() const { return m_foreign; }

private:
    void readMessages();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    int m_foreign = 0;
};
