/*
 * Builds printer commands as byte strings, turns pictures into one-bit raster data and decodes
 * what a printer sends back. The command builders keep nothing between calls, so their order is up
 * to the caller. Only StatusReader has state: it sorts incoming bytes into kinds of answer,
 * collects status blocks across chunks and merges the causes found.
 */
#include "EscPos.h"

#include <QPainter>

#include <cmath>

namespace EscPos {

QByteArray initialise() { return QByteArray("\x1b\x40", 2); }

QByteArray align(Align a)
{
    QByteArray b("\x1b\x61", 2);
    // The parameter is sent as a digit character, so Center goes out as '1', not as the byte 1.
    b.append(char('0' + int(a)));
    return b;
}

QByteArray cancelKanji() { return QByteArray("\x1c\x2e", 2); }

QByteArray absolutePosition(int dots)
{
    QByteArray b("\x1b\x24", 2);
    // Low byte first: 300 dots become 0x2C 0x01. Only the lower 16 bits are sent.
    b.append(char(dots & 0xff));
    b.append(char((dots >> 8) & 0xff));
    return b;
}

QByteArray feed(int lines)
{
    QByteArray b("\x1b\x64", 2);
    // The count is a single byte, so 300 becomes 255 and a negative number 0.
    b.append(char(qBound(0, lines, 255)));
    return b;
}

QByteArray cut()
{
    QByteArray b(5, '\n');
    b.append("\x1d\x56\x30", 3);
    return b;
}

QByteArray openDrawer() { return QByteArray("\x1b\x70\x30\x33\x30", 5); }

QByteArray beep() { return QByteArray("\x1b\x42\x02\x09", 4); }

QByteArray transmitStatus() { return QByteArray("\x1d\x72\x01", 3); }

QByteArray realtimePaperStatus() { return QByteArray("\x10\x04\x04", 3); }

void StatusReader::feed(const QByteArray &bytes)
{
    for (const char ch : bytes) {
        const quint8 b = quint8(ch);
        m_heard = true;
        // An open block claims the byte before any other test, since its later bytes can look like
        // other answers.
        if (!m_block.isEmpty()) {
            m_block.append(char(b));
            if (m_block.size() == 4)
                takeBlock();
            continue;
        }
        // The mask keeps bits 0, 1, 4 and 7. 0x18 gives 0x10 and opens a block, 0x12 matches the
        // next test, and XON (0x11) matches neither and fails the third test too.
        if ((b & 0x93) == 0x10) {          // the first byte of an automatic status block
            m_block.append(char(b));
        } else if ((b & 0x93) == 0x12) {   // the answer to DLE EOT 4
            // Replaces the previous real-time causes, so a paper warning goes away with the next
            // answer that lacks it.
            m_realtimeCauses = ((b & 0x0C) ? PaperNearEnd : 0) | ((b & 0x60) ? PaperOut : 0);
        } else if ((b & 0x90) == 0 && m_expecting && m_answer < 0) {
            // Only the first answer is kept, as m_answer is no longer negative afterwards. An
            // answer of 0x0C means PaperOut, 0x03 PaperNearEnd.
            m_answer = b;
            m_answerCauses = ((b & statusPaperEnd) ? PaperOut : 0) | ((b & statusPaperNearEnd) ? PaperNearEnd : 0);
        }
        // Anything else (XON/XOFF, a stray byte) says nothing.
    }
}

// Needs a complete block; the fourth byte is not evaluated.
void StatusReader::takeBlock()
{
    const quint8 first = quint8(m_block.at(0));
    const quint8 second = quint8(m_block.at(1));
    const quint8 third = quint8(m_block.at(2));
    int causes = 0;
    if (first & 0x08)
        causes |= Offline;
    if (first & 0x20)
        causes |= CoverOpen;
    if (second & 0x6C)
        causes |= PrinterError;
    if (third & 0x03)
        causes |= PaperNearEnd;
    if (third & 0x0C)
        causes |= PaperOut;
    // Offline only because of one of the others: say that one.
    if ((causes & Offline) && (causes & (PaperOut | CoverOpen | PrinterError)))
        causes &= ~Offline;
    // The new block replaces the old causes rather than adding to them. Emptying m_block then lets
    // feed() look for a new first byte.
    m_blockCauses = causes;
    m_block.clear();
}

QByteArray rasterRows(const QImage &source, int *widthBytes)
{
    QImage img;
    if (source.hasAlphaChannel()) {
        // Transparent parts are paper, not ink.
        img = QImage(source.size(), QImage::Format_RGB32);
        // A new QImage is uninitialised, so it must be filled before the picture is painted over
        // it.
        img.fill(Qt::white);
        QPainter p(&img);
        p.drawImage(0, 0, source);
    } else {
        img = source.convertToFormat(QImage::Format_RGB32);
    }
    const int w = img.width();
    const int h = img.height();
    // Rounds up to whole bytes: 10 dots take 2 bytes. The rows start as zeros, so the 6 spare bits
    // stay blank.
    const int wb = (w + 7) / 8;
    if (widthBytes)
        *widthBytes = wb;
    QByteArray rows(qsizetype(wb) * h, '\0');
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        char *out = rows.data() + qsizetype(y) * wb;
        for (int x = 0; x < w; ++x) {
            const QRgb px = line[x];
            const int grey = int(std::lround(0.299 * qRed(px) + 0.587 * qGreen(px) + 0.114 * qBlue(px)));
            // Grey 127 gives 128 and sets a dot; grey 128 gives 127 and does not. Dot x = 10 lands
            // in byte 1 as 0x80 >> 2, that is 0x20.
            if (255 - grey > 127)
                out[x / 8] = char(quint8(out[x / 8]) | (0x80 >> (x % 8)));
        }
    }
    return rows;
}

QByteArray rasterImage(const QImage &image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    int wb = 0;
    const QByteArray rows = rasterRows(image, &wb);
    const int h = image.height();
    // The explicit length keeps the final zero byte, which would otherwise end the string.
    QByteArray b("\x1d\x76\x30\x00", 4);
    // Width counts bytes, height counts dots, both low byte first.
    b.append(char(wb & 0xff));
    b.append(char((wb >> 8) & 0xff));
    b.append(char(h & 0xff));
    b.append(char((h >> 8) & 0xff));
    b.append(rows);
    return b;
}

} // namespace EscPos
