// Stock states against the demo shop: the stock card and its filter, an
// item's movements over a period, adjustments posted as stock documents
// (including failures part-way and their retry), the document list and view.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "UndoOnExit.h"
#include "ScreenTest.h"

#include "stock/StockAdjustSearchState.h"
#include "stock/StockAdjustState.h"
#include "stock/StockCardDetailState.h"
#include "stock/StockCardState.h"
#include "stock/StockFormat.h"
#include "stock/StockTransState.h"
#include "stock/StockTransViewState.h"

#include "client/BillApi.h"
#include "documents/DocNumbers.h"

#include "shell/PreferenceStore.h"
#include <QSignalSpy>
#include <QTest>

using brontel::test::run;

namespace {
// Demo items: Pad Thai (1/1, 50 on hand), Mango sticky rice (7/7, 12),
// Coconut water (9/9, 24).
const QString kPadThai = QStringLiteral("8850001000011");
const QString kMango = QStringLiteral("8850001000073");
} // namespace

// One demo shop and its database serve the whole run, and Qt Test calls the slots in the order
// they are declared. Stock moved by one test is therefore still moved in the next, so tests that
// post or sell first read the on-hand figure and then check the difference from it. Tests that
// build adjustment lines take a device identifier of their own, because the lines are kept on the
// service per device.
class TestStockStates : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    // Valid once initTestCase has built the environment; before that m_env is null.
    brontel::test::ServiceFixture &svc() { return m_env->service(); }
    // Reads the service's own table instead of a state, so a check against it proves what was
    // stored and not what a screen believes. The figure comes back as text, and callers convert it
    // before doing sums.
    QString onHand(const QString &item)
    {
        return svc().scalar(QStringLiteral("SELECT Qty FROM stock_onhand WHERE ProductItem = ?1"), {item});
    }
    // Finds the line by item because its place in the list is not taken for granted. An item with
    // no line gives -1, which QList::at does not accept, so check the line count before using the
    // result as an index.
    int lineOf(const StockAdjustState &s, const QString &item)
    {
        for (int i = 0; i < s.lines().size(); ++i)
            if (s.lines().at(i).productItem == item)
                return i;
        return -1;
    }
    // A fresh terminal with no adjustment lines (after sign-in, which takes
    // the machine's identifier).
    void freshDevice(const QString &id)
    {
        QVERIFY(m_env->signInAs(QStringLiteral("owner")));
        m_env->useDevice(id);
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this slot once, ahead of the others, and a failed check here keeps the
        // tests from running at all.
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        // This shop's service numbers adjustments, so each posting can be
        // found by its number; one that does not is in tst_stock_numbers.
        QVERIFY(svc().exec("INSERT OR IGNORE INTO doc_type (DocType, Description) "
                           "VALUES ('SIP', 'adjustment'), ('SIM', 'adjustment'), ('SDM', 'adjustment')"));
    }

    // Qt Test calls this before every test function, and for data-driven ones before every row.
    // The states save their filters and date ranges as preferences and start from them on the next
    // visit, so a Drinks filter or a March range left by one test would otherwise change what the
    // next one lists.
    void init()
    {
        PreferenceStore s;
        for (const prefs::Key<QString> *k :
             {&prefs::prfProductTypeID, &prefs::prfProductTypeDesc, &prefs::prfStringSearch, &prefs::prfSearchType,
              &prefs::prfLessThanMin, &prefs::prfStockDetailDateFrom, &prefs::prfStockDetailDateTo,
              &prefs::prfDateFrom, &prefs::prfDateTo})
            s.remove(*k);
    }

    // --- formats and rules

    void afterQuantity_data()
    {
        // The column names and types must match the QFETCH calls in afterQuantity, which look them
        // up by name while the test runs.
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("after");
        QTest::newRow("SIP adds") << "SIP" << 10.0 << 5.0 << 15.0;
        QTest::newRow("SIR adds") << "SIR" << 10.0 << 5.0 << 15.0;
        QTest::newRow("SIM adds") << "SIM" << 10.0 << 5.0 << 15.0;
        QTest::newRow("SDP subtracts") << "SDP" << 10.0 << 5.0 << 5.0;
        // Taking 3 from 0 must give -3: the result is not held at zero, so stock that was oversold
        // stays visible.
        QTest::newRow("SDM below zero") << "SDM" << 0.0 << 3.0 << -3.0;
        // A code outside the known document types still adds when it starts with a plus sign.
        QTest::newRow("plus code adds") << "+XX" << 1.0 << 2.0 << 3.0;
    }
    void afterQuantity()
    {
        QFETCH(QString, code);
        QFETCH(double, before);
        QFETCH(double, qty);
        QFETCH(double, after);
        QCOMPARE(StockFormat::calculateAfterQty(before, qty, code), after);
    }

    void displayForms()
    {
        // Quantities get thousands separators and keep a fraction only when there is one, whereas
        // amounts always show two decimals and drop the zero before the point, so 0.5 reads ".50".
        QCOMPARE(StockFormat::quantity(1500), QStringLiteral("1,500"));
        QCOMPARE(StockFormat::quantity(0), QStringLiteral("0"));
        QCOMPARE(StockFormat::quantity(QStringLiteral("2.5")), QStringLiteral("2.5"));
        QCOMPARE(StockFormat::amount(18750), QStringLiteral("18,750.00"));
        QCOMPARE(StockFormat::amount(0.5), QStringLiteral(".50"));
        QCOMPARE(StockFormat::amount(0), QStringLiteral(".00"));
        // A fixed day stands in for today, so the fallback cases below can be told apart from a
        // parsed date and do not depend on when the test runs.
        const QDate today(2026, 1, 2);
        QCOMPARE(StockFormat::parseDocDate("2024-05-01 13:45:00", today), QDate(2024, 5, 1));
        QCOMPARE(StockFormat::parseDocDate("2024-05-01", today), QDate(2024, 5, 1));
        // Text that does not start with the year is not reinterpreted: the caller's fallback day
        // comes back, just as it does for empty text.
        QCOMPARE(StockFormat::parseDocDate("01/05/2024", today), today);
        QCOMPARE(StockFormat::parseDocDate("", today), today);
        QCOMPARE(StockFormat::dmyToYmd("15-03-2024"), QStringLiteral("2024-03-15"));
        // The input has to be day, month and year joined by dashes; other shapes give an empty
        // string and not a wrong date.
        QCOMPARE(StockFormat::dmyToYmd("2024/03/15"), QString());
        // An unknown code is shown as it stands, while a known one such as SDP is translated.
        // getDocTypeDescription differs in that it returns SDP itself.
        QCOMPARE(StockFormat::updateTypeDesc("XYZ"), QStringLiteral("XYZ"));
        QCOMPARE(StockFormat::updateTypeDesc("SDP"), qtTrId("app.SDP"));
        QCOMPARE(StockFormat::getDocTypeDescription("SDP"), QStringLiteral("SDP"));
        // Empty parts and the literal text "null" are left out of the joined choices, so one real
        // choice stands alone.
        QCOMPARE(StockAdjustState::doChoiceMix("Large", "", "null"), QStringLiteral("Large"));
        // Text that is not a whole number counts as 0; it is not cut down to 2.
        QCOMPARE(StockAdjustState::dialogQuantity("2.5"), 0);
        QCOMPARE(StockAdjustState::dialogQuantity("7"), 7);
    }

    // --- stock card

    void stockCardListsEveryItemAndFilters()
    {
        StockCardState card;
        // The spy is attached before loading starts, so a signal sent during the load is counted
        // too.
        QSignalSpy loaded(&card, &StockCardState::loadedChanged);
        AWAIT_DONE(card.initializeData());
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(card.typeLabels().value(0), QStringLiteral("All Items"));
        QCOMPARE(card.typeIndex(), 0);
        const int all = svc().scalar("SELECT COUNT(*) FROM stock_item").toInt();
        // With more than ten items in the shop, the counts of 3 and 1 further down can only come
        // from a filter that really applied.
        QVERIFY(all > 10);
        QCOMPARE(card.model()->rowCount(), all);

        // Drinks only: the type's label and id are remembered.
        const int drinks = int(card.typeLabels().indexOf(QStringLiteral("เครื่องดื่ม Drinks")));
        // indexOf gives -1 for a missing label and 0 is the All Items entry, so only a value above
        // zero means a real type was found.
        QVERIFY(drinks > 0);
        AWAIT_DONE(card.onProductTypeChanged(drinks));
        QCOMPARE(prefs::stored(prefs::prfProductTypeID).value_or(QString()), QStringLiteral("5"));
        QCOMPARE(prefs::stored(prefs::prfProductTypeDesc).value_or(QString()), QStringLiteral("เครื่องดื่ม Drinks"));
        QCOMPARE(card.model()->rowCount(), 3);  // tea small, tea large, coconut water
        for (const auto &r : card.model()->rows())
            QCOMPARE(r.productTypeID, QStringLiteral("5"));

        // Descending by name, then back to every type.
        AWAIT_DONE(card.onStockCardSortSelect(QStringLiteral("DSC")));
        // The Drinks filter is still on, so this compares the ends of a three-row list; sorting
        // must not drop the type.
        QVERIFY(card.model()->rows().first().fullName() > card.model()->rows().last().fullName());
        AWAIT_DONE(card.onProductTypeChanged(0));
        // The saved description for every type is the fixed word ALL, not the "All Items" label
        // shown in the list.
        QCOMPARE(prefs::stored(prefs::prfProductTypeDesc).value_or(QString()), QStringLiteral("ALL"));

        // A search text, and items below their minimum.
        card.setSearchText(QStringLiteral("coconut"));
        AWAIT_DONE(card.onStringSearch());
        QCOMPARE(card.model()->rowCount(), 1);
        QCOMPARE(card.model()->rows().first().onHand.toDouble(), onHand("9").toDouble());
        QCOMPARE(prefs::get(prefs::prfStringSearch), QStringLiteral("coconut"));
        // The emptied text has to replace "coconut" in the saved filter as well, or the later
        // visit at the end of this test would list one item instead of all of them.
        card.setSearchText(QString());
        // Set up before the minimum is changed, so that the product gets its 0 back even when a
        // check in between ends the test early.
        brontel::test::UndoOnExit noMinimum(svc(), "UPDATE product SET MinimumStock = '0' WHERE RecordID = 9");
        // A minimum of 1000 is far above the coconut water in stock, which makes it the one item
        // below its minimum.
        QVERIFY(svc().exec("UPDATE product SET MinimumStock = '1000' WHERE RecordID = 9"));
        AWAIT_DONE(card.onCheckMinimum(true));
        QCOMPARE(card.model()->rowCount(), 1);
        QCOMPARE(card.model()->rows().first().item, QStringLiteral("9"));
        // Runs the undo at once instead of at the end of the scope, and checks that it worked.
        QVERIFY(noMinimum.now());
        AWAIT_DONE(card.onCheckMinimum(false));

        // A later visit starts from the saved filter.
        StockCardState again;
        AWAIT_DONE(again.initializeData());
        QCOMPARE(again.filter().searchType, QStringLiteral("DSC"));
        QCOMPARE(again.model()->rowCount(), all);
    }

    void stockCardKeepsRowsWhenTheReadFails()
    {
        StockCardState card;
        AWAIT_DONE(card.initializeData());
        const int shown = card.model()->rowCount();
        // Without rows at the start, the comparison after the failed read would pass on an empty
        // list and prove nothing.
        QVERIFY(shown > 0);
        QSignalSpy failed(&card, &StockCardState::readFailed);
        // Points the client at an address where the test service does not listen, so the next read
        // fails.
        auto serviceDown = brontel::test::changedPreference(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
        AWAIT_DONE(card.doShowData());
        serviceDown.now();
        QCOMPARE(failed.count(), 1);
        // A failed read reports itself through readFailed and leaves the earlier rows on show
        // instead of an empty card.
        QCOMPARE(card.model()->rowCount(), shown);
    }

    // --- adjustment and posting

    void adjustmentPostsOneDocumentAndMovesStock()
    {
        freshDevice(QStringLiteral("STOCK01"));
        // Both figures are taken before anything is scanned, as every later stock check in this
        // test is relative to them.
        const double padThai = onHand("1").toDouble();
        const double mango = onHand("7").toDouble();
        StockAdjustState adjust;
        adjust.setReloadPause(0);
        AWAIT_DONE(adjust.doInitial());
        QCOMPARE(adjust.lineCount(), 0);
        QSignalSpy scans(&adjust, &StockAdjustState::scanSound);
        // Scanning the same barcode again raises the quantity of its line instead of adding
        // another: three Pad Thai scans and one mango scan give four scan sounds but two lines.
        for (int i = 0; i < 3; ++i) {
            AWAIT(out, adjust.enterBarcode(kPadThai));
            QVERIFY(out == StockAdjustState::ScanOutcome::Added);
        }
        AWAIT(out, adjust.enterBarcode(kMango));
        QVERIFY(out == StockAdjustState::ScanOutcome::Added);
        QCOMPARE(scans.count(), 4);
        QCOMPARE(adjust.lineCount(), 2);
        QCOMPARE(adjust.lines().at(lineOf(adjust, "1")).qty, QStringLiteral("3"));
        // The edit sets the quantity and does not add to it: the mango line goes from 1 to 5, not
        // to 6.
        AWAIT_DONE(adjust.editQuantity(lineOf(adjust, "7"), 5));
        QCOMPARE(adjust.lines().at(lineOf(adjust, "7")).qty, QStringLiteral("5"));

        // Lines left on the service come back on the next visit.
        StockAdjustState later;
        // A second state on the same device starts with no lines in memory, so the two it shows
        // must have come from the service.
        AWAIT_DONE(later.doInitial());
        QCOMPARE(later.lineCount(), 2);

        adjust.setReference(QStringLiteral("INV-77"));
        QSignalSpy posted(&adjust, &StockAdjustState::posted);
        AWAIT(result, adjust.doSaveTrans());
        QVERIFY(result == StockAdjustState::PostOutcome::Posted);
        // Copied now because lastDocNo changes with the next posting, and both numbers are
        // compared further down.
        const QString docNo = adjust.lastDocNo();
        // Numbered with its own type.
        QVERIFY2(docNo.startsWith("SIP"), qPrintable(docNo));
        QCOMPARE(svc().scalar("SELECT DocType FROM stock_header WHERE DocNo = ?1", {docNo}), QStringLiteral("SIP"));
        QCOMPARE(posted.value(0).value(0).toString(), docNo);
        QCOMPARE(onHand("1").toDouble(), padThai + 3);
        QCOMPARE(onHand("7").toDouble(), mango + 5);
        // Each detail row carries the on-hand figure from before its own move in BefQty, so the
        // expected values are the starting figures and not those after posting.
        const auto lines = svc().query("SELECT ItemNo, ProductItem, BefQty, Qty FROM stock_detail WHERE DocNo = ?1 ORDER BY ItemNo", {docNo});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).value("ProductItem"), QStringLiteral("1"));
        QCOMPARE(lines.at(0).value("BefQty").toDouble(), padThai);
        QCOMPARE(lines.at(1).value("ItemNo"), QStringLiteral("2"));
        QCOMPARE(lines.at(1).value("BefQty").toDouble(), mango);
        QCOMPARE(svc().scalar("SELECT DocRefer FROM stock_header WHERE DocNo = ?1", {docNo}), QStringLiteral("INV-77"));
        // Posting also clears the device's waiting lines on the service; left there, they could be
        // posted a second time.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_temp WHERE DeviceID = 'STOCK01'"), QStringLiteral("0"));
        AWAIT_DONE(adjust.doShowData());
        QCOMPARE(adjust.lineCount(), 0);

        // A second adjustment, out, gets its own number.
        adjust.setSelectedType(2);
        AWAIT(again, adjust.enterBarcode(kPadThai));
        QVERIFY(again == StockAdjustState::ScanOutcome::Added);
        AWAIT(second, adjust.doSaveTrans());
        QVERIFY(second == StockAdjustState::PostOutcome::Posted);
        QVERIFY2(adjust.lastDocNo().startsWith("SDM"), qPrintable(adjust.lastDocNo()));
        QCOMPARE(svc().scalar("SELECT DocType FROM stock_header WHERE DocNo = ?1", {adjust.lastDocNo()}),
                 QStringLiteral("SDM"));
        QVERIFY(adjust.lastDocNo() != docNo);
        // The first document added 3 and this one takes off a single unit, which leaves 2 above
        // the starting figure.
        QCOMPARE(onHand("1").toDouble(), padThai + 2);

        // Both are listed today and each can be viewed.
        StockTransState list;
        // init removed the saved dates, so the list opens on today, the day both documents were
        // posted.
        AWAIT_DONE(list.doInitial());
        QStringList numbers;
        for (const auto &r : list.model()->rows())
            numbers << r.docNo;
        QVERIFY(numbers.contains(docNo));
        QVERIFY(numbers.contains(adjust.lastDocNo()));
        StockTransViewState view(docNo);
        AWAIT_DONE(view.doInitial());
        QCOMPARE(view.lines().size(), 2);
        QCOMPARE(view.lines().at(0).item, QStringLiteral("1"));
        QCOMPARE(view.lines().at(1).qty, QStringLiteral("5"));
        StockTransViewState out2(adjust.lastDocNo());
        AWAIT_DONE(out2.doInitial());
        QCOMPARE(out2.lines().size(), 1);
    }

    void unknownOrEmptyBarcodeAddsNothing()
    {
        freshDevice(QStringLiteral("STOCK02"));
        StockAdjustState adjust;
        adjust.setReloadPause(0);
        AWAIT_DONE(adjust.doInitial());
        QSignalSpy notFound(&adjust, &StockAdjustState::barcodeNotFound);
        QSignalSpy error(&adjust, &StockAdjustState::errorSound);
        AWAIT(empty, adjust.enterBarcode(QString()));
        // An empty scan is passed over in silence, without the not-found signal.
        QVERIFY(empty == StockAdjustState::ScanOutcome::Ignored);
        QCOMPARE(notFound.count(), 0);
        AWAIT(unknown, adjust.enterBarcode(QStringLiteral("0000000000000")));
        QVERIFY(unknown == StockAdjustState::ScanOutcome::NotFound);
        QCOMPARE(notFound.count(), 1);
        // The error sound spy has been listening since before the empty scan, so a count of 1 also
        // shows that the empty scan made no sound.
        QCOMPARE(error.count(), 1);
        QCOMPARE(adjust.lineCount(), 0);
        // Nothing to post: no document is written.
        const QString before = svc().scalar("SELECT COUNT(*) FROM stock_header");
        QSignalSpy nothing(&adjust, &StockAdjustState::nothingToPost);
        AWAIT(out, adjust.doSaveTrans());
        // Having no lines is an outcome of its own, separate from Failed, and the unchanged header
        // count shows that no document was begun.
        QVERIFY(out == StockAdjustState::PostOutcome::NothingToPost);
        QCOMPARE(nothing.count(), 1);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_header"), before);
    }

    void pickedProductAddsOneUnit()
    {
        freshDevice(QStringLiteral("STOCK03"));
        StockAdjustSearchState search;
        AWAIT_DONE(search.doInitial());
        QVERIFY(search.model()->rowCount() > 0);
        int large = -1;
        for (int i = 0; i < search.model()->rowCount(); ++i)
            if (search.model()->rows().at(i).item == QLatin1String("8-001"))
                large = i;
        // The row is looked up by item code because selectProduct takes a row number, and -1 would
        // mean that the large size is not listed.
        QVERIFY(large >= 0);
        const QVariantMap picked = search.selectProduct(large);
        // The picked map is what addPicked takes in below, so a key added or dropped in one place
        // has to be matched in the other; this count catches a change in its size.
        QCOMPARE(picked.size(), 11);
        QCOMPARE(picked.value("sjProductID").toString(), QStringLiteral("8"));
        QCOMPARE(picked.value("sjProductName").toString(), QStringLiteral("ชาไทยเย็น Thai iced tea แก้วใหญ่ Large"));
        QCOMPARE(picked.value("sjOnHand").toString().toDouble(), onHand("8-001").toDouble());
        QVERIFY(StockAdjustSearchState::stockIsNegative("-1"));
        // Text that is not a number does not count as negative.
        QVERIFY(!StockAdjustSearchState::stockIsNegative("abc"));

        StockAdjustState adjust;
        adjust.setReloadPause(0);
        AWAIT_DONE(adjust.doInitial());
        // An empty map, meaning nothing was picked, is ignored and adds no line.
        AWAIT(none, adjust.addPicked(QVariantMap()));
        QVERIFY(none == StockAdjustState::ScanOutcome::Ignored);
        AWAIT(added, adjust.addPicked(picked));
        QVERIFY(added == StockAdjustState::ScanOutcome::Added);
        QCOMPARE(adjust.lineCount(), 1);
        QCOMPARE(adjust.lines().first().productItem, QStringLiteral("8-001"));
        AWAIT_DONE(adjust.deleteAll());
        QCOMPARE(adjust.lineCount(), 0);
    }

    void searchFilterAppliesOnlyOnApply()
    {
        StockAdjustSearchState search;
        AWAIT_DONE(search.doInitial());
        const int all = search.model()->rowCount();
        // The dialog works on a copy of the filter. Changing the copy leaves search.filter() alone
        // until applyFilter is given it, which is why cancelling needs no undo.
        AWAIT(copy, search.showFilterDialog());
        QCOMPARE(copy.labels.value(0), qtTrId("AllItems"));
        copy.productTypeID = QStringLiteral("4");
        // Dropped (cancel): nothing changes.
        QCOMPARE(search.filter().productTypeID, QStringLiteral("0"));
        AWAIT_DONE(search.applyFilter(copy));
        QCOMPARE(search.model()->rowCount(), 1);
        QCOMPARE(prefs::stored(prefs::prfProductTypeDesc).value_or(QString()), QStringLiteral("ของหวาน Desserts"));
        // The id "0" stands for every type; applying it brings all rows back and saves the
        // description as ALL.
        copy.productTypeID = QStringLiteral("0");
        AWAIT_DONE(search.applyFilter(copy));
        QCOMPARE(search.model()->rowCount(), all);
        QCOMPARE(prefs::stored(prefs::prfProductTypeDesc).value_or(QString()), QStringLiteral("ALL"));
    }

    void failedWriteStopsThePostingAndARetryFinishesIt()
    {
        freshDevice(QStringLiteral("STOCK04"));
        const double padThai = onHand("1").toDouble();
        const double mango = onHand("7").toDouble();
        StockAdjustState adjust;
        adjust.setReloadPause(0);
        AWAIT_DONE(adjust.doInitial());
        AWAIT(a, adjust.enterBarcode(kPadThai));
        AWAIT(b, adjust.enterBarcode(kMango));
        QCOMPARE(adjust.lineCount(), 2);

        // The service refuses the document's lines: nothing moves, the lines stay.
        brontel::test::UndoOnExit dropDetailTrigger(svc(), "DROP TRIGGER stock_detail_down");
        // ABORT makes SQLite refuse every insert into stock_detail. The guard above is created
        // first because a trigger left behind would also block the postings of later tests.
        QVERIFY(svc().exec("CREATE TRIGGER stock_detail_down BEFORE INSERT ON stock_detail "
                           "BEGIN SELECT RAISE(ABORT, 'down'); END"));
        QSignalSpy failed(&adjust, &StockAdjustState::writeFailed);
        QSignalSpy posted(&adjust, &StockAdjustState::posted);
        AWAIT(first, adjust.doSaveTrans());
        QVERIFY(first == StockAdjustState::PostOutcome::Failed);
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.value(0).value(0).toString().isEmpty());
        QCOMPARE(posted.count(), 0);
        QCOMPARE(onHand("1").toDouble(), padThai);
        QCOMPARE(onHand("7").toDouble(), mango);
        // Reads the lines again from the service, so the count shows that they survived there and
        // not just in memory.
        AWAIT_DONE(adjust.doShowData());
        QCOMPARE(adjust.lineCount(), 2);
        QVERIFY(adjust.hasUnfinishedDocument());
        // Kept from the failed attempt to prove later that the retry goes on with this number and
        // does not take a new one.
        const QString docNo = adjust.lastDocNo();
        QVERIFY(dropDetailTrigger.now());

        // Now the second line's on-hand move is refused: the first has moved.
        brontel::test::UndoOnExit dropOnHandTrigger(svc(), "DROP TRIGGER stock_onhand_down");
        // The WHEN clause refuses just the mango row. The Pad Thai move before it goes through,
        // which leaves the document half posted: one item moved, the other not.
        QVERIFY(svc().exec("CREATE TRIGGER stock_onhand_down BEFORE UPDATE ON stock_onhand WHEN old.ProductItem = '7' "
                           "BEGIN SELECT RAISE(ABORT, 'down'); END"));
        AWAIT(second, adjust.doSaveTrans());
        QVERIFY(second == StockAdjustState::PostOutcome::Failed);
        QCOMPARE(onHand("1").toDouble(), padThai + 1);
        QCOMPARE(onHand("7").toDouble(), mango);
        QVERIFY(dropOnHandTrigger.now());

        // The retry finishes the same document and moves nothing twice.
        AWAIT(third, adjust.doSaveTrans());
        QVERIFY(third == StockAdjustState::PostOutcome::Posted);
        QCOMPARE(adjust.lastDocNo(), docNo);
        // Had the retry repeated the move that already went through, Pad Thai would stand at 2
        // above the start instead of 1.
        QCOMPARE(onHand("1").toDouble(), padThai + 1);
        QCOMPARE(onHand("7").toDouble(), mango + 1);
        // Three calls to doSaveTrans must still leave one header and one detail row for each of
        // the two items.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ?1", {docNo}), QStringLiteral("2"));
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_header WHERE DocNo = ?1", {docNo}), QStringLiteral("1"));
        QVERIFY(!adjust.hasUnfinishedDocument());
    }

    void unreachableServiceStopsThePosting()
    {
        freshDevice(QStringLiteral("STOCK05"));
        StockAdjustState adjust;
        adjust.setReloadPause(0);
        AWAIT_DONE(adjust.doInitial());
        AWAIT(a, adjust.enterBarcode(kPadThai));
        const QString headers = svc().scalar("SELECT COUNT(*) FROM stock_header");
        QSignalSpy failed(&adjust, &StockAdjustState::writeFailed);
        auto serviceDown = brontel::test::changedPreference(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
        AWAIT(out, adjust.doSaveTrans());
        // The address is put back before the checks, since the reload below has to reach the
        // service to show that the line is still there.
        serviceDown.now();
        QVERIFY(out == StockAdjustState::PostOutcome::Failed);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM stock_header"), headers);
        AWAIT_DONE(adjust.doShowData());
        QCOMPARE(adjust.lineCount(), 1);
        AWAIT_DONE(adjust.deleteAll());
    }

    void doubleTapPostsOnce()
    {
        freshDevice(QStringLiteral("STOCK06"));
        const double before = onHand("1").toDouble();
        StockAdjustState adjust;
        adjust.setReloadPause(0);
        AWAIT_DONE(adjust.doInitial());
        AWAIT(a, adjust.enterBarcode(kPadThai));
        // start does not wait for the posting to end, so the second call arrives while the first
        // is still under way; awaiting them in turn would never meet the Busy case.
        auto first = brontel::test::start(adjust.doSaveTrans());
        auto second = brontel::test::start(adjust.doSaveTrans());
        // Keeps events running until both calls are done. Their values are read only after that.
        QVERIFY(brontel::test::spinUntil([&] { return first->done && second->done; }));
        QVERIFY(*first->value == StockAdjustState::PostOutcome::Posted);
        QVERIFY(*second->value == StockAdjustState::PostOutcome::Busy);
        // Busy must mean that nothing was written: stock rises by 1, not by 2.
        QCOMPARE(onHand("1").toDouble(), before + 1);
    }

    // --- an item's movements

    void saleShowsInTheItemsMovements()
    {
        // A counter sale of 2 coconut waters writes its stock document as sales do.
        const double before = onHand("9").toDouble();
        AWAIT(docNo, myAPI::getDocNo(QStringLiteral("SDP")));
        QVERIFY(!docNo.isEmpty());
        StockHeaderModel h;
        h.docType = QStringLiteral("SDP");
        h.docNo = docNo;
        h.userName = QStringLiteral("cashier");
        AWAIT_DONE(myAPI::addStockHeader(h));
        // The quantity carried forward has to be read before updateOnHand runs. With 24 in stock
        // it gives 24 as the sale's BefQty; read afterwards it would give 22, and the movement
        // would seem to end at 20.
        AWAIT(forward, myAPI::getQuantityForward(QStringLiteral("9"), QStringLiteral("9")));
        StockDetailModel d;
        d.docType = QStringLiteral("SDP");
        d.docNo = docNo;
        d.item = QStringLiteral("1");
        d.productID = d.productItem = QStringLiteral("9");
        d.description = QStringLiteral("น้ำมะพร้าว Coconut water");
        d.befQty = forward;
        d.qty = QStringLiteral("2");
        d.cost = QStringLiteral("20");
        d.price = QStringLiteral("50");
        AWAIT_DONE(myAPI::addStockDetail(d));
        // The detail row alone does not change the stock; this separate call with "D" takes the 2
        // off.
        AWAIT_DONE(myAPI::updateOnHand(QStringLiteral("D"), QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("2")));

        StockCardDetailState detail(QStringLiteral("9"), QStringLiteral("9"));
        AWAIT_DONE(detail.initializeData());
        QVERIFY(!detail.isLoading());
        const StockMovement *sale = nullptr;
        for (const auto &m : detail.movements())
            if (m.docNo == docNo)
                sale = &m;
        // The pointer stays null when the document is not among the movements, so this check must
        // come before it is used.
        QVERIFY(sale);
        QCOMPARE(sale->docType, QStringLiteral("SDP"));
        QCOMPARE(StockFormat::toNumber(sale->befQty), before);
        QCOMPARE(StockFormat::calculateAfterQty(StockFormat::toNumber(sale->befQty), StockFormat::toNumber(sale->qty),
                                                sale->docType),
                 before - 2);
        QCOMPARE(detail.onHandText(), StockFormat::quantity(before - 2));
        QCOMPARE(detail.costText(), QStringLiteral("20.00"));
        // The total is worked out at the price of 50 and not the cost of 20: 22 left in stock are
        // worth 1,100.00.
        QCOMPARE(detail.totalValueText(), StockFormat::amount((before - 2) * 50));
    }

    void movementsOfAPeriod()
    {
        // A document of last March is listed for March, not for today.
        AWAIT(docNo, myAPI::getDocNo(QStringLiteral("SDS")));
        // Written straight into the table, because the test needs a document date of its own
        // choosing in the past.
        QVERIFY(svc().exec("INSERT INTO stock_header (DocNo, DocType, DocDate, UserName) VALUES (?1, 'SDS', '2024-03-10 12:30:00', 'waiter')", {docNo}));
        QVERIFY(svc().exec("INSERT INTO stock_detail (DocNo, ItemNo, DocType, ProductID, ProductItem, Description, BefQty, Qty) "
                           "VALUES (?1, 1, 'SDS', '3', '3-001', 'crab', '2.5', '1')", {docNo}));
        StockCardDetailState detail(QStringLiteral("3"), QStringLiteral("3-001"));
        AWAIT_DONE(detail.initializeData());
        // With no saved range the state covers today only, so the March document must not appear
        // yet.
        QCOMPARE(detail.movements().size(), 0);
        AWAIT(applied, detail.applyRange(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        QVERIFY(applied);
        QCOMPARE(detail.movements().size(), 1);
        QCOMPARE(detail.movements().first().docTime, QStringLiteral("12:30:00"));
        // The fraction in the stored quantity survives both the read and the formatting.
        QCOMPARE(StockFormat::quantity(detail.movements().first().befQty), QStringLiteral("2.5"));
        QCOMPARE(prefs::get(prefs::prfStockDetailDateFrom), QStringLiteral("01-03-2024"));

        // A from day after the to day is refused and saves nothing.
        AWAIT(refused, detail.applyRange(QDate(2024, 3, 15), QDate(2024, 3, 14)));
        QVERIFY(!refused);
        // The refused range ended on the 14th, so finding the 31st here shows that the earlier
        // range was kept whole.
        QCOMPARE(prefs::get(prefs::prfStockDetailDateTo), QStringLiteral("31-03-2024"));

        // The saved range is where the next visit starts.
        StockCardDetailState next(QStringLiteral("3"), QStringLiteral("3-001"));
        // Loading the preferences is enough to restore the range; no movements need to be read for
        // it.
        next.loadPreferences();
        QCOMPARE(next.dateFrom(), QDate(2024, 3, 1));

        // The document list of that month.
        StockTransState list;
        // The from day is picked first because the list starts on today: picking 31 March 2024 as
        // the to day first would put it before the from day.
        AWAIT_DONE(list.pickFrom(QDate(2024, 3, 1)));
        AWAIT_DONE(list.pickTo(QDate(2024, 3, 31)));
        QCOMPARE(list.model()->rowCount(), 1);
        QCOMPARE(list.model()->rows().first().dmy, QStringLiteral("10-03-2024 12:30"));
        // The document list saves its range under keys separate from those of an item's movements,
        // so changing one screen's period leaves the other's alone.
        QCOMPARE(prefs::get(prefs::prfDateFrom), QStringLiteral("01-03-2024"));
        // Once the saved range is cleared, a new list falls back to today instead of opening on
        // March 2024.
        list.doClearPref();
        StockTransState fresh;
        AWAIT_DONE(fresh.doInitial());
        QCOMPARE(fresh.txtDateFrom(), StockFormat::dmy(QDate::currentDate()));
    }
};

// Supplies main, which creates the application object and runs the slots. The .moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestStockStates)
#include "tst_stock_states.moc"
