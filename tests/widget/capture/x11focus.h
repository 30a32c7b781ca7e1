#pragma once
// Keyboard focus moves a test makes as another program would, on its own
// X connection (kept apart so Xlib's macros stay out of the Qt test code).
typedef struct _XDisplay Display;

namespace X11Focus {
// Takes the keyboard focus away from every window (focus None).
void dropFocus(Display* display);
}
