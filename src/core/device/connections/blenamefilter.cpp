/*
 * Decides by name whether a nearby Bluetooth device may be one of the supported mice, using a
 * fixed list of model names.
 */
#include "core/device/connections/blenamefilter.h"

namespace BleNameFilter {

const QStringList& modelNames()
{
    static const QStringList names = {
        QStringLiteral("QX41"), QStringLiteral("K527"), QStringLiteral("K525"),
        QStringLiteral("k527"), QStringLiteral("k525"), QStringLiteral("QX42"),
        QStringLiteral("qx42"), QStringLiteral("QX43"), QStringLiteral("H4"),
        QStringLiteral("h4"), QStringLiteral("ZENTROVA 01"), QStringLiteral("ZENTROVA 02"),
        QStringLiteral("QX618 - 01"), QStringLiteral("QX618 - 02"), QStringLiteral("QX619 - 01"),
        QStringLiteral("QX619 - 02"), QStringLiteral("QX614"), QStringLiteral("QX615"),
        QStringLiteral("QX41 - 02"), QStringLiteral("B73"), QStringLiteral("QX733"),
        QStringLiteral("QX611"), QStringLiteral("QX44 - 01"), QStringLiteral("QX44 - 02"),
        QStringLiteral("H582"), QStringLiteral("H906"), QStringLiteral("H63 - 01"),
        QStringLiteral("H63 - 02"), QStringLiteral("DULM PSN519-1"), QStringLiteral("DULM PSN519-2"),
    };
    return names;
}

bool accepts(const QString& advertisedName)
{
    // The first hit decides, and the model name may sit anywhere in the text: "My QX41 - 02"
    // already passes on "QX41". Case counts, so "qx41" is refused while "qx42", listed in both
    // spellings, passes. An empty name matches nothing.
    for (const QString& name : modelNames()) {
        if (advertisedName.contains(name, Qt::CaseSensitive))
            return true;
    }
    return false;
}

} // namespace BleNameFilter
