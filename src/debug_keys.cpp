// The debug page's button wiring: each key signal of the shared mouse to its
// control-centre handler. A long press goes on only while the mouse is linked
// and no other long press runs, and the handler starts the speech engine
// before the recording starts, so the engine is ready for the first audio
// packet. A release stops the recording first, then ends the function.
#include "debug.h"

#include "business/funcontrolcenter.h"
#include "core/device/mousedevice.h"

#include <QDebug>

namespace {
// One flag for all four keys.
bool g_keyDown = false;

const char* const kTranslationDown = QT_TRANSLATE_NOOP("Debug", "按下了翻译键；次数：");
const char* const kTranslationUp = QT_TRANSLATE_NOOP("Debug", "抬起了翻译键；次数：");
const char* const kVoiceDown = QT_TRANSLATE_NOOP("Debug", "按下了语音键；次数：");
const char* const kVoiceUp = QT_TRANSLATE_NOOP("Debug", "抬起了语音键；次数：");
const char* const kSearchDown = QT_TRANSLATE_NOOP("Debug", "按下了搜索键；次数：");
const char* const kSearchUp = QT_TRANSLATE_NOOP("Debug", "抬起了搜索键；次数：");

struct KeyWire {
    void (MouseDevice::*signal)(int);
    Debug::KeyKind kind;
    const char* keyText;
    void (FunControlCenter::*handler)();
};

using Kind = Debug::KeyKind;
const KeyWire kWires[] = {
    {&MouseDevice::signalsKeyOne129, Kind::LongPress, kTranslationDown, &FunControlCenter::translationKeyLongPress},
    {&MouseDevice::signalsKeyOne129ShortOver, Kind::ShortPress, kTranslationDown,
     &FunControlCenter::translationKeyShortClick},
    {&MouseDevice::signalsKeyOne129Over, Kind::Release, kTranslationUp, &FunControlCenter::translationKeyRelease},
    {&MouseDevice::signalsKeyOne130, Kind::LongPress, kVoiceDown, &FunControlCenter::voiceKeyLongPress},
    {&MouseDevice::signalsKeyOne130ShortOver, Kind::ShortPress, kVoiceDown, &FunControlCenter::voiceKeyShortClick},
    {&MouseDevice::signalsKeyOne130Over, Kind::Release, kVoiceUp, &FunControlCenter::voiceKeyRelease},
    {&MouseDevice::signalsKeyOne131, Kind::LongPress, kSearchDown, &FunControlCenter::aKeyLongPress},
    {&MouseDevice::signalsKeyOne131ShortOver, Kind::ShortPress, kSearchDown, &FunControlCenter::aKeyShortClick},
    {&MouseDevice::signalsKeyOne131Over, Kind::Release, kSearchUp, &FunControlCenter::aKeyRelease},
    // The voice-search key has no short press and a fixed function.
    {&MouseDevice::signalsKeyOne132, Kind::LongPress, kSearchDown, &FunControlCenter::startVoiceAss},
    {&MouseDevice::signalsKeyOne132Over, Kind::Release, kSearchUp, &FunControlCenter::stopVoice},
};
}

bool Debug::isLinked(int connectType, int linkModel)
{
    return (connectType == HidConnected && linkModel == 4)
        || (connectType == BleConnected && (linkModel == 2 || linkModel == 3));
}

bool Debug::isKeyDown() { return g_keyDown; }

void Debug::connectKeys()
{
    if (!m_mouse)
        return;
    // Direct connections: the mouse, its key signals and the control centre
    // all live on the GUI thread.
    for (const KeyWire& wire : kWires)
        connect(m_mouse, wire.signal, this,
                [this, wire](int time) { onKey(wire.kind, wire.keyText, wire.handler, time); });
}

void Debug::onKey(KeyKind kind, const char* keyText, void (FunControlCenter::*handler)(), int time)
{
    if (!m_mouse)
        return;
    switch (kind) {
    case KeyKind::LongPress: {
        const int connectType = m_mouse->connectType();
        const int linkModel = m_mouse->linkModel();
        qInfo() << "long press: linkModel" << linkModel << "connectType" << connectType;
        if (!isLinked(connectType, linkModel)) {
            showToast();
            return;
        }
        if (!g_keyDown) {
            qInfo() << keyText << time;
            showKey(keyText, time);
            if (m_centre)
                (m_centre.data()->*handler)();
            m_mouse->setWavSegmentMode(m_centre && m_centre->isMultiMode());
            m_mouse->startRecord();
        }
        g_keyDown = true;
        break;
    }
    case KeyKind::ShortPress:
        qInfo() << keyText << time;
        showKey(keyText, time);
        if (m_centre)
            (m_centre.data()->*handler)();
        break;
    case KeyKind::Release:
        showKey(keyText, time);
        m_mouse->stopRecord();
        if (m_centre)
            (m_centre.data()->*handler)();
        g_keyDown = false;
        break;
    }
}

void Debug::showToast()
{
    const int x = (width() - m_toast.minimumWidth()) / 2;
    const int y = (height() - m_toast.minimumHeight()) / 2;
    m_toast.move(mapToGlobal(QPoint(x, y)));
    m_toast.show();
    m_toast.startAnimation();
}
