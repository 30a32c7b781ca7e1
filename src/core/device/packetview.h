#pragma once
#include <QByteArray>

#include <optional>

// Bounds-checked reads from a packet the mouse sent: a byte past the end
// reads as absent, so a field the packet is too short to hold stays unset.
class PacketView {
public:
    explicit PacketView(const QByteArray& packet) : m_packet(packet) {}

    int size() const { return m_packet.size(); }
    bool holds(int index) const { return index >= 0 && index < m_packet.size(); }
    // True when bytes [index, index + count) are all inside the packet.
    bool holds(int index, int count) const
    {
        return index >= 0 && count >= 0 && count <= m_packet.size() - index;
    }

    std::optional<quint8> byte(int index) const
    {
        if (!holds(index))
            return std::nullopt;
        return quint8(m_packet.at(index));
    }
    // Two bytes, least significant first.
    std::optional<int> le16(int index) const
    {
        if (!holds(index, 2))
            return std::nullopt;
        return int(quint8(m_packet.at(index))) | int(quint8(m_packet.at(index + 1))) << 8;
    }
    // Up to `count` bytes from `index`, fewer when the packet ends first.
    QByteArray bytes(int index, int count) const
    {
        if (!holds(index) || count <= 0)
            return {};
        return m_packet.mid(index, count);
    }

private:
    const QByteArray& m_packet;
};
