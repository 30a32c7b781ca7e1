/*
 * Keeps reported results in arrival order and turns such a list into readable text for failure
 * messages.
 */
#include "resultrecorder.h"

#include <QStringList>

QString describeResults(const AsrResults& results)
{
    QStringList parts;
    for (const auto& r : results)
        parts << QStringLiteral("%1:'%2'").arg(int(r.kind)).arg(r.text);
    return parts.join(QLatin1String(", "));
}

int ResultRecorder::count(XFYunWebApiDomestic::TVASRResultType kind) const
{
    int n = 0;
    for (const auto& r : m_results)
        n += r.kind == kind;
    return n;
}

void ResultRecorder::record(bool success, const QString& text, XFYunWebApiDomestic::TVASRResultType kind)
{
    // Every engine reports success, errors included.
    m_allSucceeded = m_allSucceeded && success;
    // Failed reports are kept too; one of them holds allSucceeded() false until clear().
    m_results.append({kind, text});
}
