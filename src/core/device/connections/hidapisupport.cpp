/*
 * Wraps the one-time hidapi start-up and the conversions of its strings and of textual ids.
 */
#include "core/device/connections/hidapisupport.h"

#include <hidapi/hidapi.h>

#include <QDebug>

#include <algorithm>
#include <mutex>

namespace HidApiSupport {

bool ensureInitialised()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = hid_init() == 0;
        if (!ok)
            qWarning() << "hid_init failed:" << text(hid_error(nullptr));
    });
    return ok;
}

QString text(const wchar_t* value)
{
    return value ? QString::fromWCharArray(value) : QString();
}

QString text(const char* value)
{
    return value ? QString::fromLocal8Bit(value) : QString();
}

unsigned short idValue(const QString& idText)
{
    // "0x5a37" leaves "5a37", which gives 23095; "0x" or anything shorter leaves nothing and gives
    // 0.
    const QString digits = idText.mid(2);
    if (digits.isEmpty())
        return 0;
    const auto isHexDigit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    };
    // Checked by hand because `toULongLong` would also accept blanks around the number.
    if (!std::all_of(digits.cbegin(), digits.cend(), isHexDigit))
        return 0;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    // `ok` turns false when the digits overflow 64 bits; the range test keeps the cast below from
    // cutting off high bits.
    if (!ok || value > 0xFFFF)
        return 0;
    return static_cast<unsigned short>(value);
}

} // namespace HidApiSupport
