/*
 * Turns the mouse's link model and battery level into picture names and style sheets without
 * keeping state, while LowBatteryWarnings remembers the last warned level so that a falling
 * battery does not repeat a warning.
 */
#include "devicestatus.h"

namespace DeviceStatus {

int linkModePicture(int linkModel)
{
    switch (linkModel) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 0;
    }
}

QString linkModeStyle(int picture)
{
    return QStringLiteral("border-image: url(:/resources/images/product/connect_mode/connect_mode%1.png)").arg(picture);
}

bool isBatteryReading(int percent)
{
    return percent >= 1 && percent <= 100;
}

QString batteryIconName(int percent)
{
    if (percent >= 95)
        return QStringLiteral("battery_100");
    if (percent <= 9)
        return QStringLiteral("battery_0");
    // Integer division drops the last digit: 47 / 10 * 10 gives 40, hence "battery_40".
    return QStringLiteral("battery_%1").arg(percent / 10 * 10);
}

QString batteryIconStyle(int percent)
{
    return QStringLiteral("border-image: url(:/resources/icons/battery/%1.png)").arg(batteryIconName(percent));
}

} // namespace DeviceStatus

bool LowBatteryWarnings::isDue(int percent)
{
    if (percent > 30) {
        m_lastWarned = 100;
        return false;
    }
    // A reading of exactly 30 neither re-arms the warnings nor raises one.
    if (percent > 29 || percent >= m_lastWarned || m_open)
        return false;
    // A threshold is due once the battery has reached it and the last warning was above it. From
    // 100, a reading of 24 meets 25 and warns. After closed(24), 22 is silent, since 25 is not
    // below 24 and 20 is not reached yet; 20 warns again.
    for (int threshold : kThresholds)
        if (percent <= threshold && threshold < m_lastWarned)
            return true;
    return false;
}

void LowBatteryWarnings::closed(int percent)
{
    m_open = false;
    m_lastWarned = percent;
}
