/*
 * Two lookups between virtual-key numbers and X keysyms are built once from a fixed list plus
 * computed ranges for digits, letters, function keys and the keypad, and the public functions read
 * them. The two directions are separate hashes because several keysyms can report one virtual key,
 * while a virtual key presses a single keysym. F13 to F24 also have a purely arithmetic mapping to
 * kernel keycodes that does not touch the hashes. A result of 0 means no match in all four
 * functions.
 */
#include "platform/x11/x11keytable.h"

#include <QHash>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace {
// Says which of the two hashes an entry feeds. Print shows why: 42 and 44 both press XK_Print, but
// XK_Print reports only 44, so 42 is ToKeysymOnly.
enum Direction { Both, ToKeysymOnly, ToVirtualKeyOnly };

struct Entry {
    quint32 virtualKey;
    unsigned long keysym;
    Direction direction;
};

constexpr Entry kFixed[] = {
    {8, XK_BackSpace, Both}, {9, XK_Tab, Both}, {9, XK_ISO_Left_Tab, ToVirtualKeyOnly},
    {12, XK_Clear, Both}, {13, XK_Return, Both}, {13, XK_KP_Enter, ToVirtualKeyOnly},
    {16, XK_Shift_L, ToKeysymOnly}, {17, XK_Control_L, ToKeysymOnly}, {18, XK_Alt_L, ToKeysymOnly},
    {19, XK_Pause, Both}, {20, XK_Caps_Lock, Both}, {27, XK_Escape, Both}, {32, XK_space, Both},
    {33, XK_Prior, Both}, {34, XK_Next, Both}, {35, XK_End, Both}, {36, XK_Home, Both},
    {37, XK_Left, Both}, {38, XK_Up, Both}, {39, XK_Right, Both}, {40, XK_Down, Both},
    {41, XK_Select, Both}, {42, XK_Print, ToKeysymOnly}, {43, XK_Execute, Both},
    {44, XK_Print, Both}, {45, XK_Insert, Both},
    {46, XK_Delete, Both}, {47, XK_Help, Both},
    {91, XK_Super_L, Both}, {92, XK_Super_R, Both}, {93, XK_Menu, Both},
    {106, XK_KP_Multiply, Both}, {107, XK_KP_Add, Both}, {108, XK_KP_Separator, Both},
    {109, XK_KP_Subtract, Both}, {110, XK_KP_Decimal, Both}, {111, XK_KP_Divide, Both},
    {144, XK_Num_Lock, Both}, {145, XK_Scroll_Lock, Both},
    {160, XK_Shift_L, Both}, {161, XK_Shift_R, Both}, {162, XK_Control_L, Both},
    {163, XK_Control_R, Both}, {164, XK_Alt_L, Both}, {165, XK_Alt_R, Both},
    {165, XK_ISO_Level3_Shift, ToVirtualKeyOnly}, {91, XK_Meta_L, ToVirtualKeyOnly},
    {166, XF86XK_Back, Both}, {167, XF86XK_Forward, Both}, {168, XF86XK_Refresh, Both},
    {169, XF86XK_Stop, Both}, {170, XF86XK_Search, Both}, {171, XF86XK_Favorites, Both},
    {172, XF86XK_HomePage, Both}, {173, XF86XK_AudioMute, Both},
    {174, XF86XK_AudioLowerVolume, Both}, {175, XF86XK_AudioRaiseVolume, Both},
    {176, XF86XK_AudioNext, Both}, {177, XF86XK_AudioPrev, Both}, {178, XF86XK_AudioStop, Both},
    {179, XF86XK_AudioPlay, Both},
    {186, XK_semicolon, Both}, {187, XK_equal, Both}, {188, XK_comma, Both},
    {189, XK_minus, Both}, {190, XK_period, Both}, {191, XK_slash, Both}, {192, XK_grave, Both},
    {219, XK_bracketleft, Both}, {220, XK_backslash, Both}, {221, XK_bracketright, Both},
    {222, XK_apostrophe, Both},
};

struct Tables {
    QHash<quint32, unsigned long> toKeysym;
    QHash<unsigned long, quint32> toVirtualKey;

    void add(quint32 vk, unsigned long sym, Direction direction)
    {
        // The first entry for a key wins in each direction, so the order of the calls matters
        // whenever two entries share a virtual key or a keysym.
        if (direction != ToVirtualKeyOnly && !toKeysym.contains(vk))
            toKeysym.insert(vk, sym);
        if (direction != ToKeysymOnly && !toVirtualKey.contains(sym))
            toVirtualKey.insert(sym, vk);
    }

    Tables()
    {
        for (const Entry& e : kFixed)
            add(e.virtualKey, e.keysym, e.direction);
        for (quint32 i = 0; i < 10; ++i) {
            add('0' + i, XK_0 + i, Both);
            add(96 + i, XK_KP_0 + i, Both); // keypad digits with Num Lock on
        }
        // Letters press the lower-case keysym, and both cases report the capital: 65 presses XK_a,
        // while XK_a and XK_A both give 65. Pressing XK_A instead would ask for a shifted symbol.
        for (quint32 i = 0; i < 26; ++i) {
            add('A' + i, XK_a + i, Both);
            add('A' + i, XK_A + i, ToVirtualKeyOnly);
        }
        // Runs from 112 (F1) to 135 (F24); i = 12 gives 124 and XK_F13, which is where kF13 below
        // starts.
        for (quint32 i = 0; i < 24; ++i)
            add(112 + i, XK_F1 + i, Both);
        // Keypad keys with Num Lock off report their navigation meaning.
        add(45, XK_KP_Insert, ToVirtualKeyOnly);
        add(46, XK_KP_Delete, ToVirtualKeyOnly);
        add(35, XK_KP_End, ToVirtualKeyOnly);
        add(40, XK_KP_Down, ToVirtualKeyOnly);
        add(34, XK_KP_Next, ToVirtualKeyOnly);
        add(37, XK_KP_Left, ToVirtualKeyOnly);
        add(12, XK_KP_Begin, ToVirtualKeyOnly);
        add(39, XK_KP_Right, ToVirtualKeyOnly);
        add(36, XK_KP_Home, ToVirtualKeyOnly);
        add(38, XK_KP_Up, ToVirtualKeyOnly);
        add(33, XK_KP_Prior, ToVirtualKeyOnly);
    }
};

const Tables& tables()
{
    // Built on the first lookup. C++ makes this initialisation thread-safe, and the tables are
    // const afterwards, so threads can look keys up without a lock.
    static const Tables t;
    return t;
}

constexpr quint32 kF13 = 124, kF24 = 135;
constexpr quint32 kKernelF13Keycode = 191; // evdev KEY_F13 (183) + 8
}

unsigned long X11KeyTable::keysymFor(quint32 virtualKey)
{
    return tables().toKeysym.value(virtualKey, 0);
}

quint32 X11KeyTable::virtualKeyFor(unsigned long keysym)
{
    return tables().toVirtualKey.value(keysym, 0);
}

quint32 X11KeyTable::kernelKeycodeForFunctionKey(quint32 virtualKey)
{
    // The range check has to come before the unsigned subtraction, which would wrap for a smaller
    // key. Inside the range 124 gives 191 and 135 gives 202.
    if (virtualKey < kF13 || virtualKey > kF24)
        return 0;
    return kKernelF13Keycode + (virtualKey - kF13);
}

quint32 X11KeyTable::functionKeyForKernelKeycode(quint32 keycode)
{
    // The exact inverse of the function above: the upper bound is 191 + 11 = 202, and 202 gives
    // back 135.
    if (keycode < kKernelF13Keycode || keycode > kKernelF13Keycode + (kF24 - kF13))
        return 0;
    return kF13 + (keycode - kKernelF13Keycode);
}
