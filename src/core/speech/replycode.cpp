/*
 * Turns a reply's code into error text by its JSON type, with an empty string as the one sign of
 * success.
 */
#include "core/speech/replycode.h"

#include <cmath>

QString replyErrorCode(const QJsonValue& code)
{
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    switch (code.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return {};
    case QJsonValue::Double: {
        const double value = code.toDouble();
        if (value == 0)
            return {};
        // Up to 2^53 a double holds each integer exactly, so 10165 prints as "10165", while 1.5
        // takes the general format below.
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExactIntegers)
            return QString::number(static_cast<qint64>(value));
        return QString::number(value, 'g', 17);
    }
    case QJsonValue::String: {
        const QString text = code.toString().trimmed();
        if (text == QLatin1String("0"))
            return {};
        return text.isEmpty() ? QStringLiteral("invalid") : text.left(32);
    }
    default:
        return QStringLiteral("invalid");
    }
}
