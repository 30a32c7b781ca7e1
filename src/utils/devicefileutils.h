#pragma once
#include <QString>

class DeviceFileUtils {
public:
    // True the first time `name` runs; then the marker device/<name>.flag is
    // made. Names are limited to letters, digits, "_", "-", "." and single
    // spaces between them (no path).
    static bool checkFirstRunByFile(const QString& name);
    static bool isSafeMarkerName(const QString& name);
};
