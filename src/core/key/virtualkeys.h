#pragma once
// The virtual-key numbering every caller names keys by, and the table from
// Qt key codes into it.

namespace VirtualKey {
enum : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Capital = 20,
    Escape = 27, Space = 32, LWin = 91, NumLock = 144, Scroll = 145,
    LShift = 160, RShift = 161, LControl = 162, RControl = 163, LMenu = 164, RMenu = 165,
    F1 = 112, F17 = 128, F18 = 129, F19 = 130, F20 = 131, F24 = 135,
};
}

// True for Shift, Ctrl, Alt (generic, left and right), Caps Lock, Num Lock and
// Scroll Lock: the keys sent with the extended-key flag.
bool isExtendedKey(int vk);

// The virtual key of a Qt key code (modifier and keypad bits ignored); 0 for
// every key the table does not list.
int qtKeyToVirtualKey(int qtKey);
