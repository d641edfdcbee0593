#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// What a job put on the paper, in order.
struct PaperItem {
    enum Kind { Raster, Text, Feed, Cut };
    Kind kind = Feed;
    int align = 0;          // 0 left, 1 centre, 2 right
    QImage image;           // Raster: 1-bit picture, black dots set
    QByteArray text;        // Text: the bytes of the line (Latin-1)
    int lines = 1;          // Feed: number of blank lines
};

// Decodes the ESC/POS byte stream of one job into paper items and a command
// log, one line per command. Bytes it does not know are logged as
// "unknown 0x.." and skipped; a command cut short by the end of the stream is
// logged as "truncated".
class EscPosDecoder
{
public:
    // Largest raster the decoder accepts (bytes per row, rows); bigger ones are
    // refused rather than allocated.
    static constexpr int maxWidthBytes = 256;
    static constexpr int maxRows = 4000;

    void decode(const QByteArray &data);

    // The length of the command that starts at data[i], as decode() reads it:
    // > 0 when the command is complete, 0 when the data ends inside it, -1
    // when nothing from here on can be read (a raster of impossible size).
    // Lets the printer find command boundaries while a job still arrives.
    static qsizetype commandLength(const QByteArray &data, qsizetype i);
    // GS r n (transmit status) at data[i].
    static bool isStatusRequest(const QByteArray &data, qsizetype i);
    // DLE EOT n (real-time status) at data[i].
    static bool isRealtimeStatusRequest(const QByteArray &data, qsizetype i);

    const QList<PaperItem> &items() const { return m_items; }
    const QStringList &log() const { return m_log; }

private:
    void flushText(bool newline);
    void unknown(const QByteArray &bytes);

    QList<PaperItem> m_items;
    QStringList m_log;
    QByteArray m_text;
    int m_align = 0;
};
