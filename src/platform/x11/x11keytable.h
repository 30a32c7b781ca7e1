#pragma once
// The one table between the Windows virtual-key numbers the program names
// keys by and X keysyms.
#include <QtGlobal>

namespace X11KeyTable {
// The keysym a virtual key presses (0: none). Generic Shift, Ctrl and Alt
// press the left-hand key.
unsigned long keysymFor(quint32 virtualKey);
// The virtual key a keysym reports, as a low-level hook does: left and right
// modifiers apart, letters by their capital (0: not a key the program names).
quint32 virtualKeyFor(unsigned long keysym);
// The mouse's extra keys reach X as the kernel's F13 to F24 (keycodes 191 to
// 202), which keymaps give other keysyms or none. 0 outside F13 to F24.
quint32 kernelKeycodeForFunctionKey(quint32 virtualKey);
quint32 functionKeyForKernelKeycode(quint32 keycode);
}
