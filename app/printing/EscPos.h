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
// DLE EOT 4, the real-time paper sensor status: answered at once, whatever
// the printer is doing. Only tells whether the printer talks back at all.
QByteArray realtimePaperStatus();
// Bits 2 and 3 of the GS r 1 answer: the paper roll has run out; bits 0 and
// 1: it is nearly out.
constexpr quint8 statusPaperEnd = 0x0C;
constexpr quint8 statusPaperNearEnd = 0x03;

// What a printer said of itself (any of its status answers), as flags.
enum Cause : int {
    NoCause = 0,
    PaperOut = 0x01,
    PaperNearEnd = 0x02,
    CoverOpen = 0x04,
    PrinterError = 0x08,   // mechanical, cutter or other error
    Offline = 0x10,
};

// Reads what a printer sends back, byte by byte, whatever the chunks:
// - automatic status (ASB, a printer's own setting): blocks of 4 bytes,
//   the first of the form 0xx1xx00; the last block is the printer's state;
// - the answer to DLE EOT 4: one byte 0xx1xx10;
// - XON/XOFF (0x11, 0x13): flow control, skipped;
// - the answer to GS r 1: one byte with bits 4 and 7 clear, taken only after
//   expectAnswer() and never from inside an automatic status block (its
//   last three bytes have bits 4 and 7 clear too).
class StatusReader
{
public:
    void feed(const QByteArray &bytes);
    void expectAnswer() { m_expecting = true; }
    bool answered() const { return m_answer >= 0; }
    int answer() const { return m_answer; }
    // Anything at all came from the printer: it talks back.
    bool heard() const { return m_heard; }
    // The causes the printer reported: the last automatic status block, the
    // real-time answer and the GS r answer together.
    int causes() const { return m_blockCauses | m_realtimeCauses | m_answerCauses; }
    // A cause that stops printing (all but paper near end).
    bool stopped() const { return causes() & (PaperOut | CoverOpen | PrinterError | Offline); }

private:
    void takeBlock();

    QByteArray m_block;        // an automatic status block being read
    bool m_expecting = false;
    bool m_heard = false;
    int m_answer = -1;
    int m_blockCauses = 0;
    int m_realtimeCauses = 0;
    int m_answerCauses = 0;
};

// GS v 0 of a picture: grey = 0.299 R + 0.587 G + 0.114 B rounded, a dot
// where the grey is below 128; rows padded to whole bytes, leftmost dot in
// the highest bit.
QByteArray rasterImage(const QImage &image);

// The dot rows of rasterImage without the command header.
QByteArray rasterRows(const QImage &image, int *widthBytes = nullptr);

} // namespace EscPos
