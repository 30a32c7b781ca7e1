/*
 * Each signal gets its own connection, made once in the constructor, and all of them append to one
 * list that take() empties.
 */
#pragma once
// Records the mouse's button signals as text, "<button><kind>(<count>)" with
// kind "", "Over" or "Short", in the order they come.
#include "core/device/mousedevice.h"

#include <QStringList>

// The connections end with the mouse, not with this object, so the log must outlive the last
// signal the mouse sends.
class ButtonSignalLog {
public:
    explicit ButtonSignalLog(MouseDevice* m)
    {
        add(m, &MouseDevice::signalsKeyOne129, "129");
        add(m, &MouseDevice::signalsKeyOne129Over, "129Over");
        add(m, &MouseDevice::signalsKeyOne129ShortOver, "129Short");
        add(m, &MouseDevice::signalsKeyOne130, "130");
        add(m, &MouseDevice::signalsKeyOne130Over, "130Over");
        add(m, &MouseDevice::signalsKeyOne130ShortOver, "130Short");
        add(m, &MouseDevice::signalsKeyOne131, "131");
        add(m, &MouseDevice::signalsKeyOne131Over, "131Over");
        add(m, &MouseDevice::signalsKeyOne131ShortOver, "131Short");
        add(m, &MouseDevice::signalsKeyOne132, "132");
        add(m, &MouseDevice::signalsKeyOne132Over, "132Over");
    }
    // What came since the last call, joined by ",".
    QString take()
    {
        // After 129(0) and 129Over(350) this gives "129(0),129Over(350)"; a second call gives an
        // empty string.
        const QString s = m_entries.join(QLatin1Char(','));
        m_entries.clear();
        return s;
    }
    QStringList entries() const { return m_entries; }
    int count() const { return m_entries.size(); }

private:
    void add(MouseDevice* m, void (MouseDevice::*signal)(int), const char* name)
    {
        // With the mouse as context, the entry is appended on the mouse's own thread.
        QObject::connect(m, signal, m, [this, name](int time) {
            m_entries << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(time);
        });
    }
    QStringList m_entries;
};
