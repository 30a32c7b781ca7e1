#include "platform/linux/ueventparser.h"

#include <QDebug>
#include <QList>

#include <cctype>

namespace UeventParser {

namespace {

std::optional<quint16> hexId(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    // Hex digits only: the number parser would also take a sign, a "0x" or
    // blanks, none of which the kernel writes.
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return quint16(value);
}

QString hex4(quint16 v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); }

} // namespace

QString idsFromProduct(const QByteArray& product)
{
    const QList<QByteArray> parts = product.split('/');
    if (parts.size() < 2)
        return {};
    const auto vid = hexId(parts.at(0));
    const auto pid = hexId(parts.at(1));
    if (!vid || !pid)
        return {};
    return QStringLiteral("VID_%1&PID_%2").arg(hex4(*vid), hex4(*pid));
}

std::optional<UsbNotice> parse(const QByteArray& message)
{
    // The header ends at the first NUL; a message without one is no uevent.
    const int headerEnd = message.indexOf('\0');
    if (headerEnd <= 0 || !message.left(headerEnd).contains('@'))
        return std::nullopt;

    QByteArray action, subsystem, devtype, product, devpath;
    int at = headerEnd + 1;
    while (at < message.size()) {
        int end = message.indexOf('\0', at);
        if (end < 0)
            end = message.size();
        const QByteArray field = message.mid(at, end - at);
        at = end + 1;
        const int eq = field.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = field.left(eq);
        const QByteArray value = field.mid(eq + 1);
        if (key == "ACTION")
            action = value;
        else if (key == "SUBSYSTEM")
            subsystem = value;
        else if (key == "DEVTYPE")
            devtype = value;
        else if (key == "PRODUCT")
            product = value;
        else if (key == "DEVPATH")
            devpath = value;
    }
    if (subsystem != "usb" || devtype != "usb_device" || (action != "add" && action != "remove"))
        return std::nullopt;
    return usbNotice(action == "add", product, devpath);
}

std::optional<UsbNotice> usbNotice(bool arrived, const QByteArray& product, const QByteArray& devpath)
{
    const QString ids = idsFromProduct(product);
    if (ids.isEmpty()) {
        qWarning() << "usb device event without a readable PRODUCT:" << product.left(32);
        return std::nullopt;
    }
    // The device path keeps two devices with the same ids apart; it never
    // holds a "#" of its own that would move the ids.
    QString path = QString::fromLatin1(devpath.left(256));
    path.replace(QLatin1Char('#'), QLatin1Char('_'));
    UsbNotice notice;
    notice.arrived = arrived;
    notice.interfaceName = QStringLiteral("\\\\?\\USB#%1#%2").arg(ids, path);
    return notice;
}

} // namespace UeventParser
