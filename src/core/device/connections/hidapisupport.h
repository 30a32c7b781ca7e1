#pragma once
#include <QString>

// Small helpers around hidapi that every caller needs the same way.
namespace HidApiSupport {

// Calls hid_init exactly once per process, whichever thread comes first.
// hidapi initialises itself lazily inside hid_enumerate and hid_open too, and
// that lazy set-up is not safe when two threads race into it, so every entry
// point goes through here first. Returns false when hid_init failed.
bool ensureInitialised();

// A string hidapi hands out may be null (the hidraw backend gives no
// manufacturer for Bluetooth devices, for one): null reads as empty.
QString text(const wchar_t* value);
QString text(const char* value);

// An id text with a two-character prefix ("0x5a37"): the hexadecimal value of
// the text from its third character on. Anything that is not plain hex
// digits there, or a value above 0xFFFF, reads as 0.
unsigned short idValue(const QString& idText);

} // namespace HidApiSupport
