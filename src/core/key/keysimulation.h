#pragma once
// Pressing keys in whatever window has the focus, through the platform's
// KeySynth. Stateless; safe to call from any thread (the typing worker uses
// them while the GUI thread may too).
#include "core/key/virtualkeys.h"
#include "platform/keysynth.h"

#include <QKeySequence>

// Press or release one virtual key. `scan` is accepted for callers that pass
// a scan code; the virtual key alone picks the key. True when the key event
// was delivered (most callers, like the system call these stand for, ignore it).
bool keyDown(int vk, int scan = -1);
bool keyUp(int vk, int scan = -1);

// The transitions `shortcut` sends for a sequence: every combination's
// modifiers (Ctrl, Alt, Shift, Meta, in that order, once per occurrence) down,
// the main key (the last combination's key that is known) down and up, the
// modifiers up in reverse. Empty when there is no main key.
QVector<KeyStroke> shortcutStrokes(const QKeySequence& sequence);

// Plays the combination in one batch; logs and does nothing without a main key.
void shortcut(const QKeySequence& sequence);
