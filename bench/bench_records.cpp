// How long a large reply takes to read into records: a day's bill lines of a
// busy shop (2,000 rows) and the same reply through Qt's own JSON reader.
#include "records/BillDetailModel.h"
#include "records/JsonRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Builds a JSON array of rows through the app's own record writer, so the reader is fed the field
// names it expects. With 0 rows it gives [].
QByteArray billLines(int rows)
{
    QByteArray out = "[";
    for (int i = 0; i < rows; ++i) {
        BillDetailModel line;
        line.status = QStringLiteral("A");
        line.updateType = QStringLiteral("RECEIPT");
        // Twenty rows share a bill, numbered with four digits: row 45 is item 6 of bill
        // R012612140002, and 2,000 rows make 100 bills.
        line.docNo = QStringLiteral("R01261214%1").arg(i / 20, 4, 10, QLatin1Char('0'));
        line.itemNo = QString::number(i % 20 + 1);
        line.productCode = line.item = QStringLiteral("P%1").arg(i % 40);
        line.productName = QStringLiteral("ข้าวผัดกะเพรา Basil fried rice");
        line.qty = QStringLiteral("2");
        line.unitCost = QStringLiteral("35.00");
        line.unitPrice = QStringLiteral("89.00");
        line.discountAble = QStringLiteral("1");
        line.remark = QStringLiteral("ไม่เผ็ด");
        if (i)
            out += ',';
        out += records::toJsonBytes(line);
    }
    return out + "]";
}

} // namespace

class BenchRecords : public QObject
{
    Q_OBJECT
private slots:
    void readBillLines()
    {
        // The body is built outside QBENCHMARK, so only the reading is timed.
        const QByteArray body = billLines(2000);
        QBENCHMARK {
            auto rows = records::readList<BillDetailModel>(body);
            QVERIFY(rows && rows->size() == 2000);
        }
    }

    void qtJsonParseOnly()
    {
        // Same body as readBillLines, so the two times compare directly. A failed parse would give
        // an empty array and fail the size check.
        const QByteArray body = billLines(2000);
        QBENCHMARK {
            QVERIFY(QJsonDocument::fromJson(body).array().size() == 2000);
        }
    }
};

QTEST_GUILESS_MAIN(BenchRecords)
#include "bench_records.moc"
