/*
 * Packs bit fields into bytes, adding a zero byte whenever the last one is full: put(5, 3) on an
 * empty builder leaves 0xA0.
 */
#include "sbcframebuilder.h"

namespace audiotest {

void SbcFrameBuilder::put(uint32_t value, int bits)
{
    for (int i = bits - 1; i >= 0; --i) {
        if (m_bitCount % 8 == 0)
            m_bytes.append(0);
        if ((value >> i) & 1)
            m_bytes.last() |= uint8_t(0x80 >> (m_bitCount % 8));
        ++m_bitCount;
    }
}

QByteArray SbcFrameBuilder::bytes() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes.constData()), int(m_bytes.size()));
}

} // namespace audiotest
