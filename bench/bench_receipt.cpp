// How long a 40-line Thai receipt on 80 mm paper takes to render and encode
// through the print layer, and how many bytes it sends beside the size of its
// 1-bit raster. The bytes go to a local listener that only counts them.
#include "EscPos.h"
#include "PrintUtils.h"
#include "PrinterConnection.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

const QString kPaper = QStringLiteral("80");

struct Line {
    // Text uses left, size, bold and center, Columns uses only left and right, and Rule uses none
    // of them. Both rasterSize and printReceipt branch on the kind, so a new one needs handling in
    // each.
    enum Kind { Text, Columns, Rule } kind;
    QString left, right, size;
    bool bold = false, center = false;
};

// A busy table's bill: header, 30 dishes, totals, footer - 40 printed lines.
QList<Line> receiptLines()
{
    static const QStringList dishes = {
        QStringLiteral("ข้าวผัดกะเพราหมูสับไข่ดาว"), QStringLiteral("ต้มยำกุ้งน้ำข้น"),
        QStringLiteral("ผัดไทยกุ้งสด"), QStringLiteral("แกงเขียวหวานไก่"),
        QStringLiteral("ส้มตำไทยไข่เค็ม"), QStringLiteral("ชาไทยเย็น ไม่หวาน"),
    };
    QList<Line> out;
    out.append({Line::Text, QStringLiteral("ครัวบ้านสวน"), {}, QStringLiteral("XL"), true, true});
    out.append({Line::Text, QStringLiteral("123 ถนนสุขุมวิท แขวงคลองเตย เขตคลองเตย"), {}, QStringLiteral("S"), false, true});
    out.append({Line::Text, QStringLiteral("ใบเสร็จรับเงิน เลขที่ R012612140001"), {}, QStringLiteral("M"), false, true});
    out.append({Line::Rule, {}, {}, {}});
    // Quantity, dish and price cycle with different periods (3, 6 and 9), so the rows vary yet
    // come out the same on every run. Row 10, for example, is 2 of dish 4 at 70.00.
    for (int i = 0; i < 30; ++i)
        out.append({Line::Columns, QStringLiteral("%1 %2").arg(i % 3 + 1).arg(dishes.at(i % dishes.size())),
                    QStringLiteral("%1.00").arg(60 + 10 * (i % 9)), {}});
    out.append({Line::Rule, {}, {}, {}});
    out.append({Line::Columns, QStringLiteral("รวมเงิน"), QStringLiteral("3,480.00"), {}});
    // This is the tax contained in the total, not added to it: 3480.00 * 7 / 107 = 227.66.
    out.append({Line::Columns, QStringLiteral("ภาษีมูลค่าเพิ่ม 7%"), QStringLiteral("227.66"), {}});
    out.append({Line::Text, QStringLiteral("ขอบคุณที่ใช้บริการ"), {}, QStringLiteral("L"), true, true});
    out.append({Line::Text, QStringLiteral("โปรดเก็บใบเสร็จไว้เป็นหลักฐาน"), {}, QStringLiteral("S"), false, true});
    return out;
}

// The pictures of the receipt as rendered (32-bit) and as 1-bit dots
// without command bytes.
struct RasterSize {
    qint64 rendered = 0;
    qint64 oneBit = 0;
};

// Renders the same lines with the same arguments as printReceipt but sends nothing. Rules have no
// picture here, so their bytes end up in the command overhead that thaiReceipt80 reports.
RasterSize rasterSize()
{
    RasterSize n;
    for (const Line &l : receiptLines()) {
        QImage img;
        if (l.kind == Line::Text)
            img = PrintUtils::graphicTextImage(kPaper, l.left, l.size, l.bold, l.center);
        else if (l.kind == Line::Columns)
            img = PrintUtils::receiptLineImage(kPaper, l.left, l.right);
        else
            continue;
        n.rendered += img.sizeInBytes();
        n.oneBit += EscPos::rasterRows(img).size();
    }
    return n;
}

// Each step is awaited before the next starts, which keeps the lines in order on the one
// connection. The result is true only if the printer opened, closed properly and reports no
// failure in between.
QCoro::Task<bool> printReceipt(quint16 port)
{
    PrinterConnection printer(kPaper);
    const bool opened = co_await printer.open(QStringLiteral("127.0.0.1:%1").arg(port));
    if (!opened)
        co_return false;
    for (const Line &l : receiptLines()) {
        switch (l.kind) {
        case Line::Text:
            co_await PrintUtils::printGraphicText(&printer, kPaper, l.left, l.size, l.bold, l.center);
            break;
        case Line::Columns:
            co_await PrintUtils::printReceiptLineAsImage(&printer, kPaper, l.left, l.right);
            break;
        case Line::Rule:
            co_await PrintUtils::printHorizonLine(&printer, kPaper);
            break;
        }
    }
    co_await printer.send(EscPos::cut());
    const bool closed = co_await printer.close();
    co_return closed && !printer.failed();
}

} // namespace

class BenchReceipt : public QObject
{
    Q_OBJECT
    QTcpServer m_sink;
    // Shared by all connections and reset for each new one, so the counts hold only while jobs run
    // one after another, as runOnce makes them.
    qint64 m_received = 0; // bytes of the connection being read
    qint64 m_lastJob = 0;  // bytes of the last connection that closed
    int m_jobs = 0;

    // Prints once; false when it failed or did not end.
    bool runOnce()
    {
        // QBENCHMARK may call this many times on the same listener, so the end of a job shows as a
        // rise over this count, not as a fixed number.
        const int jobsBefore = m_jobs;
        bool ok = false;
        bool done = false;
        auto job = [&]() -> QCoro::Task<> {
            ok = co_await printReceipt(m_sink.serverPort());
            done = true;
        };
        // The coroutine runs until its first real wait and is then resumed by the event loop
        // below. It writes to ok and done by reference, and done tells the loop when it has
        // finished.
        job();
        QDeadlineTimer deadline(60000);
        // The job counts once the printer's side saw the connection close.
        while (!(done && m_jobs > jobsBefore) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return ok && m_jobs > jobsBefore;
    }

private slots:
    void initTestCase()
    {
        PrintUtils::ensureFonts();
        // Port 0 lets the system pick a free port, which runOnce reads back through serverPort().
        QVERIFY(m_sink.listen(QHostAddress::LocalHost, 0));
        connect(&m_sink, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_sink.nextPendingConnection()) {
                m_received = 0;
                connect(s, &QTcpSocket::readyRead, s, [this, s] { m_received += s->readAll().size(); });
                connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    // Bytes may still be buffered when the connection ends, so they are added
                    // before the total is stored and the job counted.
                    m_received += s->readAll().size();
                    m_lastJob = m_received;
                    ++m_jobs;
                    // The socket is the sender of the signal being handled, so it is deleted later
                    // from the event loop.
                    s->deleteLater();
                });
            }
        });
    }

    void thaiReceipt80()
    {
        bool ok = false;
        // Each pass overwrites ok, so the check below sees the last pass.
        QBENCHMARK { ok = runOnce(); }
        QVERIFY(ok);
        // Worked out after the benchmark, so this second rendering is not part of the measured
        // time.
        const RasterSize raster = rasterSize();
        // The job carries the same dots plus commands, so fewer bytes than the bare raster means
        // that something was lost.
        QVERIFY(m_lastJob >= raster.oneBit);
        qInfo("40-line Thai receipt, 80 mm: %lld bytes sent; raster %lld bytes at 1 bit a dot (%.1f%% command"
              " overhead), %lld bytes as rendered 32-bit images",
              m_lastJob, raster.oneBit, 100.0 * double(m_lastJob - raster.oneBit) / double(raster.oneBit),
              raster.rendered);
    }
};

int main(int argc, char **argv)
{
    // Must exist before the test object, as fonts, images and socket events depend on the
    // application.
    QApplication app(argc, argv);
    BenchReceipt b;
    return QTest::qExec(&b, argc, argv);
}

#include "bench_receipt.moc"
