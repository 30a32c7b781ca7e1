#pragma once
class Platform;

// Installs the X11 implementations (key synthesis, hot keys, input monitor,
// selected text) into `platform`, skipping any slot a test filled already.
// Returns false when the X display cannot be opened.
bool installX11Set(Platform& platform);
