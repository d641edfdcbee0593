#include "Crc16.h"

quint16 crc16(const QString &text)
{
    quint32 crc = 0xFFFF;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // First byte of the unit encoded alone: lone surrogates encode as U+FFFD (0xEF ...).
        quint8 b;
        if (u < 0x80)
            b = quint8(u);
        else if (u < 0x800)
            b = quint8(0xC0 | (u >> 6));
        else if (QChar::isSurrogate(u))
            b = 0xEF;
        else
            b = quint8(0xE0 | (u >> 12));
        quint32 x = ((crc >> 8) ^ b) & 0xFF;
        x ^= x >> 4;
        crc = ((crc << 8) ^ (x << 12) ^ (x << 5) ^ x) & 0xFFFF;
    }
    return quint16(crc);
}
