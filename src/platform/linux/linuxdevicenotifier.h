#pragma once
#include "platform/devicenotifier.h"

#include <QString>

// USB arrival and removal on Linux: from udev's monitor where udev runs (its
// events come after its rules have set the user's access to the device),
// else from the kernel's uevents (containers and other systems without udev).
class LinuxDeviceNotifier : public DeviceNotifier {
    Q_OBJECT
public:
    enum class Source { None, Udev, Kernel };

    // udev runs when its control socket is there.
    explicit LinuxDeviceNotifier(QObject* parent = nullptr,
                                 const QString& udevControl = QStringLiteral("/run/udev/control"));
    ~LinuxDeviceNotifier() override;

    bool start() override;
    void stop() override;
    Source source() const { return m_source; }

private:
    bool follow(DeviceNotifier* notifier);

    QString m_udevControl;
    DeviceNotifier* m_active = nullptr;
    Source m_source = Source::None;
};
