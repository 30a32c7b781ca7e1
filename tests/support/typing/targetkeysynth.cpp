/*
 * Records key strokes under a lock and turns key presses, not releases, into commands for the
 * target.
 */
#include "targetkeysynth.h"

#include "targetprocess.h"

int TargetKeySynth::sendKeys(const QVector<KeyStroke>& strokes)
{
    QMutexLocker lock(&m_lock);
    for (const KeyStroke& stroke : strokes) {
        m_sent.append(stroke);
        // The Ctrl state outlives the call, so Ctrl and V may come in separate batches.
        if (stroke.virtualKey == 0x11)
            m_ctrlDown = stroke.down;
        else if (stroke.virtualKey == 0x56 && stroke.down && m_ctrlDown)
            m_target->send("paste");
        else if (stroke.virtualKey == 0x08 && stroke.down)
            m_target->send("backspace");
    }
    return strokes.size();
}

QVector<KeyStroke> TargetKeySynth::sent() const
{
    QMutexLocker lock(&m_lock);
    return m_sent;
}
