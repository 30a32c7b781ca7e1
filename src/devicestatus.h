#pragma once
// What the main window's footer shows of the mouse, and when it warns of a
// low battery: pure rules, so the window only applies them.
#include <QString>

#include <optional>

namespace DeviceStatus {

// The link-mode picture (0 to 4) for the mouse's link model: 2 -> 1, 3 -> 2,
// 4 -> 3, 5 -> 4, anything else 0.
int linkModePicture(int linkModel);
QString linkModeStyle(int picture);

// A battery reading the footer shows: 1 to 100.
bool isBatteryReading(int percent);
// "battery_100" from 95, "battery_0" up to 9, else the tens ("battery_40").
QString batteryIconName(int percent);
QString batteryIconStyle(int percent);

} // namespace DeviceStatus

// One low-battery box per threshold (25, 20, 15, 10, 5) as the battery falls;
// re-armed once the battery is above 30 again. At most one box is open.
class LowBatteryWarnings {
public:
    static constexpr int kThresholds[] = {25, 20, 15, 10, 5};

    // Call for every battery reading (1 to 100): true when a box showing
    // `percent` is due now. The caller then calls opened(), shows the box,
    // and closed(percent).
    bool isDue(int percent);
    void opened() { m_open = true; }
    void closed(int percent);

    int lastWarnedLevel() const { return m_lastWarned; }
    bool isOpen() const { return m_open; }

private:
    int m_lastWarned = 100;
    bool m_open = false;
};
