#pragma once
#include <QString>

// CRC-16/CCITT-FALSE (poly 0x1021, init 0xFFFF, no reflection, no final xor)
// over the first UTF-8 byte of each UTF-16 unit; for ASCII that is its bytes.
quint16 crc16(const QString &text);
