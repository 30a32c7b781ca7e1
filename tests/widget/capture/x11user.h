#pragma once
// What a user, or another program, does on the X server during a capture
// test: drags, clicks and keys through XTest, and a focus taken away. Kept
// apart so Xlib's macros stay out of the Qt test code.
#include <QPoint>

class XTestDriver;
typedef struct _XDisplay Display;

namespace X11User {

void drag(XTestDriver& x, const QPoint& from, const QPoint& to);
void click(XTestDriver& x, int button, const QPoint& at);
void key(XTestDriver& x, unsigned long keysym);
// Takes the keyboard focus away from every window (focus None), as a
// program grabbing the focus for itself would.
void dropFocus(Display* display);

}
