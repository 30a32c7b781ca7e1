/*
 * Writes the CA file first, then stores its path and loads it into Qt's defaults, since both need
 * the file in place.
 */
#include "netkit.h"

#include "core/setting/deploysettings.h"
#include "curl/tlstrust.h"

#include <QDir>

namespace NetKit {

QString trustTestCa(const QString& appDir, const TestCa& ca)
{
    const QString path = QDir(appDir).filePath(QStringLiteral("test-ca.pem"));
    if (!ca.isValid() || !ca.writeCaFile(path))
        return {};
    DeploySettings::setValue(QStringLiteral("tlsCaFile"), path);
    return TlsTrust::addCaFileToQtDefaults(path) ? path : QString();
}

} // namespace NetKit
