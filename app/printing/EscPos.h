#pragma once
#include <QByteArray>
#include <QImage>

// The ESC/POS byte sequences the print layer sends. Only these reach a
// printer: every visible line goes as a raster image, so no code page or
// printer font is ever selected.
namespace EscPos {

enum class Align { Left = 0, Center = 1, Right = 2 };

QByteArray initialise();                 // ESC @
QByteArray align(Align a);               // ESC a n ('0'/'1'/'2')
QByteArray cancelKanji();                // FS .
QByteArray absolutePosition(int dots);   // ESC $ nL nH
QByteArray feed(int lines);              // ESC d n
QByteArray cut();                        // five LF, GS V 0
QByteArray openDrawer();                 // ESC p '0' 0x33 0x30
QByteArray beep();                       // ESC B 2 9

// GS r 1, "transmit paper sensor status". A printer processes it in order,
// once everything sent before it has been processed, and answers one byte:
// the answer confirms the job before it. (DLE EOT n, the real-time status,
// would not: a printer answers it as soon as it arrives, ahead of the data
// still in its buffer, so it says nothing about the job.)
QByteArray transmitStatus();
// Bits 2 and 3 of the answer: the paper roll has run out.
constexpr quint8 statusPaperEnd = 0x0C;
// An answer to GS r has bits 4 and 7 clear; automatic status and XON/XOFF
// bytes have bit 4 set.
constexpr bool isTransmitStatusAnswer(quint8 b)
{
    return (b & 0x90) == 0;
}

// GS v 0 of a picture: grey = 0.299 R + 0.587 G + 0.114 B rounded, a dot
// where the grey is below 128; rows padded to whole bytes, leftmost dot in
// the highest bit.
QByteArray rasterImage(const QImage &image);

// The dot rows of rasterImage without the command header.
QByteArray rasterRows(const QImage &image, int *widthBytes = nullptr);

} // namespace EscPos
