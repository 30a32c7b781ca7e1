/*
 * Rewrites text in two passes, amounts first and then units and symbols. Both use replaceAll,
 * which copies the text between matches and asks a callback for each replacement; for amounts that
 * is normalizeRupiahAmount, for units a table lookup. The regexes are built once and then just
 * read, so normalize can run on the speech library's threads. The locale affects nothing but the
 * digits of an amount.
 */
#include "core/speech/indonesiannormalizer.h"

#include <QDebug>

#include <cctype>
#include <cstdint>
#include <limits>
#include <regex>
#include <sstream>

namespace IndonesianNormalizer {
namespace {

const std::regex& amountRegex()
{
    static const std::regex re(rupiahAmountPattern(), std::regex::ECMAScript | std::regex::icase);
    return re;
}

const std::regex& unitRegex()
{
    // The word boundaries keep "meter" from matching inside "kilometer" and "1" from matching
    // inside "10".
    static const std::regex re(
        R"(\*|/|\bSama dengan\b|\bKilometer\b|\bHektometer\b|\bDekameter\b|\bMeter\b|\bDesimeter\b|\bsentimeter\b|\bMilimeter\b|\bcentimeter\b|\bsatu\b|\b1\b)",
        std::regex::ECMAScript | std::regex::icase);
    return re;
}

// The table must cover each alternative of unitRegex in lower case; a match without an entry is
// merely lower-cased.
std::string unitReplacement(const std::string& lowered)
{
    static const std::pair<const char*, const char*> table[] = {
        {"*", "x"}, {"/", ":"}, {"sama dengan", "="}, {"kilometer", "km"},
        {"hektometer", "hm"}, {"dekameter", "dam"}, {"meter", "m"}, {"desimeter", "dm"},
        {"sentimeter", "cm"}, {"centimeter", "cm"}, {"milimeter", "mm"}, {"satu", "1"}, {"1", "1"},
    };
    for (const auto& [spoken, typed] : table)
        if (lowered == spoken)
            return typed;
    return lowered;
}

// The leading decimal digits of `word` (0 when none); false on overflow.
bool leadingNumber(const std::string& word, std::int64_t& value)
{
    // Starts afresh, so an earlier value is discarded even when the word has no digits.
    value = 0;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        const int digit = c - '0';
        // Tests value * 10 + digit against the limit without computing it. With value
        // 922337203685477580, digit 7 still fits and digit 8 is refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

template <class Replace>
std::string replaceAll(const std::string& text, const std::regex& re, Replace replace)
{
    std::string out;
    auto last = text.cbegin();
    // Matches are searched in the original text, so replacements are not scanned again. The
    // iterators point into text, which must stay alive and unchanged meanwhile.
    for (std::sregex_iterator it(text.cbegin(), text.cend(), re), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        out += replace(m.str(0));
        last = m[0].second;
    }
    out.append(last, text.cend());
    return out;
}

} // namespace

const std::string& rupiahAmountPattern()
{
    static const std::string pattern = R"((satu|\d+)\s+juta\s+rupiah)";
    return pattern;
}

std::locale indonesianLocale()
{
    for (const char* name : {"id_ID.utf8", "id_ID.UTF-8"}) {
        // std::locale throws for a name the system does not know, so a failure moves on to the
        // next spelling.
        try {
            return std::locale(name);
        } catch (const std::exception&) {
        }
    }
    qWarning() << "the id_ID.utf8 locale is not installed; amounts are not grouped";
    return std::locale::classic();
}

std::string toLowerAscii(std::string text)
{
    // Bytes of multi-byte UTF-8 characters lie outside A to Z and stay intact.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string normalizeRupiahAmount(const char* phrase, const std::locale& locale)
{
    // Null is read as an empty phrase, which gives "Rp0".
    const std::string original = phrase ? phrase : "";
    std::vector<std::string> words = splitWords(toLowerAscii(original));
    // Dropped before the loop because leadingNumber would find no digits in it and reset the value
    // to 0.
    if (!words.empty())
        words.pop_back(); // the currency word
    std::int64_t value = 0;
    // "5 juta rupiah" runs as 5, then 5 * 1000000 = 5000000, printed as "Rp5.000.000" with
    // Indonesian grouping. "satu" counts as 1.
    for (const std::string& word : words) {
        if (word == "satu") {
            value = 1;
        } else if (word == "juta") {
            // Checked before multiplying, as signed overflow is undefined; the largest count
            // accepted is 9223372036854.
            if (value > std::numeric_limits<std::int64_t>::max() / 1000000) {
                qWarning() << "amount too large to rewrite; left as spoken";
                return original;
            }
            value *= 1000000;
        } else if (!leadingNumber(word, value)) {
            qWarning() << "amount too large to rewrite; left as spoken";
            return original;
        }
    }
    std::ostringstream out;
    // Affects this stream alone, leaving the global locale untouched.
    out.imbue(locale);
    out << "Rp" << value;
    return out.str();
}

std::string normalize(const std::string& text, const std::locale& locale)
{
    qDebug() << "id-ID amounts before:" << QString::fromStdString(text);
    const std::string amounts = replaceAll(text, amountRegex(), [&](const std::string& match) {
        qDebug() << "id-ID amount:" << QString::fromStdString(match);
        return normalizeRupiahAmount(match.c_str(), locale);
    });
    qDebug() << "id-ID amounts after:" << QString::fromStdString(amounts);
    // Runs on the rewritten amounts and leaves them alone, as the 1 in "Rp1.000.000" has no word
    // boundary before it. "satu juta rupiah / 3 kilometer" ends as "Rp1.000.000 : 3 km".
    const std::string units = replaceAll(amounts, unitRegex(), [](const std::string& match) {
        const std::string lowered = toLowerAscii(match);
        qDebug() << "id-ID unit:" << QString::fromStdString(lowered);
        return unitReplacement(lowered);
    });
    qDebug() << "id-ID units after:" << QString::fromStdString(units);
    return units;
}

} // namespace IndonesianNormalizer
