#!/usr/bin/python3
# zym-gtk-typing-target: the GTK 3 stand-in for the program the user dictates
# into, speaking the same lines as zym-typing-target (the Qt line edit). It
# prints "ready" once its entry holds the keyboard focus and
# "text <percent-encoded UTF-8>" on every change and "return" for every
# Return key.
#
# Unlike the Qt line edit, a GTK entry pastes asynchronously, as most Linux
# desktop programs (and browsers) do: on Ctrl+V it asks the clipboard's owner
# for the text and goes on handling key events until the text arrives.
#
# Commands on standard input, one per line: "paste", "backspace",
# "print-clipboard" (answers "clipboard <text>"), "quit".
# Options: --paste-delay-ms N keeps the entry busy for N ms when a paste
# starts (real Ctrl+V keys and the "paste" command alike), as a busy program
# is; keys that arrive meanwhile wait in its queue and are handled while the
# text is on its way.
import os
import sys
import time
import urllib.parse

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def encoded(text):
    return urllib.parse.quote(text, safe="")


def main():
    delay_ms = 0
    args = sys.argv[1:]
    if "--paste-delay-ms" in args:
        at = args.index("--paste-delay-ms")
        if at + 1 < len(args):
            delay_ms = int(args[at + 1])

    window = Gtk.Window(title="zym gtk typing target")
    window.set_default_size(600, 40)
    entry = Gtk.Entry()
    window.add(entry)
    window.connect("destroy", Gtk.main_quit)
    entry.connect("changed", lambda e: say("text " + encoded(e.get_text())))
    entry.connect("activate", lambda e: say("return"))

    def busy_then_paste(_entry):
        # Runs before the entry's own handler, which then asks for the text.
        if delay_ms > 0:
            time.sleep(delay_ms / 1000.0)

    entry.connect("paste-clipboard", busy_then_paste)
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)

    window.show_all()

    # Ready once the entry really holds the keyboard focus; without a window
    # manager the window takes the focus itself.
    def poll_focus():
        if window.is_active() and entry.has_focus():
            say("ready")
            return False
        gdk_window = window.get_window()
        if gdk_window is not None and gdk_window.is_viewable():
            gdk_window.focus(Gdk.CURRENT_TIME)
        entry.grab_focus()
        return True

    GLib.timeout_add(20, poll_focus)

    pending = b""

    def on_input(channel, condition):
        nonlocal pending
        data = os.read(sys.stdin.fileno(), 4096)
        if not data:
            Gtk.main_quit()
            return False
        pending += data
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            command = line.strip()
            if command == b"paste":
                entry.emit("paste-clipboard")
            elif command == b"backspace":
                entry.emit("backspace")
            elif command == b"print-clipboard":
                clipboard.request_text(lambda _c, text: say("clipboard " + encoded(text or "")))
            elif command == b"quit":
                Gtk.main_quit()
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, on_input)
    Gtk.main()


if __name__ == "__main__":
    main()
