// The mouse's extra buttons: they reach the computer as the keys F17 to F20,
// repeating while held. Key events of one press are counted; the first that
// makes the button count as held raises its press signal, and the button
// counts as released when no key event came for `keyReleaseMs`. Some models
// carry their functions on other buttons, so the signals are remapped by model.
#include "core/device/mousedevice.h"

#include <QDebug>

namespace {

bool isJth(const QString& modelText)
{
    return modelText == QLatin1String("JTH582") || modelText == QLatin1String("JTH906");
}

bool containsAny(const QString& model, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (model.contains(QLatin1String(name), Qt::CaseSensitive))
            return true;
    }
    return false;
}

} // namespace

int MouseDevice::keyCount(int button) const
{
    const int i = buttonIndex(button);
    return i >= 0 && i < 4 ? m_keyCounts[i] : 0;
}

const QTimer* MouseDevice::keyTimer(int button) const
{
    const int i = buttonIndex(button);
    return i >= 0 && i < 4 ? &m_keyTimers[i] : nullptr;
}

void MouseDevice::setIsShort131(int value)
{
    qDebug() << "setIsShort131" << value;
    isShort131 = value;
}

int MouseDevice::shortFlag(int button) const
{
    switch (button) {
    case 129: return isShort129;
    case 130: return isShort130;
    case 131: return isShort131;
    default: return 0;
    }
}

void MouseDevice::KeyOne129() { keyEvent(129); }
void MouseDevice::KeyOne130() { keyEvent(130); }
void MouseDevice::KeyOne131() { keyEvent(131); }
void MouseDevice::KeyOne129Over() { keyReleased(129); }
void MouseDevice::KeyOne130Over() { keyReleased(130); }
void MouseDevice::KeyOne131Over() { keyReleased(131); }

void MouseDevice::KeyOne132()
{
    int& count = m_keyCounts[buttonIndex(132)];
    qDebug() << "按下了132" << count;
    if (count == 1)
        emit signalsKeyOne132(1);
    ++count;
    m_keyTimers[buttonIndex(132)].start(m_timings.keyReleaseMs);
}

void MouseDevice::KeyOne132Over()
{
    int& count = m_keyCounts[buttonIndex(132)];
    qDebug() << "抬起了" << count;
    if (count > 0)
        emit signalsKeyOne132Over(count);
    count = 0;
    m_keyTimers[buttonIndex(132)].stop();
}

// Buttons 129 to 131. With its short flag set, one key event alone is a
// short click, so the press waits for the second event. Button 131 raises
// its press at the second event whatever the flag.
void MouseDevice::keyEvent(int button)
{
    int& count = m_keyCounts[buttonIndex(button)];
    const int flag = shortFlag(button);
    qDebug().noquote() << QStringLiteral("按下了%1").arg(button) << count;
    const bool press = (count == 0 && flag == 0) || (count == 1 && (flag != 0 || button == 131));
    if (press)
        emitPress(button, count);
    ++count;
    m_keyTimers[buttonIndex(button)].start(m_timings.keyReleaseMs);
}

void MouseDevice::keyReleased(int button)
{
    int& count = m_keyCounts[buttonIndex(button)];
    const int flag = shortFlag(button);
    if (button == 130)
        qDebug() << "抬起了" << flag << count;
    else
        qDebug() << "抬起了" << count;
    if (flag == 1) {
        if (count == 1)
            emitShortClick(button);
        else if (count > 1)
            emitRelease(button, count);
    } else if (count > 0) {
        emitRelease(button, count);
    }
    count = 0;
    m_keyTimers[buttonIndex(button)].stop();
}

// The button whose press and release signals a physical button raises.
int MouseDevice::signalTarget(int button) const
{
    switch (button) {
    case 129:
        if (containsAny(m_model, {"K527", "H4", "QX43"}))
            return 130;
        if (isJth(m_modelText))
            return 131;
        return 129;
    case 130:
        return containsAny(m_model, {"H4"}) ? 129 : 130;
    case 131:
        return isJth(m_modelText) ? 129 : 131;
    default:
        return button;
    }
}

// The button whose short-click signal a physical button raises; 0: none.
int MouseDevice::shortClickTarget(int button) const
{
    switch (button) {
    case 129:
        if (containsAny(m_model, {"K527", "H4"}))
            return 130;
        if (isJth(m_modelText))
            return 131;
        return 129;
    case 130:
        if (containsAny(m_model, {"QX41", "K525"}))
            return 130;
        if (containsAny(m_model, {"H4"}))
            return 129;
        return 0;
    case 131:
        return isJth(m_modelText) ? 129 : 131;
    default:
        return 0;
    }
}

void MouseDevice::emitPress(int button, int count)
{
    qDebug() << "product: " << m_model;
    switch (signalTarget(button)) {
    case 129: emit signalsKeyOne129(count); break;
    case 130: emit signalsKeyOne130(count); break;
    case 131: emit signalsKeyOne131(count); break;
    default: break;
    }
}

void MouseDevice::emitRelease(int button, int count)
{
    switch (signalTarget(button)) {
    case 129: emit signalsKeyOne129Over(count); break;
    case 130: emit signalsKeyOne130Over(count); break;
    case 131: emit signalsKeyOne131Over(count); break;
    default: break;
    }
}

void MouseDevice::emitShortClick(int button)
{
    switch (shortClickTarget(button)) {
    case 129: emit signalsKeyOne129ShortOver(1); break;
    case 130: emit signalsKeyOne130ShortOver(1); break;
    case 131: emit signalsKeyOne131ShortOver(1); break;
    default: break;
    }
}
