// The sale engine without a window, against the stand-in shop: the cart on
// the service, repeats and merges, totals and the customer display, the
// sale context, and the kitchen-order save with its failures.
#include "CallRunner.h"
#include "UndoOnExit.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "printing/PrintQueue.h"
#include "sale/TakeOrderState.h"
#include "shell/AppSetting.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QSignalSpy>
#include <QTest>

using brontel::test::run;
using brontel::test::spinUntil;
using sale::OrderOutcome;

namespace {

// Builds a product by hand, so a case can choose its own price without looking at the demo shop.
// Fields not set here keep their defaults, which is why the cases that expect kitchen tickets take
// demoProduct() instead.
myAPI::Product product(const QString &id, const QString &name, const QString &price)
{
    myAPI::Product p;
    p.recordID = id;
    p.productCode = QStringLiteral("X") + id;
    p.name = name;
    p.price = price;
    p.cost = QStringLiteral("10");
    p.stock = QStringLiteral("N");
    // Discountable by default; the payment snapshot case overwrites this per line, to leave a line
    // out of the member discount.
    p.discountAble = QStringLiteral("1");
    p.optionID = QStringLiteral("0");
    return p;
}

// A line put into the cart: product, quantity, unit price, option charges.
struct CartLine {
    // Quantity, price and charges stay text, because the cart call takes them as text. The entry
    // at index i of options becomes option i of the row. A line written with four values is
    // discountable; a fifth value of "0" turns that off.
    QString productId;
    QString qty;
    QString price;
    QStringList options;
    QString discountAble = QStringLiteral("1");
};
using CartLines = QList<CartLine>;

// A demo product as the grid has it.
myAPI::Product demoProduct(const TakeOrderState &s, const QString &id)
{
    // Searches the list the state has already loaded, so it needs a state from started(). An
    // unknown id gives a default product rather than an error, and the case would then fail later,
    // at its cart or order checks.
    for (const auto &p : s.products()->productList())
        if (p.recordID == id)
            return p;
    return {};
}

} // namespace

// Lets a CartLines travel through the QVariant behind addColumn and QFETCH. The macro has to stand
// at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(CartLines)

class TestSaleEngine : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    // Held for the whole run, because the printer records 2 and 3 point at its address from
    // initTestCase() on, and the kitchen order case puts that address back when it is done.
    std::unique_ptr<StandInPrinter> m_off;   // kitchen printers switched off
    // Counts up and is not reset between cases. Cart rows are stored by DeviceID, so a new number
    // gives an empty cart without deleting what earlier cases left behind.
    int m_device = 0;

    // Reads through m_env, so it can be used once initTestCase() has created the environment, not
    // before.
    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    // A fresh device and sale context for each case.
    void newSale(const QString &mode, const QString &tableNo = {}, const QString &tableName = {})
    {
        // The number is raised before use, so the first sale runs on SALE1 and the next on SALE2.
        // A data-driven case takes a new device for each of its rows.
        m_env->useDevice(QStringLiteral("SALE%1").arg(++m_device));
        // Writes the sale context as preferences, which the state picks up when it starts. The
        // order is therefore newSale(), then the case's own preferences, then started(). An
        // override set before newSale() would be overwritten here.
        PreferenceStore s;
        s.set(prefs::Mode, mode);
        s.set(prefs::TableNo, tableNo);
        s.set(prefs::TableName, tableName);
        // Emptied because a start in POS mode stores the default table it finds, as
        // defaultTableIsTheLastMarkedOne() checks. Left in place, it would decide the table of the
        // next case.
        s.set(prefs::DefaultTableNo, QString());
        s.set(prefs::CustomerCode, QString());
        s.set(prefs::CustomerName, QString());
        s.set(prefs::DiscountPercent, "0");
        s.set(prefs::ServiceCharge, "0");
        s.set(prefs::TaxType, "N");
        s.set(prefs::TaxRate, "0");
        // Two persons is a figure later cases count on: the stored order header's PersonQTY and
        // the payment snapshot's personCount are both compared with 2.
        s.set(prefs::PersonQty, 2);
        s.set(prefs::ProductType, "ALL");
    }

    // Starts a state and waits for the start to end. It hands back null on failure because QVERIFY
    // returns without a value and so cannot be used in a function that returns one; the callers
    // check the pointer themselves.
    std::unique_ptr<TakeOrderState> started()
    {
        auto s = std::make_unique<TakeOrderState>();
        const auto o = run(s->start());
        if (!o.done)
            return nullptr;
        return s;
    }

    // Counts the rows stored for a device, not the rows the cart object holds. Cases compare both,
    // so a cart that looks empty while its rows are still stored is noticed.
    int cartRows(const QString &device)
    {
        return svc().scalar("SELECT COUNT(*) FROM sale_item_temp WHERE DeviceID = ?1", {device}).toInt();
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
        // A static setting, so the 20 ms hold for every case in this process, not just for the
        // next one.
        PrintQueue::pauseAfterTicketMs = 20;
        // No kitchen printer answers here unless a case starts one: switched
        // off (a refusal would be a busy printer, asked again for a while).
        PrinterFaults off;
        off.off = true;
        m_off = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.60"), off);
        QVERIFY2(m_off->isRunning(), qPrintable(m_off->errorText()));
        // Both kitchen printers share the switched-off address.
        // refusedPrinterLeavesTheOrderStored() relies on this and sets up no printer of its own.
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID IN (2, 3)", {m_off->address()}));
    }

    // 2 x (50 + 10 + 5) for a customer with 10 % discount, 10 % service, no tax.
    void totalsReachFooterAndCustomerDisplay()
    {
        newSale("POS");
        // Set after newSale(), which writes "0", and before the start, so that the state begins
        // with the 10 % service charge.
        prefs::set(prefs::ServiceCharge, "10");
        auto s = started();
        QVERIFY(s);
        QVERIFY(s->isStarted());
        QCOMPARE(s->context()->customerCode(), QStringLiteral("C0000"));  // the shop's default customer
        // The discount is not passed in: it comes with the customer and replaces the "0" from
        // newSale(), both in the context and in the stored preference.
        run(s->saveCustomer("C0001", QStringLiteral("Somchai")));
        QCOMPARE(s->context()->discountPercent(), QStringLiteral("10"));
        QCOMPARE(prefs::get(prefs::CustomerCode), QStringLiteral("C0001"));
        QCOMPARE(prefs::stored(prefs::DiscountPercent).value_or(QString()), QStringLiteral("10"));

        OrderItemOption options;
        options.optionNames[0] = QStringLiteral("Egg");
        options.optionValues[0] = QStringLiteral("10");
        options.optionNames[1] = QStringLiteral("Sauce");
        options.optionValues[1] = QStringLiteral("5");
        QSignalSpy totals(s.get(), &TakeOrderState::totalsChanged);
        // The unit price "50.0" given here wins over the product's own 120. The row is 2 x 65 =
        // 130.00, less 10 % = 117.00, plus 10 % service on that = 11.70, which makes 128.70.
        const auto added = run(s->cart()->addProductToSaleItemList(product("1", "Pad Thai", "120"), std::nullopt,
                                                                   options, -1, "2", "50.0", "", "tile"));
        // Two checks in one: the call came back with a value at all, and that value is true.
        // Reading the value first would be undefined if the call never finished.
        QVERIFY(added.value && *added.value);
        QVERIFY(!totals.isEmpty());
        const auto &t = s->cart()->summary();
        QCOMPARE(t.productAmount.postText(), QStringLiteral("130.00"));
        QCOMPARE(t.discountAmount.postText(), QStringLiteral("13.00"));
        QCOMPARE(t.serviceAmount.postText(), QStringLiteral("11.70"));
        QCOMPARE(t.grandTotal, QStringLiteral("128.70"));
        // Counts pieces, not rows: the cart has a single row here, with quantity 2.
        QCOMPARE(t.itemCount, 2);
        QVERIFY(s->canPay());
        // Polled rather than read once, because the display's row may be written after the add has
        // already returned.
        QTRY_COMPARE(svc().scalar("SELECT FooterValue3 FROM customer_display WHERE SourceID = ?1",
                                  {s->context()->deviceID()}),
                     QStringLiteral("128.70"));
        // The name as the customer's record has it.
        QCOMPARE(s->context()->customerName(), QStringLiteral("คุณสมชาย ใจดี Somchai Jaidee"));
        QCOMPARE(svc().scalar("SELECT FooterText1 FROM customer_display WHERE SourceID = ?1",
                              {s->context()->deviceID()}),
                 s->context()->customerName());
    }

    // Two taps before the first reload make one row; after a delete a tap makes a new row.
    void repeatedTapsMergeIntoTheirOwnRow()
    {
        newSale("POS");
        auto s = started();
        QVERIFY(s);
        const myAPI::Product tea = product("9", "Coconut water", "50");
        // Both adds are called before either is waited for, so the second comes while the first
        // may still be under way. Waiting for the first before calling the second would no longer
        // test the merge of two quick taps.
        auto first = s->cart()->addProductToSaleItemList(tea, std::nullopt, std::nullopt, -1, "1", "-9999", "", "");
        auto second = s->cart()->addProductToSaleItemList(tea, std::nullopt, std::nullopt, -1, "1", "-9999", "", "");
        run(std::move(first));
        run(std::move(second));
        QCOMPARE(s->cart()->saleItemCount(), 1);
        QCOMPARE(s->cart()->saleItemList().first().qty, QStringLiteral("2"));
        // The adds passed "-9999" as their price, and the row shows 50, the product's own price.
        // The other cases that pass "-9999" count on the same thing.
        QCOMPARE(s->cart()->saleItemList().first().unitPrice, QStringLiteral("50"));

        run(s->cart()->deleteOrderItem(s->cart()->saleItemList().first()));
        QCOMPARE(s->cart()->saleItemCount(), 0);
        // The same product and price as the deleted row. Quantity 1 shows that the add did not go
        // on counting from the row that is gone.
        run(s->cart()->addProductToSaleItemList(tea, std::nullopt, std::nullopt, -1, "1", "-9999", "", ""));
        QCOMPARE(s->cart()->saleItemCount(), 1);
        QCOMPARE(s->cart()->saleItemList().first().qty, QStringLiteral("1"));

        // Another product in between: the third tap is not a repeat of the last add.
        run(s->cart()->addProductToSaleItemList(product("4", "Tom Yum", "180"), std::nullopt, std::nullopt, -1, "1",
                                                "-9999", "", ""));
        run(s->cart()->addProductToSaleItemList(tea, std::nullopt, std::nullopt, -1, "1", "-9999", "", ""));
        QCOMPARE(s->cart()->saleItemCount(), 3);
        // Another remark is another row; a changed row takes no repeat.
        run(s->cart()->addProductToSaleItemList(tea, std::nullopt, std::nullopt, -1, "1", "-9999", "cold", ""));
        QCOMPARE(s->cart()->saleItemCount(), 4);
        const myAPI::SaleItem last = s->cart()->saleItemList().last();
        // Only the quantity changes; price and remark are handed back as they were. The row still
        // looks like the next add, yet that add must open a fifth row, because a changed row no
        // longer takes repeats.
        run(s->cart()->updateOrderItem(last, last.productItem, "3", {}, {}, {}, last.unitPrice, last.remark));
        QCOMPARE(s->cart()->saleItemList().last().qty, QStringLiteral("3"));
        run(s->cart()->addProductToSaleItemList(tea, std::nullopt, std::nullopt, -1, "1", "-9999", "cold", ""));
        QCOMPARE(s->cart()->saleItemCount(), 5);
        // The sum comes to 7, the pieces in the five rows: 1 coconut water, 1 Tom Yum, 1 coconut
        // water, 3 cold ones from the changed row and 1 cold one after it.
        QCOMPARE(s->cart()->summary().itemCount, 2 + 1 + 1 + 3 + 1 - 1);
    }

    void quantityMustBeAWholeNumberAboveZero_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("text") << "two";
    }
    void quantityMustBeAWholeNumberAboveZero()
    {
        QFETCH(QString, qty);
        newSale("POS");
        auto s = started();
        QVERIFY(s);
        QSignalSpy failed(s.get(), &TakeOrderState::writeFailed);
        const auto r = run(s->cart()->addProductToSaleItemList(product("9", "Coconut water", "50"), std::nullopt,
                                                               std::nullopt, -1, qty, "-9999", "", ""));
        // A bad quantity is an ordinary answer of false, not a call that breaks off. The checks
        // below add that the failure is reported exactly once and that no row reaches the service.
        QVERIFY(r.value && !*r.value);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(cartRows(s->context()->deviceID()), 0);
    }

    // POS mode without a stored default: the last "D" table of the list wins.
    void defaultTableIsTheLastMarkedOne()
    {
        // Marks T01 and T03 together and unmarks the rest, POS included. With two marked tables
        // the case can tell first from last: T01 stands at index 2 of the list, T03 at index 4,
        // and T03 is expected.
        QVERIFY(svc().exec("UPDATE dining_table SET IsPosDefault = CASE WHEN TableNo IN ('T01', 'T03') "
                           "THEN 'Y' ELSE 'N' END"));
        newSale("POS");
        auto s = started();
        // Puts the mark back on POS before the start is checked. A failed check returns from the
        // case at once, and the later cases would then run with the wrong default tables.
        QVERIFY(svc().exec("UPDATE dining_table SET IsPosDefault = CASE WHEN TableNo = 'POS' THEN 'Y' ELSE 'N' END"));
        QVERIFY(s);
        QCOMPARE(s->context()->tableList().at(2).recordID, QStringLiteral("T01"));
        QCOMPARE(s->context()->tableList().at(4).recordID, QStringLiteral("T03"));
        QCOMPARE(s->context()->tableNo(), QStringLiteral("T03"));
        QCOMPARE(s->context()->tableName(), s->context()->getTableName("T03"));
        QCOMPARE(prefs::get(prefs::DefaultTableNo), QStringLiteral("T03"));

        // A stored default that is gone leaves the sale without a table.
        newSale("POS");
        // POS is marked as default again by now, yet the table is expected to stay empty. A stored
        // default, even one that no longer exists, keeps the marked table from being used.
        prefs::set(prefs::DefaultTableNo, "GONE");
        auto stale = started();
        QVERIFY(stale);
        QCOMPARE(stale->context()->tableNo(), QString());
        QCOMPARE(stale->context()->tableName(), QString());

        // ORDER mode keeps the table it was opened for.
        newSale("ORDER", "T05", "Table 5");
        auto order = started();
        QVERIFY(order);
        QCOMPARE(order->context()->tableNo(), QStringLiteral("T05"));
        QCOMPARE(order->context()->tableName(), QStringLiteral("Table 5"));
    }

    void orderTypeFollowsTheTypeShown()
    {
        newSale("ORDER", "T01", "Table 1");
        auto s = started();
        QVERIFY(s);
        QCOMPARE(s->context()->orderTypeID(), s->context()->orderTypeList().first().recordID);
        QCOMPARE(s->context()->orderTypeDesc(), s->context()->orderTypeList().first().description);
        // The type is chosen by its description, the text shown, and the id has to follow it. The
        // id is what a saved order carries as OrderType.
        s->context()->setOrderTypeValue(s->context()->orderTypeList().at(1).description);
        QCOMPARE(s->context()->orderTypeID(), s->context()->orderTypeList().at(1).recordID);
        // Product types: all, favourites, the shop's, discount.
        QCOMPARE(s->products()->productTypeList().first().productType, QStringLiteral("ALL"));
        QCOMPARE(s->products()->productTypeList().at(1).productType, QStringLiteral("FAVORITES"));
        QCOMPARE(s->products()->productTypeList().last().productType, QStringLiteral("DISCOUNT"));
        // Three fixed entries (all, favourites, discount) and the six types of the demo shop.
        // Adding a product type to the demo data changes this figure.
        QCOMPARE(s->products()->productTypeList().size(), 3 + 6);
    }

    // One device's sale leaves another device's cart alone.
    void devicesKeepTheirOwnCarts()
    {
        newSale("POS");
        auto a = started();
        QVERIFY(a);
        run(a->cart()->addProductToSaleItemList(product("1", "Pad Thai", "120"), std::nullopt, std::nullopt, -1, "1",
                                                "-9999", "", ""));
        // Kept before newSale() moves on to the next device, while the first state stays alive.
        // Both sales are open side by side when the second one clears its cart.
        const QString deviceA = a->context()->deviceID();
        QCOMPARE(cartRows(deviceA), 1);

        newSale("POS");
        auto b = started();
        QVERIFY(b);
        QVERIFY(b->context()->deviceID() != deviceA);
        run(b->cart()->addProductToSaleItemList(product("4", "Tom Yum", "180"), std::nullopt, std::nullopt, -1, "1",
                                                "-9999", "", ""));
        run(b->clearCart());
        QCOMPARE(cartRows(b->context()->deviceID()), 0);
        QCOMPARE(cartRows(deviceA), 1);
    }

    // A row that cannot be priced keeps Pay and Order closed until a good reload.
    void unpricedCartBlocksPayAndOrder()
    {
        newSale("ORDER", "T02", "Table 2");
        auto s = started();
        QVERIFY(s);
        run(s->cart()->addProductToSaleItemList(product("1", "Pad Thai", "120"), std::nullopt, std::nullopt, -1, "1",
                                                "-9999", "", ""));
        QVERIFY(s->canPay());
        // Changes the stored row behind the cart's back. The cart learns of it at the next
        // loadSaleItem(), so the reload below is part of the setup.
        QVERIFY(svc().exec("UPDATE sale_item_temp SET UnitPrice = 'abc' WHERE DeviceID = ?1",
                           {s->context()->deviceID()}));
        run(s->cart()->loadSaleItem());
        QVERIFY(s->cart()->totalsStale());
        QVERIFY(!s->canPay());
        QCOMPARE(s->cart()->summary().grandTotal, QStringLiteral("120.00"));  // the last good run, not offered
        // Earlier cases may have stored orders, so the count is compared before and after instead
        // of with a fixed number.
        const QString orders = svc().scalar("SELECT COUNT(*) FROM order_header");
        const auto o = run(s->saveOrder());
        QVERIFY(o.value);
        QCOMPARE(o.value->status, OrderOutcome::Status::StaleTotals);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM order_header"), orders);

        QVERIFY(svc().exec("UPDATE sale_item_temp SET UnitPrice = '120' WHERE DeviceID = ?1",
                           {s->context()->deviceID()}));
        run(s->cart()->loadSaleItem());
        QVERIFY(!s->cart()->totalsStale());
        QVERIFY(s->canPay());
    }

    // The whole kitchen order: number, header, lines, kitchen rows, tickets.
    void kitchenOrderIsStoredAndPrinted()
    {
        StandInPrinter hot(QStringLiteral("127.0.0.61"));
        StandInPrinter bar(QStringLiteral("127.0.0.62"));
        QVERIFY2(hot.isRunning() && bar.isRunning(), qPrintable(hot.errorText() + bar.errorText()));
        // Made before the addresses change, so a check that fails halfway still sends the two
        // printers back to the switched-off address. The cases after this one depend on that.
        brontel::test::UndoOnExit offAgain(svc(), "UPDATE printer SET PrintAddress = ?1 WHERE RecordID IN (2, 3)",
                                           {m_off->address()});
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2", {hot.address()}));
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {bar.address()}));

        newSale("ORDER", "T01", "โต๊ะ 1 Table 1");
        auto s = started();
        QVERIFY(s);
        run(s->cart()->addProductToSaleItemList(demoProduct(*s, "1"), std::nullopt, std::nullopt, -1, "2", "-9999",
                                                "", ""));
        run(s->cart()->addProductToSaleItemList(demoProduct(*s, "9"), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                "", ""));
        QCOMPARE(s->cart()->saleItemCount(), 2);

        // Both spies are set up before the save, since the tickets run on their own and may be
        // finished by the time the save is looked at.
        QSignalSpy told(s.get(), &TakeOrderState::ticketTold);
        QSignalSpy finished(s.get(), &TakeOrderState::ticketsFinished);
        // A double tap: the second is turned away while the first runs.
        auto first = s->saveOrder();
        auto second = run(s->saveOrder());
        QVERIFY(second.value);
        QCOMPARE(second.value->status, OrderOutcome::Status::Busy);
        const auto o = run(std::move(first));
        QVERIFY(o.value);
        QCOMPARE(o.value->status, OrderOutcome::Status::Saved);
        const QString no = o.value->orderNo;
        QVERIFY(no.startsWith(QLatin1String("ODR")));
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {no}), QStringLiteral("1"));
        // Counts the orders of table T01 in the whole shop, not just this one, to show that the
        // double tap stored a single order. It holds as long as no earlier case saves an order for
        // T01.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T01'"), QStringLiteral("1"));
        const auto header = svc().query("SELECT OrderAmount, PersonQTY, CustomerCode, OrderType FROM order_header "
                                        "WHERE OrderID = ?1", {no});
        QCOMPARE(header.first().value("OrderAmount"), QStringLiteral("290.00"));
        QCOMPARE(header.first().value("PersonQTY"), QStringLiteral("2"));
        QCOMPARE(header.first().value("CustomerCode"), QStringLiteral("C0000"));
        QCOMPARE(header.first().value("OrderType"), s->context()->orderTypeID());
        // Lines are numbered from 1 in cart order: item 1 is product 1 and item 2 is product 9.
        QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || ProductCode) FROM order_detail WHERE OrderID = ?1",
                              {no}),
                 QStringLiteral("1:1,2:9"));
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1", {no}), QStringLiteral("2"));
        QCOMPARE(svc().scalar("SELECT TableName FROM order_kds WHERE OrderID = ?1 LIMIT 1", {no}),
                 QStringLiteral("โต๊ะ 1 Table 1"));
        QCOMPARE(o.value->departments, 2);
        // The tickets follow the save, each told when its printer confirmed it.
        QVERIFY(finished.count() > 0 || finished.wait(60000));
        QCOMPARE(finished.first().at(0).toString(), no);
        // The number of tickets that were printed, not the number tried: with the switched-off
        // printer in the next case it is 0 although one ticket was told.
        QCOMPARE(finished.first().at(1).toInt(), 2);
        QCOMPARE(told.count(), 2);
        for (const auto &ticket : told) {
            QVERIFY(ticket.at(2).toBool());
            QVERIFY(ticket.at(1).toString().contains(no));
        }
        QVERIFY(hot.waitForJobLog(1).contains(QStringLiteral("cut full")));
        QVERIFY(bar.waitForJobLog(1).contains(QStringLiteral("cut full")));
        // The cart is emptied; the table stays in ORDER mode; the stored table
        // falls back to the default, with its own name.
        QCOMPARE(s->cart()->saleItemCount(), 0);
        QCOMPARE(cartRows(s->context()->deviceID()), 0);
        QCOMPARE(s->context()->tableNo(), QStringLiteral("T01"));
        // Empty because newSale() cleared the default table that the stored one falls back to. The
        // open sale itself still shows T01.
        QCOMPARE(prefs::get(prefs::TableNo), QString());
        QCOMPARE(prefs::get(prefs::TableName), QString());
        QVERIFY(!s->isSavingOrder());

        // Runs the undo inside the case, so that a failure to restore the addresses is reported
        // here and not met by a later case.
        QVERIFY(offAgain.now());
    }

    // A kitchen printer that refuses leaves the order stored and says so.
    void refusedPrinterLeavesTheOrderStored()
    {
        newSale("ORDER", "T04", "Table 4");
        auto s = started();
        QVERIFY(s);
        run(s->cart()->addProductToSaleItemList(demoProduct(*s, "4"), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                "", ""));
        QSignalSpy told(s.get(), &TakeOrderState::ticketTold);
        QSignalSpy finished(s.get(), &TakeOrderState::ticketsFinished);
        const auto o = run(s->saveOrder());
        QVERIFY(o.value);
        // The save counts as Saved before the tickets are known. The printer's failure arrives
        // afterwards through ticketTold, with its flag false, and does not change the order.
        QCOMPARE(o.value->status, OrderOutcome::Status::Saved);
        QVERIFY(finished.count() > 0 || finished.wait(60000));
        QCOMPARE(finished.first().at(1).toInt(), 0);
        QCOMPARE(told.count(), 1);
        QVERIFY(!told.first().at(2).toBool());
        // It names the order and says how to print it again.
        QVERIFY(told.first().at(1).toString().contains(qtTrId("sale.PrintTicketAgain").arg(o.value->orderNo)));
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {o.value->orderNo}),
                 QStringLiteral("1"));
        QCOMPARE(s->cart()->saleItemCount(), 0);
    }

    // A line the service refuses stops the save: the cart stays for a retry
    // and the half-written order is taken back.
    void refusedLineStopsTheSave()
    {
        newSale("ORDER", "T06", "Table 6");
        auto s = started();
        QVERIFY(s);
        run(s->cart()->addProductToSaleItemList(demoProduct(*s, "4"), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                "", ""));
        run(s->cart()->addProductToSaleItemList(demoProduct(*s, "9"), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                "", ""));
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER refuse_lines");
        QVERIFY(svc().exec("CREATE TRIGGER refuse_lines BEFORE INSERT ON order_detail WHEN NEW.ItemNo = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const auto o = run(s->saveOrder());
        // The trigger goes before the results are checked, and the retry below needs it gone: its
        // own second line would be refused as well.
        QVERIFY(dropTrigger.now());
        QVERIFY(o.value);
        QCOMPARE(o.value->status, OrderOutcome::Status::Failed);
        QVERIFY(!o.value->message.isEmpty());
        QCOMPARE(s->cart()->saleItemCount(), 2);
        QCOMPARE(cartRows(s->context()->deviceID()), 2);
        // Taking back marks the header "I" and does not delete it. The number is therefore used
        // up, and the retry is expected to get another one.
        QCOMPARE(svc().scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {o.value->orderNo}),
                 QStringLiteral("I"));
        QVERIFY(!s->isSavingOrder());

        const auto retry = run(s->saveOrder());
        QVERIFY(retry.value);
        QCOMPARE(retry.value->status, OrderOutcome::Status::Saved);
        QVERIFY(retry.value->orderNo != o.value->orderNo);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {retry.value->orderNo}),
                 QStringLiteral("2"));
    }

    void emptyCartOrdersNothing()
    {
        newSale("ORDER", "T03", "Table 3");
        auto s = started();
        QVERIFY(s);
        const auto o = run(s->saveOrder());
        QVERIFY(o.value);
        QCOMPARE(o.value->status, OrderOutcome::Status::EmptyCart);
    }

    // Pay's snapshot is the cart as shown: its rows, its totals to the
    // satang and the sale's context, whatever the options, discount and tax.
    void paymentSnapshotIsTheCartShown_data()
    {
        QTest::addColumn<QString>("customer");   // "" keeps the shop's default
        QTest::addColumn<QString>("serviceCharge");
        QTest::addColumn<QString>("taxType");
        QTest::addColumn<QString>("taxRate");
        QTest::addColumn<CartLines>("lines");
        // The expected amounts are whole satang, 100 to the baht, so 12870 stands for 128.70 and
        // no comparison depends on fractions.
        QTest::addColumn<qint64>("product");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<qint64>("service");
        QTest::addColumn<qint64>("tax");
        QTest::addColumn<qint64>("grand");

        QTest::newRow("options, member discount, service")
            << "C0001" << "10" << "N" << "0" << CartLines{{"1", "2", "50.0", {"10", "5"}}}
            << qint64(13000) << qint64(1300) << qint64(1170) << qint64(0) << qint64(12870);
        // 107 + 2 x 53.50 = 214.00. The 7 % is already inside the price, so the tax is 214.00 x 7
        // / 107 = 14.00 and the grand total stays 214.00.
        QTest::newRow("tax included, two lines")
            << "" << "0" << "I" << "7" << CartLines{{"1", "1", "107", {}}, {"9", "2", "53.50", {}}}
            << qint64(21400) << qint64(0) << qint64(0) << qint64(1400) << qint64(21400);
        // 3 x 33.83 = 101.49; discount 10.149 becomes 10.15, leaving 91.34; service 9.134 becomes
        // 9.13, making 100.47; tax 7.0329 becomes 7.03, in all 107.50. Rounding once at the end
        // would give 107.51, so this row tells the two ways apart.
        QTest::newRow("tax added, each step rounded to the satang")
            << "C0001" << "10" << "E" << "7" << CartLines{{"4", "3", "33.33", {"0.5"}}}
            << qint64(10149) << qint64(1015) << qint64(913) << qint64(703) << qint64(10750);
        // The lines make 140.00, but the 10 % is taken from the 100.00 line alone: 10.00 off,
        // 130.00 to pay.
        QTest::newRow("discount only on discountable lines")
            << "C0001" << "0" << "N" << "0" << CartLines{{"1", "1", "100", {}}, {"9", "1", "40", {}, "0"}}
            << qint64(14000) << qint64(1000) << qint64(0) << qint64(0) << qint64(13000);
    }
    void paymentSnapshotIsTheCartShown()
    {
        QFETCH(QString, customer);
        QFETCH(QString, serviceCharge);
        QFETCH(QString, taxType);
        QFETCH(QString, taxRate);
        QFETCH(CartLines, lines);
        newSale("POS");
        prefs::set(prefs::ServiceCharge, serviceCharge);
        prefs::set(prefs::TaxType, taxType);
        prefs::set(prefs::TaxRate, taxRate);
        auto s = started();
        QVERIFY(s);
        if (!customer.isEmpty())
            run(s->saveCustomer(customer, QString()));
        for (const CartLine &l : lines) {
            myAPI::Product p = product(l.productId, QStringLiteral("P") + l.productId, l.price);
            p.discountAble = l.discountAble;
            OrderItemOption options;
            for (int i = 0; i < l.options.size(); ++i) {
                options.optionNames[i] = QStringLiteral("Option %1").arg(i + 1);
                options.optionValues[i] = l.options.at(i);
            }
            const auto added = run(s->cart()->addProductToSaleItemList(p, std::nullopt, options, -1, l.qty, l.price,
                                                                       QString(), QString()));
            QVERIFY(added.value && *added.value);
        }
        // Every line must keep a row of its own. The data rows never repeat a product within one
        // cart, so no two lines can merge.
        QCOMPARE(s->cart()->saleItemCount(), lines.size());

        const CounterSaleInput in = s->counterSaleInput();
        // A reference into the cart, not a copy. Nothing between here and the last comparison
        // reloads the cart, so both sides describe the same moment.
        const sale::SaleSummary &shown = s->cart()->summary();
        QCOMPARE(in.saleItemList, s->cart()->saleItemList());
        QCOMPARE(in.productAmount, shown.productAmount);
        QCOMPARE(in.allowDiscountAmount, shown.allowDiscountAmount);
        QCOMPARE(in.discountPercentValue, shown.discountPercentValue);
        QCOMPARE(in.discountAmount, shown.discountAmount);
        QCOMPARE(in.totalAfterDiscount, shown.totalAfterDiscount);
        QCOMPARE(in.serviceAmount, shown.serviceAmount);
        QCOMPARE(in.productAmountAfterServiceCharge, shown.productAmountAfterServiceCharge);
        QCOMPARE(in.taxAmount, shown.taxAmount);
        QCOMPARE(in.grandTotalValue, shown.grandTotalValue);
        // Fetched this late on purpose of scope: the local variable named product hides the helper
        // product() from here on, and the loop above still calls the helper.
        QFETCH(qint64, product);
        QFETCH(qint64, discount);
        QFETCH(qint64, service);
        QFETCH(qint64, tax);
        QFETCH(qint64, grand);
        QCOMPARE(in.productAmount.satang(), product);
        QCOMPARE(in.discountAmount.satang(), discount);
        QCOMPARE(in.totalAfterDiscount.satang(), product - discount);
        QCOMPARE(in.serviceAmount.satang(), service);
        QCOMPARE(in.productAmountAfterServiceCharge.satang(), product - discount + service);
        QCOMPARE(in.taxAmount.satang(), tax);
        QCOMPARE(in.grandTotalValue.satang(), grand);
        // The amount due handed to the payment dialog is the one saved.
        QCOMPARE(in.grandTotal, s->cart()->grandTotal());
        // The text form must come from the same satang figure: 12870 gives "128.70". This ties the
        // amount as text to the amount as number.
        QCOMPARE(in.grandTotal, Money::fromSatang(grand).postText());

        const SaleContext &c = *s->context();
        QCOMPARE(in.customerCode, customer.isEmpty() ? QStringLiteral("C0000") : customer);
        QCOMPARE(in.customerName, c.customerName());
        // Types of the customer's record: member "M"/"P", walk-in "G"/"N".
        QCOMPARE(in.customerType, customer.isEmpty() ? QStringLiteral("G") : QStringLiteral("M"));
        QCOMPARE(in.discountType, customer.isEmpty() ? QStringLiteral("N") : QStringLiteral("P"));
        QCOMPARE(in.tableNo, c.tableNo());
        QCOMPARE(in.tableName, c.tableName());
        QCOMPARE(in.personCount, 2);
        QCOMPARE(in.orderTypeID, c.orderTypeID());
        QCOMPARE(in.deviceID, c.deviceID());
        QCOMPARE(in.taxType, taxType);
        QCOMPARE(in.taxRateText, taxRate);
        QCOMPARE(in.serviceChargeText, serviceCharge);
        QCOMPARE(in.tableList, c.tableList());
        QCOMPARE(in.buffetList, s->cart()->buffetList());
    }

    // Person count and table choices as the pickers hand them over.
    void contextFromThePickers()
    {
        newSale("ORDER", "T01", "Table 1");
        auto s = started();
        QVERIFY(s);
        // Leading zeros are accepted and the number is stored: "007" becomes 7. An empty entry is
        // turned down below and leaves the 7 as it was.
        QVERIFY(s->context()->savePersonCount("007"));
        QCOMPARE(s->context()->personCount(), 7);
        QCOMPARE(prefs::get(prefs::PersonQty), 7);
        QVERIFY(!s->context()->savePersonCount(""));
        QCOMPARE(s->context()->personCount(), 7);

        // Persons "0": shown, not stored.
        QVERIFY(!s->context()->saveOrderTable("T02", "Table 2", "0"));
        QCOMPARE(s->context()->tableNo(), QStringLiteral("T02"));
        QCOMPARE(prefs::get(prefs::TableNo), QStringLiteral("T01"));
        // The flag makes the next saveOrderTable() answer true, and that answer uses it up: the
        // same call repeated below answers false. Closing the picker without a choice has to clear
        // it too, or a later table choice would still find it set.
        s->context()->setSaveOrderAfterTable(true);
        QVERIFY(s->context()->saveOrderTable("T03", "Table 3", "4"));
        QCOMPARE(s->context()->personCount(), 4);
        QCOMPARE(prefs::get(prefs::TableName), QStringLiteral("Table 3"));
        QVERIFY(!s->context()->saveOrderTable("T03", "Table 3", "4"));
        s->context()->setSaveOrderAfterTable(true);
        s->context()->closeOrderTable();
        QVERIFY(!s->context()->saveOrderAfterTable());
    }
};

// Runs the cases in the order they are declared, on one object and one demo shop. Whatever a case
// changes in the shop's tables and does not put back is still there for the next.
QTEST_MAIN(TestSaleEngine)
#include "tst_sale_engine.moc"
