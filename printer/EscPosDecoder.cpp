/*
 * Reads a job's ESC/POS bytes from front to back and turns them into paper items and a log.
 * Printable bytes gather in a line buffer; a line feed, or a command that puts something on the
 * paper, pushes that buffer out first, so the items keep the order of the stream. The alignment
 * stays in force between commands and is copied into text and raster items. The static functions
 * hold no state: PrinterServer uses them to step through a job that is still arriving, so their
 * lengths have to agree with what the decoding loop consumes.
 */
#include "EscPosDecoder.h"

namespace {
// The cast to quint8 keeps bytes from 0x80 up from turning negative where char is signed.
QString hexBytes(const QByteArray &b)
{
    QStringList parts;
    for (char c : b)
        parts << QStringLiteral("0x%1").arg(quint8(c), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}

const char *alignName(int a)
{
    return a == 1 ? "center" : a == 2 ? "right" : "left";
}
} // namespace

void EscPosDecoder::unknown(const QByteArray &bytes)
{
    m_log << QStringLiteral("unknown ") + hexBytes(bytes);
}

// A line feed on an empty buffer becomes a feed of one line, so "AB" LF LF gives a text item and
// then a feed. Without a newline an empty buffer leaves nothing behind, so commands can call this
// unconditionally. Buffered text becomes a line of its own either way, with the alignment in force
// now, not the one its first byte came under.
void EscPosDecoder::flushText(bool newline)
{
    if (m_text.isEmpty() && !newline)
        return;
    if (m_text.isEmpty()) {
        m_log << QStringLiteral("lf");
        PaperItem it;
        it.kind = PaperItem::Feed;
        it.lines = 1;
        m_items << it;
        return;
    }
    m_log << QStringLiteral("text ") + QString::fromLatin1(m_text);
    PaperItem it;
    it.kind = PaperItem::Text;
    it.align = m_align;
    it.text = m_text;
    m_items << it;
    m_text.clear();
}

// Adds to the items, log and alignment already there and does not reset them at the start, so each
// job needs a fresh decoder, as finishJob() gives it.
void EscPosDecoder::decode(const QByteArray &data)
{
    const qsizetype n = data.size();
    qsizetype i = 0;
    auto byte = [&](qsizetype k) { return quint8(data.at(k)); };
    // Setting i to the end matters as much as the false: inside the inner switch the caller's
    // break leaves only the switch, and the loop condition then stops the decoding.
    auto need = [&](qsizetype count) {
        if (i + count <= n)
            return true;
        m_log << QStringLiteral("truncated ") + hexBytes(data.mid(i));
        i = n;
        return false;
    };

    while (i < n) {
        const quint8 c = byte(i);
        if (c == 0x0A) {
            flushText(true);
            ++i;
        } else if (c == 0x0D) {
            ++i; // carriage return: the line ends at LF
        } else if (c == 0x1B) {
            if (!need(2))
                break;
            const quint8 op = byte(i + 1);
            switch (op) {
            case 0x40: // ESC @
                flushText(false);
                m_align = 0;
                m_log << QStringLiteral("init");
                i += 2;
                break;
            case 0x61: { // ESC a n
                if (!need(3))
                    break;
                const quint8 a = byte(i + 2);
                // The parameter may be the number or its ASCII digit: 1 and 0x31 both centre. Any
                // other value is logged and the alignment stays as it was.
                const int v = (a == 0 || a == '0') ? 0 : (a == 1 || a == '1') ? 1 : (a == 2 || a == '2') ? 2 : -1;
                if (v < 0)
                    unknown(data.mid(i, 3));
                else {
                    m_align = v;
                    m_log << QStringLiteral("align ") + QLatin1String(alignName(v));
                }
                i += 3;
                break;
            }
            case 0x24: // ESC $ nL nH
                if (!need(4))
                    break;
                // Low byte first: 0x2C 0x01 is 44 + 256 = 300. The position is only logged; no
                // text is moved by it.
                m_log << QStringLiteral("position %1").arg(byte(i + 2) | (byte(i + 3) << 8));
                i += 4;
                break;
            case 0x64: // ESC d n
                if (!need(3))
                    break;
                flushText(false);
                m_log << QStringLiteral("feed %1").arg(byte(i + 2));
                {
                    PaperItem it;
                    it.kind = PaperItem::Feed;
                    it.lines = byte(i + 2);
                    m_items << it;
                }
                i += 3;
                break;
            case 0x70: // ESC p m t1 t2
                if (!need(5))
                    break;
                // Only the lowest bit of m picks the pin: 0 and 0x30 give 2, 1 and 0x31 give 5.
                m_log << QStringLiteral("drawer pin=%1 on=%2 off=%3")
                             .arg((byte(i + 2) & 1) ? 5 : 2)
                             .arg(byte(i + 3))
                             .arg(byte(i + 4));
                i += 5;
                break;
            case 0x42: // ESC B n t
                if (!need(4))
                    break;
                m_log << QStringLiteral("beep times=%1 duration=%2").arg(byte(i + 2)).arg(byte(i + 3));
                i += 4;
                break;
            default:
                // Only two bytes are skipped, as the number of parameters is not known; any that
                // follow are read as text or as commands of their own.
                unknown(data.mid(i, 2));
                i += 2;
            }
        } else if (c == 0x10 && i + 1 < n && byte(i + 1) == 0x04) {
            if (!need(3))
                break;
            m_log << QStringLiteral("realtime status %1").arg(byte(i + 2));
            i += 3;
        } else if (c == 0x1C) {
            if (!need(2))
                break;
            if (byte(i + 1) == 0x2E) {
                m_log << QStringLiteral("kanji off");
            } else {
                unknown(data.mid(i, 2));
            }
            i += 2;
        } else if (c == 0x1D) {
            if (!need(2))
                break;
            const quint8 op = byte(i + 1);
            if (op == 0x76) { // GS v 0 m xL xH yL yH d...
                if (!need(8))
                    break;
                if (byte(i + 2) != 0x30) {
                    unknown(data.mid(i, 3));
                    i += 3;
                    continue;
                }
                // The width counts bytes of eight dots, and both sizes come low byte first: 0x30
                // 0x00 0x64 0x00 is 48 bytes by 100 rows, a picture 384 dots wide with 4800 bytes
                // of data.
                const int wb = byte(i + 4) | (byte(i + 5) << 8);
                const int rows = byte(i + 6) | (byte(i + 7) << 8);
                if (wb <= 0 || rows <= 0 || wb > maxWidthBytes || rows > maxRows) {
                    m_log << QStringLiteral("bad raster %1x%2").arg(wb * 8).arg(rows);
                    i = n; // the length is unknown: nothing after it can be trusted
                    break;
                }
                const qsizetype size = qsizetype(wb) * rows;
                if (!need(8 + size))
                    break;
                flushText(false);
                QImage img(wb * 8, rows, QImage::Format_Mono);
                img.setColor(0, qRgb(255, 255, 255));
                img.setColor(1, qRgb(0, 0, 0));
                // Copied row by row because QImage pads each scan line to four bytes while the
                // job's rows are packed: a row of 3 bytes takes 4 in the image.
                for (int y = 0; y < rows; ++y)
                    memcpy(img.scanLine(y), data.constData() + i + 8 + qsizetype(y) * wb, wb);
                m_log << QStringLiteral("raster %1x%2").arg(wb * 8).arg(rows);
                PaperItem it;
                it.kind = PaperItem::Raster;
                it.align = m_align;
                it.image = img;
                m_items << it;
                i += 8 + size;
            } else if (op == 0x72) { // GS r n: transmit status, answered in order (PrinterServer)
                if (!need(3))
                    break;
                m_log << QStringLiteral("status %1").arg(byte(i + 2));
                i += 3;
            } else if (op == 0x56) { // GS V m [n]
                if (!need(3))
                    break;
                const quint8 m = byte(i + 2);
                flushText(false);
                PaperItem it;
                it.kind = PaperItem::Cut;
                if (m == 0x00 || m == 0x30) {
                    m_log << QStringLiteral("cut full");
                    i += 3;
                } else if (m == 0x01 || m == 0x31) {
                    m_log << QStringLiteral("cut partial");
                    i += 3;
                } else if (m == 0x41 || m == 0x42) {
                    if (!need(4))
                        break;
                    // The feed distance goes only into the log; the cut item carries none, so the
                    // paper does not grow by it.
                    m_log << QStringLiteral("cut %1 feed=%2").arg(m == 0x41 ? "full" : "partial").arg(byte(i + 3));
                    i += 4;
                } else {
                    unknown(data.mid(i, 3));
                    i += 3;
                    continue;
                }
                m_items << it;
            } else {
                unknown(data.mid(i, 2));
                i += 2;
            }
        } else if (c < 0x20 || c == 0x7F) {
            // Control bytes with no branch above land here one at a time, such as a tab or a 0x10
            // not followed by 0x04.
            unknown(data.mid(i, 1));
            ++i;
        } else {
            m_text.append(char(c));
            ++i;
        }
    }
    if (!m_text.isEmpty()) {
        // Text never ended by LF stays in the printer's buffer, unprinted.
        m_log << QStringLiteral("unprinted ") + QString::fromLatin1(m_text);
        m_text.clear();
    }
}

// PrinterServer::process() waits for more data on 0 and reads no further on -1. A length that
// differs from decode() would make it look for status requests in the middle of a command.
qsizetype EscPosDecoder::commandLength(const QByteArray &data, qsizetype i)
{
    const qsizetype left = data.size() - i;
    if (left <= 0)
        return 0;
    auto byte = [&](qsizetype k) { return quint8(data.at(i + k)); };
    auto complete = [&](qsizetype count) { return left >= count ? count : 0; };
    const quint8 c = byte(0);
    if (c == 0x1B) {
        if (left < 2)
            return 0;
        switch (byte(1)) {
        case 0x40: return 2;
        case 0x61: return complete(3);
        case 0x24: return complete(4);
        case 0x64: return complete(3);
        case 0x70: return complete(5);
        case 0x42: return complete(4);
        default: return 2;
        }
    }
    if (c == 0x1C)
        return complete(2);
    if (c == 0x10) {
        if (left < 2)
            return 0;
        return byte(1) == 0x04 ? complete(3) : 1;
    }
    if (c == 0x1D) {
        if (left < 2)
            return 0;
        const quint8 op = byte(1);
        if (op == 0x76) {
            // The whole header is awaited before the mode byte is looked at, in the same order as
            // decode().
            if (left < 8)
                return 0;
            if (byte(2) != 0x30)
                return 3;
            const int wb = byte(4) | (byte(5) << 8);
            const int rows = byte(6) | (byte(7) << 8);
            if (wb <= 0 || rows <= 0 || wb > maxWidthBytes || rows > maxRows)
                return -1;
            return complete(8 + qsizetype(wb) * rows);
        }
        if (op == 0x56) {
            if (left < 3)
                return 0;
            const quint8 m = byte(2);
            return (m == 0x41 || m == 0x42) ? complete(4) : 3;
        }
        if (op == 0x72)
            return complete(3);
        return 2;
    }
    // Text, line feeds and stray control bytes count one byte each.
    return 1;
}

// True only once all three bytes are there. The index must be the start of a command, since the
// same bytes can occur inside raster data.
bool EscPosDecoder::isRealtimeStatusRequest(const QByteArray &data, qsizetype i)
{
    return i + 2 < data.size() && quint8(data.at(i)) == 0x10 && quint8(data.at(i + 1)) == 0x04;
}

bool EscPosDecoder::isStatusRequest(const QByteArray &data, qsizetype i)
{
    return i + 2 < data.size() && quint8(data.at(i)) == 0x1D && quint8(data.at(i + 1)) == 0x72;
}
