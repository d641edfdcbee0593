// Each document kind's typed record reads a journal as an older build left
// it on a till's disk (the values laid down by key, with the types that
// build wrote), and keeps its values under the same keys and types.
#include "CallRunner.h"
#include "ServiceFixture.h"   // PreferenceSandbox

#include "documents/JournalRecords.h"
#include "documents/JournalStore.h"

#include <QTest>

#include <memory>

using namespace brontel::test;
using journal::SaveJournal;

namespace {

// A document as an older build wrote it: every value by its key.
SaveJournal leftBehind(const QString &kind, const QString &key, const QVariantMap &values)
{
    // Goes to the store directly and not through a record's put, so a key or type changed in the
    // record classes cannot change the input along with the reader.
    SaveJournal j(kind, key);
    j.open(journal::Rule::Finish);
    // The value goes in as the QVariant the caller gave: true stays a bool, 2 an int, a QDate a
    // date. The map walks its keys in sorted order, so a case cannot lay values in an order of its
    // own.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        journal::store::setData({kind, key}, it.key(), it.value());
    // The handle finds its values in the store by kind and key, which is why the readers below
    // need nothing but this object.
    return j;
}

// Reads the bare QVariant under a key, past the typed records, so a test can check the stored type
// and tell an absent value (an invalid variant) from an empty one.
QVariant kept(const SaveJournal &j, const QString &key)
{
    return journal::store::data({j.kind(), j.key()}, key);
}

} // namespace

// Checks the records from both sides. The two read tests lay bare values with leftBehind and read
// them through record(); the last test writes through put() and looks at the bare values with
// kept(). A renamed key or changed type then shows on one side even where put and record still
// agree with each other.
class TestJournalRecords : public QObject
{
    Q_OBJECT
    std::unique_ptr<PreferenceSandbox> m_prefs;

private slots:
    void initTestCase()
    {
        // The journal lies in the preference folder, so the sandbox has to stand before the first
        // document is opened. It is held as a member and lasts for all the tests.
        m_prefs = std::make_unique<PreferenceSandbox>();
        // When this fails, QtTest runs none of the test functions, so none of them opens a journal
        // without a valid sandbox.
        QVERIFY(m_prefs->isValid());
    }

    void cleanup()
    {
        // Runs after each test function, passed or failed. The checks that a value is absent would
        // otherwise depend on what an earlier function had laid down.
        journal::store::clear();
    }

    void saleRecordsReadAsLeft()
    {
        // One sale's journal holds the values of several record types side by side. Each record
        // below picks out its own keys, so two records sharing a key in one document would
        // overwrite each other.
        const SaveJournal sale = leftBehind(QStringLiteral("CounterSale"), QStringLiteral("s1"),
                                            {{"fingerprint", QStringLiteral("ab12")},
                                             {"device", QStringLiteral("DEV-1")},
                                             {"showKds", QStringLiteral("Y")},
                                             {"table", QStringLiteral("T00")},
                                             {"orderNo", QStringLiteral("ODR-7")},
                                             {"kds.name/D2", QStringLiteral("Bar")},
                                             {"day", QStringLiteral("2026-12-15")},
                                             {"bill", QStringLiteral("{\"payWith\":\"Cash\"}")},
                                             {"receiptNo", QStringLiteral("R-9")},
                                             {"stockNo", QStringLiteral("SDP-3")}});
        const auto counter = sale.record<journal::CounterSaleRecord>();
        QCOMPARE(counter.fingerprint, QStringLiteral("ab12"));
        QCOMPARE(counter.device, QStringLiteral("DEV-1"));
        QCOMPARE(counter.showKds, QStringLiteral("Y"));
        QCOMPARE(counter.table, QStringLiteral("T00"));
        QCOMPARE(sale.record<journal::KitchenOrderRecord>().orderNo, QStringLiteral("ODR-7"));
        // The argument completes the key: D2 reads "kds.name/D2". One record type thus serves any
        // number of departments in one document.
        QCOMPARE(sale.record<journal::KitchenDepartmentRecord>(QStringLiteral("D2")).name, QStringLiteral("Bar"));
        // Only D2 was laid down, so D3 has to count as not recorded, and not as a department with
        // an empty name.
        QVERIFY(!sale.recorded<journal::KitchenDepartmentRecord>(QStringLiteral("D3")));
        const auto paid = sale.record<journal::PaidBillRecord>();
        QCOMPARE(paid.day, QStringLiteral("2026-12-15"));
        // The bill is compared as the text it was laid down as, so this fails if it comes back
        // reformatted, even with the same content.
        QCOMPARE(paid.bill, QStringLiteral("{\"payWith\":\"Cash\"}"));
        QCOMPARE(paid.receiptNo, QStringLiteral("R-9"));
        QCOMPARE(paid.stockNo, QStringLiteral("SDP-3"));

        const SaveJournal reset = leftBehind(QStringLiteral("CounterSaleReset"), QStringLiteral("ODR-7"),
                                             {{"device", QStringLiteral("DEV-1")}, {"table", QStringLiteral("T00")},
                                              {"showKds", QStringLiteral("N")}, {"cleared", true}});
        const auto r = reset.record<journal::CounterSaleResetRecord>();
        QCOMPARE(r.table, QStringLiteral("T00"));
        QCOMPARE(r.showKds, QStringLiteral("N"));
        QVERIFY(r.cleared);

        const SaveJournal bill = leftBehind(QStringLiteral("TableBill"), QStringLiteral("T05"),
                                            {{"orders", QStringList{"ODR-1", "ODR-2"}},
                                             {"since", QStringLiteral("2026-12-15 10:00:00")},
                                             {"won", true}});
        const auto b = bill.record<journal::TableBillRecord>();
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments; a list of one item, as further down, does without them.
        QCOMPARE(b.orders, (QStringList{"ODR-1", "ODR-2"}));
        QCOMPARE(b.since, QStringLiteral("2026-12-15 10:00:00"));
        QVERIFY(b.won);
        // An older bill kept no verdict: not won.
        QVERIFY(!leftBehind(QStringLiteral("TableBill"), QStringLiteral("T06"), {{"orders", QStringList{"ODR-3"}}})
                     .record<journal::TableBillRecord>()
                     .won);

        // The same key as the bill above, T05, under another kind. Both hold "orders", and the
        // kind keeps them apart: two orders there, one here.
        const SaveJournal close = leftBehind(QStringLiteral("TableClose"), QStringLiteral("T05"),
                                             {{"orders", QStringList{"ODR-1"}}, {"receipts", QStringList{"R-1"}}});
        QCOMPARE(close.record<journal::TableCloseRecord>().orders, QStringList{"ODR-1"});
        QCOMPARE(close.record<journal::TableCloseRecord>().receipts, QStringList{"R-1"});

        const SaveJournal list = leftBehind(QStringLiteral("CheckList"), QStringLiteral("T05"),
                                            {{"fingerprint", QStringLiteral("ff")}, {"checkListNo", QStringLiteral("CKL-2")}});
        QCOMPARE(list.record<journal::CheckListRecord>().checkListNo, QStringLiteral("CKL-2"));
    }

    void booksRecordsReadAsLeft()
    {
        // The groups are kept as one JSON text under a single key, amounts as text. The figures
        // agree with the total laid down below: 350.50 + 20 = 370.50.
        const QString groups = QStringLiteral(
            "[{\"description\":\"Sale Cash\",\"payType\":\"CS\",\"sale\":\"350.50\"},"
            "{\"description\":\"Sale Card\",\"payType\":\"CR\",\"sale\":\"20\"}]");
        // One shift's journal read through four record types: the head, the close itself, the
        // booking count of each group and the claim.
        const SaveJournal shift = leftBehind(
            QStringLiteral("shift-close"), QStringLiteral("anna"),
            {{"docType", QStringLiteral("CST")}, {"docNo", QStringLiteral("CST-4")}, {"date", QDate(2026, 12, 15)},
             {"groups", groups}, {"total", QStringLiteral("370.50")}, {"waiting", 2},
             {"from", QStringLiteral("2026-12-15 00:00:00")}, {"to", QStringLiteral("2026-12-15 23:59:59")},
             {"receipts", QStringList{"R-1", "R-2"}}, {"booked-before-1", 3},
             {"claimUser", QStringLiteral("anna")}, {"claimOn", QStringLiteral("R-1")},
             {"heldBy", QStringLiteral("CST-3")}, {"heldLine", QStringLiteral("77")},
             {"heldDevice", QStringLiteral("DEV-2")}, {"heldSince", qint64(1765000000)},
             {"takeOver", QStringLiteral("77")}});
        const auto head = shift.record<journal::DocumentHeadRecord>();
        QCOMPARE(head.docType, QStringLiteral("CST"));
        QCOMPARE(head.docNo, QStringLiteral("CST-4"));
        QCOMPARE(head.date, QDate(2026, 12, 15));
        const auto s = shift.record<journal::ShiftCloseRecord>();
        QCOMPARE(s.groups.size(), 2);
        QCOMPARE(s.groups.at(0).payType, QStringLiteral("CS"));
        QCOMPARE(s.groups.at(0).description, QStringLiteral("Sale Cash"));
        // Amounts stay the text they were: "20" must not come back as "20.00" or as a number.
        QCOMPARE(s.groups.at(1).sale, QStringLiteral("20"));
        QCOMPARE(s.total, QStringLiteral("370.50"));
        QCOMPARE(s.waiting, 2);
        QCOMPARE(s.from, QStringLiteral("2026-12-15 00:00:00"));
        QCOMPARE(s.receipts, (QStringList{"R-1", "R-2"}));
        // The argument is the group's index and ends the key: "1" reads "booked-before-1", laid
        // down as 3.
        QCOMPARE(shift.record<journal::ShiftGroupBookingRecord>(QStringLiteral("1")).bookedBefore, 3);
        // Nothing was laid down for group 0, and this plain int then reads 0. Absent and zero look
        // the same here, unlike the stock line counts further down.
        QCOMPARE(shift.record<journal::ShiftGroupBookingRecord>(QStringLiteral("0")).bookedBefore, 0);
        const auto claim = shift.record<journal::BooksClaimRecord>();
        QCOMPARE(claim.claimUser, QStringLiteral("anna"));
        QCOMPARE(claim.claimOn, QStringLiteral("R-1"));
        QCOMPARE(claim.heldBy, QStringLiteral("CST-3"));
        QCOMPARE(claim.heldLine, QStringLiteral("77"));
        QCOMPARE(claim.heldDevice, QStringLiteral("DEV-2"));
        // The field is a QVariant, so it can also hold no time. QCOMPARE wants the same type on
        // both sides, hence the 64-bit conversion of each.
        QCOMPARE(claim.heldSince.toLongLong(), qint64(1765000000));
        QCOMPARE(claim.takeOver, QStringLiteral("77"));

        const SaveJournal book = leftBehind(
            QStringLiteral("ledger-close"), QStringLiteral("anna"),
            {{"shown", QStringList{"7", "8"}}, {"income", QStringLiteral("100.00")}, {"cash", QStringLiteral("60.00")},
             {"lines", QStringLiteral("[{\"amount\":\"100\",\"description\":\"Tips\",\"payType\":\"CS\",\"recordID\":\"7\"}]")}});
        QCOMPARE(book.record<journal::CashBookShownRecord>().shown, (QStringList{"7", "8"}));
        const auto c = book.record<journal::CashBookRecord>();
        QCOMPARE(c.income, QStringLiteral("100.00"));
        QCOMPARE(c.cash, QStringLiteral("60.00"));
        QCOMPARE(c.lines.size(), 1);
        // The line comes out of the JSON text kept under "lines"; its number 7 is also one of the
        // two in "shown", which is a list under a key of its own.
        QCOMPARE(c.lines.at(0).recordID, QStringLiteral("7"));
        QCOMPARE(c.lines.at(0).description, QStringLiteral("Tips"));
        QCOMPARE(c.lines.at(0).amount, QStringLiteral("100"));

        const SaveJournal cancel = leftBehind(QStringLiteral("receipt-cancel"), QStringLiteral("R-1"),
                                              {{"heldBy", QStringLiteral("SIR-2")}});
        QCOMPARE(cancel.record<journal::ReceiptCancelRecord>().heldBy, QStringLiteral("SIR-2"));

        const SaveJournal stock = leftBehind(
            QStringLiteral("stock-adjust"), QStringLiteral("DEV-1"),
            {{"docType", QStringLiteral("SIP")}, {"numberOptional", true}, {"direction", QStringLiteral("I")},
             {"docRefer", QStringLiteral("count")}, {"headersBefore", 4}, {"linesBefore-2", 1},
             {"lines", QStringLiteral("[{\"cost\":\"5\",\"id\":\"P1\",\"item\":\"1\",\"name\":\"Tea\",\"price\":\"9\",\"qty\":\"2\"}]")}});
        const auto d = stock.record<journal::StockDocumentRecord>();
        QVERIFY(d.numberOptional);
        QCOMPARE(d.direction, QStringLiteral("I"));
        QCOMPARE(d.docRefer, QStringLiteral("count"));
        QCOMPARE(d.lines.size(), 1);
        QCOMPARE(d.lines.at(0).id, QStringLiteral("P1"));
        QCOMPARE(d.lines.at(0).name, QStringLiteral("Tea"));
        QCOMPARE(d.lines.at(0).qty, QStringLiteral("2"));
        // The two counts are QVariants: an invalid one means no count was kept, which a plain int
        // could not tell from a count of 0.
        QCOMPARE(stock.record<journal::StockCountRecord>().headersBefore.toInt(), 4);
        QCOMPARE(stock.record<journal::StockLineCountRecord>(QStringLiteral("2")).linesBefore.toInt(), 1);
        // No count kept: the write never left.
        QVERIFY(!stock.record<journal::StockLineCountRecord>(QStringLiteral("1")).linesBefore.isValid());

        const SaveJournal sequence = leftBehind(QStringLiteral("ChoiceRows"), QStringLiteral("P1"),
                                                {{"label", QStringLiteral("Tea")}, {"posts", QStringLiteral("[]")}});
        const auto q = sequence.record<journal::SequenceRecord>();
        QCOMPARE(q.label, QStringLiteral("Tea"));
        // Neither value was laid down, so both must be invalid and not a default such as 0 or an
        // empty text.
        QVERIFY(!q.read.isValid());
        QVERIFY(!q.before.isValid());
    }

    // What a record keeps is what an older build kept: the same keys with
    // the same types, so a journal written now reads the same after a
    // downgrade, and the read-backs that test a value's presence still can.
    void recordsKeepKeysAndTypes()
    {
        SaveJournal j(QStringLiteral("shift-close"), QStringLiteral("bob"));
        j.open(journal::Rule::Finish);
        journal::ShiftCloseRecord s;
        // Filled by position: pay type, description, sale. The checks below read each one back by
        // name, so fields put in another order would show.
        s.groups.append({QStringLiteral("CS"), QStringLiteral("Sale Cash"), QStringLiteral("10")});
        s.total = QStringLiteral("10");
        s.waiting = 1;
        s.receipts = QStringList{"R-5"};
        // Opening the document alone records no close; only the put below does. Checked before and
        // after, as a test of presence that always said yes would pass the second check.
        QVERIFY(!j.recorded<journal::ShiftCloseRecord>());
        j.put(s);
        QVERIFY(j.recorded<journal::ShiftCloseRecord>());
        // The type itself is compared, since a text "1" or a 64-bit 1 would still convert to the
        // right number and hide the change.
        QCOMPARE(kept(j, QStringLiteral("waiting")).metaType(), QMetaType::fromType<int>());
        QCOMPARE(kept(j, QStringLiteral("receipts")).metaType(), QMetaType::fromType<QStringList>());
        QCOMPARE(kept(j, QStringLiteral("total")).metaType(), QMetaType::fromType<QString>());
        const QJsonArray groups = QJsonDocument::fromJson(kept(j, QStringLiteral("groups")).toString().toUtf8()).array();
        // Text that is not JSON parses to an empty array, so this size check is what catches it
        // before the first group is looked at.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.at(0).toObject().value(QStringLiteral("payType")).toString(), QStringLiteral("CS"));
        QCOMPARE(groups.at(0).toObject().value(QStringLiteral("sale")).toString(), QStringLiteral("10"));

        // The index 0 goes into the key, the 5 into the value, kept as an int under
        // "booked-before-0".
        j.put(journal::ShiftGroupBookingRecord{5}, QStringLiteral("0"));
        QCOMPARE(kept(j, QStringLiteral("booked-before-0")), QVariant(5));

        journal::DocumentHeadRecord head;
        head.docType = QStringLiteral("CST");
        head.date = QDate(2026, 12, 16);
        j.put(head);
        QCOMPARE(kept(j, QStringLiteral("date")).metaType(), QMetaType::fromType<QDate>());

        // A claim held with no stamp keeps no time; a time kept goes again.
        journal::BooksClaimRecord claim;
        claim.heldBy = QStringLiteral("CST-1");
        claim.heldSince = qint64(1765000000);
        j.put(claim);
        QCOMPARE(kept(j, QStringLiteral("heldSince")).metaType(), QMetaType::fromType<qint64>());
        claim.heldSince = QVariant();
        j.put(claim);
        // The put with an invalid time has to remove the stamp left by the put before it; skipping
        // the field would leave the old time standing.
        QVERIFY(!kept(j, QStringLiteral("heldSince")).isValid());

        // Read, change, put: the other fields keep what was recorded.
        journal::ShiftCloseRecord again = j.record<journal::ShiftCloseRecord>();
        // Changes one field of a record read whole, so the put that follows carries the receipts
        // and groups along with the new total.
        again.total = QStringLiteral("12");
        j.put(again);
        QCOMPARE(j.record<journal::ShiftCloseRecord>().receipts, QStringList{"R-5"});
        QCOMPARE(j.record<journal::ShiftCloseRecord>().groups.at(0).description, QStringLiteral("Sale Cash"));
        // The head was put before the claim and the second close; putting other record types in
        // the same document must leave its values alone.
        QCOMPARE(j.record<journal::DocumentHeadRecord>().docType, QStringLiteral("CST"));

        SaveJournal order(QStringLiteral("TableOrder"), QStringLiteral("o1"));
        order.open(journal::Rule::Undo);
        // The write side of the department key: D1 gives "kds.name/D1", the same form the first
        // test lays down by hand for D2.
        order.put(journal::KitchenDepartmentRecord{QStringLiteral("Grill")}, QStringLiteral("D1"));
        QCOMPARE(kept(order, QStringLiteral("kds.name/D1")), QVariant(QStringLiteral("Grill")));
    }
};

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestJournalRecords)
#include "tst_journal_records.moc"
