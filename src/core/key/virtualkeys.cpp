/*
 * Maps Qt key codes to virtual key codes and tells which virtual keys count as extended. Both
 * functions are pure lookups without state; shortcutStrokes uses the mapping for its main key.
 */
#include "core/key/virtualkeys.h"

#include <Qt>

bool isExtendedKey(int vk)
{
    switch (vk) {
    case 16: case 17: case 18: case 20: case 144: case 145:
    case 160: case 161: case 162: case 163: case 164: case 165:
        return true;
    default:
        return false;
    }
}

int qtKeyToVirtualKey(int qtKey)
{
    // Modifier bits are dropped, so a full key combination may be passed; the caller has to handle
    // its modifiers separately.
    const int key = qtKey & ~int(Qt::KeyboardModifierMask);
    // Digits and the letters A to Z have the same value in both numberings, so they pass through
    // unchanged.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // The function keys are consecutive on both sides: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Space: return 32;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Comma: return 108;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Print: return 42;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    default: return 0;
    }
}
