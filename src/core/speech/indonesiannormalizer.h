#pragma once
// Rewrites Indonesian recognition text into typed notation: spoken amounts of
// millions of rupiah become "Rp" with a grouped number, units of length their
// symbols ("kilometer" -> "km") and a few spoken symbols their signs
// ("sama dengan" -> "="). Works on UTF-8 text.
//
// Number grouping comes from the locale passed in, never from the
// process-wide one: setting that changes the C locale of every thread.
#include <locale>
#include <string>
#include <vector>

namespace IndonesianNormalizer {

// "(satu|\d+)\s+juta\s+rupiah", matched case-insensitively.
const std::string& rupiahAmountPattern();

// The locale the engine uses for "id-ID": "id_ID.utf8" when installed, else
// the classic locale (no grouping), with a log line.
std::locale indonesianLocale();

// Every ASCII letter lower-cased, byte by byte.
std::string toLowerAscii(std::string text);
// The words of `text` separated by white space.
std::vector<std::string> splitWords(const std::string& text);

// The amount text for one matched phrase, e.g. "5 juta rupiah" -> "Rp5.000.000".
// A phrase whose value does not fit in 64 bits is returned unchanged.
std::string normalizeRupiahAmount(const char* phrase, const std::locale& locale);

// Both steps: amounts, then units and symbols.
std::string normalize(const std::string& text, const std::locale& locale);

} // namespace IndonesianNormalizer
