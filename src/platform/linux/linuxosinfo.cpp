/*
 * Gives the system's readable name as Qt reports it.
 */
#include "platform/linux/linuxosinfo.h"

#include <QSysInfo>

QString LinuxOsInfo::productName()
{
    return QSysInfo::prettyProductName();
}
