/*
 * Turns a language tag into thirteen display names. Overrides are taken first, ICU is asked for
 * the remaining columns, and a second pass fills the gaps from names already found. An unparsable
 * tag or a missing ICU name becomes an empty string, which is what triggers that fallback.
 */
#include "names.h"

#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace langtables {

namespace {
const char* const kIcuLocales[kLangCount] = {"zh_Hans", "en", "id", "ko", "zh_Hant", "ja", "vi",
                                             "th",      "es", "it", "ms", "hi", "ru"};

icu::LocaleDisplayNames* displayNames(Lang lang)
{
    // One ICU object per column, created on first use and owned here; callers only borrow the
    // pointer.
    static std::unique_ptr<icu::LocaleDisplayNames> cache[kLangCount];
    if (!cache[lang]) {
        // NO_SUBSTITUTE makes ICU return a bogus string instead of echoing the code, so fromIcu
        // can report a missing name as empty.
        UDisplayContext contexts[] = {UDISPCTX_STANDARD_NAMES, UDISPCTX_LENGTH_SHORT, UDISPCTX_NO_SUBSTITUTE,
                                      UDISPCTX_CAPITALIZATION_FOR_UI_LIST_OR_MENU};
        cache[lang].reset(icu::LocaleDisplayNames::createInstance(icu::Locale(kIcuLocales[lang]), contexts, 4));
    }
    return cache[lang].get();
}

QString fromIcu(const icu::UnicodeString& text)
{
    if (text.isBogus())
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}
}

QString icuName(const QString& tag, Lang lang, NameStyle style)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status))
        return QString();
    icu::UnicodeString name;
    if (style == NameStyle::Language)
        displayNames(lang)->languageDisplayName(locale.getLanguage(), name);
    else
        displayNames(lang)->localeDisplayName(locale, name);
    return fromIcu(name);
}

Names resolveNames(const QString& tag, NameStyle style, const NameOverrides& overrides)
{
    Names names;
    for (int lang = 0; lang < kLangCount; ++lang)
        names[lang] = overrides.contains(lang) ? overrides.value(lang) : icuName(tag, Lang(lang), style);
    for (int lang = 0; lang < kLangCount; ++lang) {
        if (!names[lang].isEmpty())
            continue;
        // ZhHans comes earlier in the loop, so an empty one already holds the English name here.
        names[lang] = lang == ZhHant && !names[ZhHans].isEmpty() ? names[ZhHans] : names[En];
    }
    return names;
}

}
