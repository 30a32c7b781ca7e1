#pragma once
#include <QString>

// Deployment settings: service hosts, base URLs, the product key, fixed
// regions and the extra CA file, from deploy.ini in the application folder.
// Values are never logged. A missing key gives the caller's default, which is
// the value the program ships with.
class DeploySettings {
public:
    static QString value(const QString& key, const QString& defaultValue = QString());
    static void setValue(const QString& key, const QString& value);

    // The extra CA bundle trusted beside the system's (empty: none).
    static QString tlsCaFile();
};
