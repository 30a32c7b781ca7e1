/*
 * Collects switches in call order, duplicates included; QCefContext hands on the first of each
 * name.
 */
#include "cefView/qcefconfig.h"

void QCefConfig::addCommandLineSwitch(const QString& name)
{
    m_switches.append({name, QString()});
}

void QCefConfig::addCommandLineSwitchWithValue(const QString& name, const QString& value)
{
    m_switches.append({name, value});
}
