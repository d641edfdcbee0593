// The selling-side calls against the real stand-in service with the demo
// shop: cart rows, orders with their kitchen rows, bills with split payments,
// receipt cancel, check lists, concurrent stock moves, the customer display,
// the maker's scripts and the gateway stand-in.
#include "CallRunner.h"
#include "UndoOnExit.h"
#include "ServiceFixture.h"

#include "client/BillApi.h"
#include "client/CartApi.h"
#include "client/PaymentApi.h"
#include "client/SaleLookupApi.h"
#include "shell/PreferenceStore.h"

#include <QTest>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;

namespace {

myAPI::SaleItem cartRow(const QString &product, const QString &item, const QString &qty, const QString &price,
                        const QString &remark = {})
{
    myAPI::SaleItem r;
    r.productID = product;
    r.productItem = item;
    r.qty = qty;
    r.unitPrice = price;
    r.productCost = QStringLiteral("10");
    r.discountAble = QStringLiteral("1");
    r.stock = QStringLiteral("Y");
    r.remark = remark;
    return r;
}

OrderHeaderModel orderHeader(const QString &orderId, const QString &table, const QString &customer)
{
    OrderHeaderModel h;
    h.orderID = orderId;
    h.orderStatus = QStringLiteral("A");
    h.orderType = QStringLiteral("1");
    h.personQTY = QStringLiteral("2");
    h.tableNo = table;
    h.customerCode = customer;
    h.orderAmount = QStringLiteral("235.00");
    h.allowDiscountAmount = QStringLiteral("235.00");
    h.discountPercent = QStringLiteral("0");
    h.discountAmount = QStringLiteral("0");
    h.userName = QStringLiteral("waiter");
    return h;
}

OrderDetailModel orderLine(const QString &orderId, int itemNo, const QString &product, const QString &qty,
                           const QString &price)
{
    OrderDetailModel d;
    d.orderID = orderId;
    d.itemNo = QString::number(itemNo);
    d.productCode = product;
    d.item = product;
    d.productName = QStringLiteral("product ") + product;
    d.orderQty = qty;
    d.orderCost = QStringLiteral("10");
    d.orderPrice = price;
    d.discountAble = QStringLiteral("1");
    d.stock = QStringLiteral("N");
    return d;
}

} // namespace

class TestSaleCalls : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;

    void useDevice(const QString &device) { prefs::set(prefs::DeviceID, device); }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        PreferenceStore s;
        s.set(prefs::MakerServerName, m_service->baseUrl());
        s.set(prefs::PaymentGatewayUrl, m_service->baseUrl());
        s.set(prefs::UserName, QStringLiteral("cashier"));
    }

    // "A" appends, "D" adds to the given row; the cart reads back in order and
    // belongs to its terminal alone.
    void cartAddsAndReadsBackInOrder()
    {
        useDevice(QStringLiteral("CARTDEV1"));
        AWAIT_DONE(myAPI::addSaleItem(cartRow("1", "1", "1", "120"), QStringLiteral("A")));
        AWAIT_DONE(myAPI::addSaleItem(cartRow("2", "2-001", "2", "100", QStringLiteral("mild")), QStringLiteral("A")));
        AWAIT(first, myAPI::getSaleItemList(QStringLiteral("CARTDEV1")));
        QCOMPARE(first.size(), 2);

        myAPI::SaleItem again = cartRow("2", "2-001", "1.5", "100", QStringLiteral("mild"));
        again.recordID = first.last().recordID;
        AWAIT_DONE(myAPI::addSaleItem(again, QStringLiteral("D")));
        AWAIT_DONE(myAPI::addSaleItem(cartRow("8", "8-001", "1", "70"), QStringLiteral("A")));

        useDevice(QStringLiteral("CARTDEV2"));
        AWAIT_DONE(myAPI::addSaleItem(cartRow("9", "9", "4", "50"), QStringLiteral("A")));

        AWAIT(rows, myAPI::getSaleItemList(QStringLiteral("CARTDEV1")));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).productItem, QStringLiteral("1"));
        QCOMPARE(rows.at(0).qty, QStringLiteral("1"));
        QCOMPARE(rows.at(1).productItem, QStringLiteral("2-001"));
        QCOMPARE(rows.at(1).qty, QStringLiteral("3.5"));
        QCOMPARE(rows.at(1).remark, QStringLiteral("mild"));
        QCOMPARE(rows.at(1).choiceLevel1, QStringLiteral("เนื้อสัตว์ Meat"));
        QCOMPARE(rows.at(2).productItem, QStringLiteral("8-001"));
        QVERIFY(rows.at(0).recordID.toInt() < rows.at(1).recordID.toInt());
        QVERIFY(rows.at(1).recordID.toInt() < rows.at(2).recordID.toInt());
        QVERIFY(!rows.at(0).productName.isEmpty());

        // Editing and deleting touch only the terminal's own rows.
        useDevice(QStringLiteral("CARTDEV1"));
        myAPI::SaleItem edited = rows.at(2);
        edited.qty = QStringLiteral("5");
        AWAIT_DONE(myAPI::updateSaleItem(edited));
        AWAIT_DONE(myAPI::deleteSaleItem(rows.at(0).recordID));
        useDevice(QStringLiteral("CARTDEV2"));
        AWAIT_DONE(myAPI::deleteSaleItem(rows.at(1).recordID));
        AWAIT(after, myAPI::getSaleItemList(QStringLiteral("CARTDEV1")));
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.at(1).qty, QStringLiteral("5"));
        AWAIT(other, myAPI::getSaleItemList(QStringLiteral("CARTDEV2")));
        QCOMPARE(other.size(), 1);
    }

    // A quantity that is not a number, or an unknown add mode, stores nothing
    // (the service answers as for any write; the cart read shows it).
    void cartRefusesBadQuantity()
    {
        useDevice(QStringLiteral("CARTDEV3"));
        AWAIT_DONE(myAPI::addSaleItem(cartRow("1", "1", "two", "120"), QStringLiteral("A")));
        AWAIT_DONE(myAPI::addSaleItem(cartRow("1", "1", "1", "120"), QStringLiteral("X")));
        AWAIT(rows, myAPI::getSaleItemList(QStringLiteral("CARTDEV3")));
        QCOMPARE(rows.size(), 0);
    }

    void truncateOnlyACartName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("empties");
        QTest::newRow("own cart") << QStringLiteral("_sit_TRUNCDEV") << true;
        QTest::newRow("table name") << QStringLiteral("bill_header") << false;
        QTest::newRow("spliced sql") << QStringLiteral("_sit_TRUNCDEV; DROP TABLE bill_header") << false;
        QTest::newRow("quote") << QStringLiteral("_sit_TRUNC'DEV") << false;
        QTest::newRow("no device") << QStringLiteral("_sit_") << false;
        QTest::newRow("wildcard") << QStringLiteral("_sit_%") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void truncateOnlyACartName()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, empties);
        useDevice(QStringLiteral("TRUNCDEV"));
        AWAIT_DONE(myAPI::truncateFile(QStringLiteral("_sit_TRUNCDEV")));
        AWAIT_DONE(myAPI::addSaleItem(cartRow("1", "1", "1", "120"), QStringLiteral("A")));
        if (empties)
            AWAIT_DONE(myAPI::truncateFile(fileName));
        else
            AWAIT_REFUSED(myAPI::truncateFile(fileName));
        AWAIT(rows, myAPI::getSaleItemList(QStringLiteral("TRUNCDEV")));
        QCOMPARE(rows.isEmpty(), empties);
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'bill_header'")),
                 QStringLiteral("1"));
        AWAIT(built, myAPI::buildSaleTemp());
        QCOMPARE(built, QString());
    }

    // An order of a hot dish, a salad and a drink gives one kitchen row per
    // department; the table shows its total, a free table exactly "0".
    void orderWithKitchenRows()
    {
        useDevice(QStringLiteral("ORDERDEV"));
        const QString order = QStringLiteral("ODR-T1");
        AWAIT_DONE(myAPI::addOrderHeader(orderHeader(order, QStringLiteral("T01"), QStringLiteral("C0001"))));
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(order, 1, "1", "1", "120")));  // hot kitchen
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(order, 2, "4", "1", "180")));  // hot kitchen
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(order, 3, "6", "2", "60")));   // cold kitchen
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(order, 4, "9", "1", "50")));   // bar
        AWAIT_DONE(myAPI::cancelOrderItem(order, QStringLiteral("4")));

        AWAIT(kds, myAPI::getOrderKDS(order));
        QCOMPARE(kds.size(), 2);
        QCOMPARE(kds.at(0).departmentID, QStringLiteral("1"));
        QCOMPARE(kds.at(0).productCount, QStringLiteral("2"));
        QCOMPARE(kds.at(0).totalAmount, QStringLiteral("300.00"));
        QCOMPARE(kds.at(1).departmentID, QStringLiteral("2"));
        QCOMPARE(kds.at(1).totalAmount, QStringLiteral("120.00"));
        QCOMPARE(kds.at(0).tableNo, QStringLiteral("T01"));

        for (const OrderKdsModel &row : kds) {
            KdsModel k;
            k.orderID = order;
            k.departmentID = row.departmentID;
            k.tableNo = row.tableNo;
            k.tableName = QStringLiteral("Table 1");
            k.personQTY = row.personQTY;
            k.orderDate = row.docDate;
            k.userName = row.userName;
            k.orderTypeName = row.orderTypeName;
            k.totalAmount = row.totalAmount;
            AWAIT_DONE(myAPI::addKDS(k));
        }
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT count(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'"),
                                   {order}), QStringLiteral("2"));

        AWAIT(tables, myAPI::getTableOrder(QString(), QStringLiteral("1")));
        bool sawT1 = false, sawFree = false;
        for (const OrderTableModel &t : tables) {
            if (t.tableNo == QLatin1String("T01")) {
                sawT1 = true;
                QCOMPARE(t.totalAmount, QStringLiteral("235.00"));
                QCOMPARE(t.customerCode, QStringLiteral("C0001"));
            } else if (t.tableNo == QLatin1String("T06")) {
                sawFree = true;
                QCOMPARE(t.totalAmount, QStringLiteral("0"));
            }
        }
        QVERIFY(sawT1 && sawFree);
        AWAIT(busy, myAPI::getTableOrder(QString(), QStringLiteral("0")));
        for (const OrderTableModel &t : busy)
            QVERIFY(t.totalAmount != QLatin1String("0"));

        AWAIT(lines, myAPI::getOrderGroupItem(QStringLiteral("T01")));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(2).qty, QStringLiteral("2"));
        AWAIT(customers, myAPI::groupCustomerTable(QStringLiteral("T01")));
        QCOMPARE(customers, QStringLiteral("1"));

        // Moving the table's orders carries the kitchen rows along.
        AWAIT(targets, myAPI::getTableMove(QStringLiteral("T01")));
        QVERIFY(!targets.isEmpty());
        for (const myAPI::MoveTableList &m : targets)
            QVERIFY(m.recordID != QLatin1String("T01"));
        AWAIT_DONE(myAPI::updateMoveTable(QStringLiteral("T01"), QStringLiteral("T05"), QStringLiteral("Table 5")));
        AWAIT(moved, myAPI::getOrderGroupItem(QStringLiteral("T05")));
        QCOMPARE(moved.size(), 3);
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT DISTINCT TableNo FROM order_kds WHERE OrderID = ?1"), {order}),
                 QStringLiteral("T05"));

        // The receipt closes the orders; the kitchen rows leave the display.
        AWAIT_DONE(myAPI::clearKDS(QStringLiteral("N"), QStringLiteral("T05")));
        AWAIT(closed, myAPI::getOrderGroupItem(QStringLiteral("T05")));
        QCOMPARE(closed.size(), 0);
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT count(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'"),
                                   {order}), QStringLiteral("0"));
    }

    void cancelOrders()
    {
        AWAIT_DONE(myAPI::addOrderHeader(orderHeader(QStringLiteral("ODR-C1"), QStringLiteral("T02"), {})));
        AWAIT_DONE(myAPI::addOrderHeader(orderHeader(QStringLiteral("ODR-C2"), QStringLiteral("T02"), QStringLiteral("C0002"))));
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(QStringLiteral("ODR-C1"), 1, "1", "1", "120")));
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(QStringLiteral("ODR-C2"), 1, "5", "1", "140")));
        AWAIT(two, myAPI::groupCustomerTable(QStringLiteral("T02")));
        QCOMPARE(two, QStringLiteral("2"));
        AWAIT_DONE(myAPI::cancelOrder(QStringLiteral("ODR-C1")));
        AWAIT(left, myAPI::getOrderGroupItem(QStringLiteral("T02")));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.at(0).orderID, QStringLiteral("ODR-C2"));
        AWAIT_DONE(myAPI::cancelAllOrder(QStringLiteral("T02")));
        AWAIT(none, myAPI::getOrderGroupItem(QStringLiteral("T02")));
        QCOMPARE(none.size(), 0);
    }

    // A receipt with two lines and a split payment reads back whole.
    void billWithSplitPayment()
    {
        useDevice(QStringLiteral("BILLDEV"));
        BillHeaderModel h;
        h.docNo = QStringLiteral("R-SPLIT-1");
        h.updateType = QStringLiteral("RECEIPT");
        h.tableNo = QStringLiteral("T03");
        h.userID = QStringLiteral("cashier");
        h.productAmount = QStringLiteral("150.50");
        h.grandTotalAmount = QStringLiteral("150.50");
        h.receiveAmount = QStringLiteral("150.50");
        h.changeAmount = QStringLiteral("0");
        h.taxType = QStringLiteral("N");
        h.paymentType = QStringLiteral("CS");
        AWAIT_DONE(myAPI::addBillHeader(h));
        for (int i = 1; i <= 2; ++i) {
            BillDetailModel d;
            d.updateType = QStringLiteral("RECEIPT");
            d.docNo = h.docNo;
            d.itemNo = QString::number(i);
            d.productCode = QString::number(i);
            d.item = QString::number(i);
            d.productName = QStringLiteral("line %1").arg(i);
            d.qty = QString::number(i);
            d.unitCost = QStringLiteral("12.25");
            d.unitPrice = QStringLiteral("50");
            d.buffet = QStringLiteral("N");
            d.optionName1 = QStringLiteral("egg");
            d.optionValue1 = QStringLiteral("10");
            AWAIT_DONE(myAPI::addBillDetail(d));
        }
        QList<myAPI::CoPayment> parts;
        // A large split part posts as "100000.00", never "1e+05".
        parts.append({QStringLiteral("1"), QStringLiteral("Cash"), Money::fromBaht(100000), QStringLiteral("CS"), QString()});
        parts.append({QStringLiteral("3"), QStringLiteral("PromptPay"), Money::fromSatang(5050), QStringLiteral("QR"), QStringLiteral("0812345678")});
        AWAIT_DONE(myAPI::saveBillPayment(parts, h.docNo, QStringLiteral("RECEIPT"), QStringLiteral("CS"),
                                          QStringLiteral("ignored"), QStringLiteral("999")));
        // A header without a number stores nothing; the service refuses nothing.
        AWAIT_DONE(myAPI::addBillHeader(BillHeaderModel{}));
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT count(*) FROM bill_header WHERE DocNo = ''")),
                 QStringLiteral("0"));

        AWAIT(headers, myAPI::getBillHeader(h.docNo));
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.at(0).grandTotalAmount, QStringLiteral("150.50"));
        QCOMPARE(headers.at(0).deviceID, QStringLiteral("BILLDEV"));
        QCOMPARE(headers.at(0).status, QStringLiteral("A"));
        QVERIFY(!headers.at(0).tableName.isEmpty());
        AWAIT(lines, myAPI::getBillDetail(h.docNo));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1).qty, QStringLiteral("2"));
        QCOMPARE(lines.at(0).optionValue1, QStringLiteral("10"));
        AWAIT(pays, myAPI::getBillPayment(QStringLiteral("RECEIPT"), h.docNo));
        QCOMPARE(pays.size(), 2);
        QCOMPARE(pays.at(0).itemNo, QStringLiteral("1"));
        QCOMPARE(pays.at(0).payAmount, QStringLiteral("100000.00"));
        QCOMPARE(pays.at(0).payType, QStringLiteral("CS"));
        QCOMPARE(pays.at(1).itemNo, QStringLiteral("2"));
        QCOMPARE(pays.at(1).payAmount, QStringLiteral("50.50"));
        QCOMPARE(pays.at(1).referNo, QStringLiteral("0812345678"));

        AWAIT(cost, myAPI::getBillCost(h.docNo));
        QCOMPARE(cost, 36.75);

        // A second save of the same receipt (a double tap) is stored again, as
        // the shop's service does: only the app's journal keeps it single.
        BillHeaderModel twice = h;
        twice.grandTotalAmount = QStringLiteral("1.00");
        AWAIT_DONE(myAPI::addBillHeader(twice));
        AWAIT(both, myAPI::getBillHeader(h.docNo));
        QCOMPARE(both.size(), 2);

        // Without parts: one line of what was passed, amount text unchanged.
        AWAIT_DONE(myAPI::saveBillPayment({}, QStringLiteral("R-ONE"), QStringLiteral("POS"), QStringLiteral("CR"),
                                          QStringLiteral("Card"), QStringLiteral("80.50")));
        AWAIT(one, myAPI::getBillPayment(QStringLiteral("POS"), QStringLiteral("R-ONE")));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.at(0).payAmount, QStringLiteral("80.50"));
        QCOMPARE(one.at(0).referNo, QString());
    }

    // Cancelling twice: the second time changes nothing.
    void receiptCancelledTwice()
    {
        useDevice(QStringLiteral("BILLDEV"));
        BillHeaderModel h;
        h.docNo = QStringLiteral("R-CANCEL-1");
        h.updateType = QStringLiteral("POS");
        h.grandTotalAmount = QStringLiteral("60");
        AWAIT_DONE(myAPI::addBillHeader(h));
        AWAIT_DONE(myAPI::saveBillPayment({}, h.docNo, QStringLiteral("POS"), QStringLiteral("CS"),
                                          QStringLiteral("Cash"), QStringLiteral("60")));
        const auto snapshot = [&] {
            return m_service->query(QStringLiteral(
                "SELECT h.Status AS H, (SELECT group_concat(Status) FROM bill_payment WHERE DocNo = h.DocNo) AS P, "
                "h.GrandTotalAmount AS G FROM bill_header h WHERE h.DocNo = ?1"), {h.docNo});
        };
        AWAIT_DONE(myAPI::cancelReceipt(h.docNo));
        const auto once = snapshot();
        QCOMPARE(once.size(), 1);
        QCOMPARE(once.at(0).value(QStringLiteral("H")), QStringLiteral("I"));
        QCOMPARE(once.at(0).value(QStringLiteral("P")), QStringLiteral("I"));
        // A second cancel changes nothing (the service does not say so: the
        // receipt's own status tells).
        AWAIT_DONE(myAPI::cancelReceipt(h.docNo));
        QCOMPARE(snapshot(), once);
        AWAIT(headers, myAPI::getBillHeader(h.docNo));
        QCOMPARE(headers.at(0).status, QStringLiteral("I"));
    }

    // Check lists live in the terminal's own preview tables.
    void checkListPerDevice()
    {
        useDevice(QStringLiteral("CKLDEV1"));
        const QString no = QStringLiteral("CKL-1");
        AWAIT_DONE(myAPI::buildCheckListTemp(no));
        AWAIT_DONE(myAPI::addCheckListHeaderTemp(no));
        BillDetailModel d;
        d.updateType = QStringLiteral("CHECK_LIST");
        d.docNo = no;
        d.itemNo = QStringLiteral("1");
        d.productName = QStringLiteral("Pad Thai");
        d.qty = QStringLiteral("1");
        d.unitPrice = QStringLiteral("120");
        AWAIT_DONE(myAPI::addCheckListDetail(d));
        BillHeaderModel h;
        h.docNo = no;
        h.updateType = QStringLiteral("RECEIPT");
        h.tableNo = QStringLiteral("T04");
        h.grandTotalAmount = QStringLiteral("120.00");
        AWAIT_DONE(myAPI::addCheckListHeader(h));
        QList<myAPI::CoPayment> parts;
        parts.append({QStringLiteral("3"), QStringLiteral("PromptPay"), Money::fromBaht(120), QStringLiteral("QR"), QStringLiteral("0812345678")});
        AWAIT_DONE(myAPI::saveCheckListPayment(parts, no, QStringLiteral("CS"), QStringLiteral("Cash"), QStringLiteral("0")));

        AWAIT(headers, myAPI::getBillHeaderCheckList(no));
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.at(0).grandTotalAmount, QStringLiteral("120.00"));
        AWAIT(lines, myAPI::getBillDetailCheckList(no));
        QCOMPARE(lines.size(), 1);
        AWAIT(pays, myAPI::getBillPaymentCheckList(no));
        QCOMPARE(pays.size(), 1);
        QCOMPARE(pays.at(0).updateType, QStringLiteral("CHECK_LIST"));
        QCOMPARE(pays.at(0).payAmount, QStringLiteral("120.00"));

        useDevice(QStringLiteral("CKLDEV2"));
        AWAIT(foreign, myAPI::getBillHeaderCheckList(no));
        QCOMPARE(foreign.size(), 0);

        // Building the same number again starts it afresh.
        useDevice(QStringLiteral("CKLDEV1"));
        AWAIT_DONE(myAPI::buildCheckListTemp(no));
        AWAIT(rebuilt, myAPI::getBillDetailCheckList(no));
        QCOMPARE(rebuilt.size(), 0);
    }

    // Two clients move the same item at once; every move counts.
    void concurrentStockMovesAddUp()
    {
        const QString product = QStringLiteral("7");
        const QString item = QStringLiteral("7");
        AWAIT(before, myAPI::getQuantityForward(product, item));
        QCOMPARE(before, QStringLiteral("12"));

        const int rounds = 25;
        QList<std::shared_ptr<brontel::test::Outcome<myAPI::WriteResult>>> runs;
        for (int i = 0; i < rounds; ++i) {
            runs.append(brontel::test::start(myAPI::updateOnHand(QStringLiteral("D"), product, item, QStringLiteral("2"))));
            runs.append(brontel::test::start(myAPI::updateOnHand(QStringLiteral("I"), product, item, QStringLiteral("0.5"))));
        }
        QVERIFY(brontel::test::spinUntil([&] {
            return std::all_of(runs.begin(), runs.end(), [](const auto &r) { return r->done; });
        }, 120000));
        for (const auto &r : runs) {
            const QString why = brontel::test::failure(*r);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }

        AWAIT(after, myAPI::getQuantityForward(product, item));
        QCOMPARE(after, QStringLiteral("-25.5")); // 12 - 25 x 2 + 25 x 0.5

        // A move that is not "D" or "I", or not a number, changes nothing.
        AWAIT_DONE(myAPI::updateOnHand(QStringLiteral("X"), product, item, QStringLiteral("5")));
        AWAIT_DONE(myAPI::updateOnHand(QStringLiteral("I"), product, item, QStringLiteral("5; DROP")));
        AWAIT(same, myAPI::getQuantityForward(product, item));
        QCOMPARE(same, QStringLiteral("-25.5"));

        StockHeaderModel sh;
        sh.docType = QStringLiteral("SDP");
        sh.docNo = QStringLiteral("SDP-1");
        sh.docRefer = QStringLiteral("R-1");
        sh.deviceID = QStringLiteral("STOCKDEV");
        sh.userName = QStringLiteral("cashier");
        AWAIT_DONE(myAPI::addStockHeader(sh));
        StockDetailModel sd;
        sd.docType = sh.docType;
        sd.docNo = sh.docNo;
        sd.item = QStringLiteral("1");
        sd.productID = product;
        sd.productItem = item;
        sd.befQty = after;
        sd.qty = QStringLiteral("1");
        AWAIT_DONE(myAPI::addStockDetail(sd));
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT BefQty FROM stock_detail WHERE DocNo = 'SDP-1'")),
                 QStringLiteral("-25.5"));
    }

    void lookups()
    {
        AWAIT(all, myAPI::getProductList(QStringLiteral("ALL"), QString()));
        QVERIFY(all.size() >= 12);
        AWAIT(search, myAPI::getProductList(QStringLiteral("ALL"), QStringLiteral("pad")));
        QCOMPARE(search.size(), 2);
        AWAIT(drinks, myAPI::getProductList(QStringLiteral("เครื่องดื่ม Drinks"), QString()));
        QCOMPARE(drinks.size(), 2);
        AWAIT(buffet, myAPI::getBuffetList());
        QCOMPARE(std::count_if(buffet.begin(), buffet.end(), [](const auto &b) { return b.buffet == QLatin1String("Y"); }), 3);
        AWAIT(choices, myAPI::fetchGetProductChoices(QStringLiteral("2")));
        QCOMPARE(choices.size(), 4);
        QCOMPARE(choices.at(1).item, QStringLiteral("2-001"));
        AWAIT(options, myAPI::fetchGetProductChoiceOptions(choices.at(0).optionID));
        QCOMPARE(options.size(), 3);
        QCOMPARE(options.at(0).charge, QStringLiteral("10"));
        AWAIT(barcode, myAPI::getProductBarCode(QStringLiteral("8850001000103")));
        QCOMPARE(barcode.size(), 1);
        QCOMPARE(barcode.at(0).recordID, QStringLiteral("8"));
        QCOMPARE(barcode.at(0).status, QStringLiteral("A"));
        QCOMPARE(barcode.at(0).productCost, QStringLiteral("0"));
        AWAIT(remarks, myAPI::getRemarkList());
        QCOMPARE(remarks.size(), 5);
        AWAIT(types, myAPI::getOrderTypeList());
        QCOMPARE(types.size(), 3);
        AWAIT(active, myAPI::getCustomerList());
        QCOMPARE(active.size(), 3);
        AWAIT(def, myAPI::getDefaultCustomer());
        QCOMPARE(def.size(), 1);
        QCOMPARE(def.at(0).customerCode, QStringLiteral("C0000"));
        AWAIT(name, myAPI::getCustomerName(QStringLiteral("C0001")));
        QVERIFY(name.contains(QLatin1String("Somchai")));
        AWAIT(none, myAPI::getCustomerName(QStringLiteral("NOPE")));
        QCOMPARE(none, QString());
        AWAIT(tables, myAPI::getTableDefaultList());
        QCOMPARE(tables.at(0), myAPI::TableList{});
        QVERIFY(tables.size() > 1);
        AWAIT(zones, myAPI::getSelectZoneList());
        QCOMPARE(zones.size(), 4);
        QCOMPARE(zones.at(0), myAPI::TableReferList{});

        AWAIT_DONE(myAPI::updateFavor(QStringLiteral("1"), QStringLiteral("P0009")));
        AWAIT(favs, myAPI::getProductList(QStringLiteral("FAVORITES"), QStringLiteral("Coconut")));
        QCOMPARE(favs.size(), 1);
    }

    // The display of each terminal holds its latest totals, QR and pairing.
    void customerDisplay()
    {
        useDevice(QStringLiteral("CDSDEV"));
        AWAIT_DONE(myAPI::updateTotalCDS(QStringLiteral("Items"), QStringLiteral("3"), QStringLiteral("Discount"),
                                         QStringLiteral("0.00"), QStringLiteral("Total"), QStringLiteral("240.00")));
        AWAIT_DONE(myAPI::activeQrCDS(QStringLiteral("CDSDEV"), QStringLiteral("0812345678"), QStringLiteral("Shop"),
                                      QStringLiteral("240.0"), QStringLiteral("thanks")));
        AWAIT_DONE(myAPI::updateParingPosCDS(QStringLiteral("CDSDEV"), QStringLiteral("4821")));
        // The display itself is another device: read what it would show
        // straight from the shop's table.
        const auto shown = [&](const QString &column) {
            return m_service->scalar(QStringLiteral("SELECT %1 FROM customer_display WHERE SourceID = ?1").arg(column),
                                     {QStringLiteral("CDSDEV")});
        };
        QCOMPARE(shown(QStringLiteral("FooterValue3")), QStringLiteral("240.00"));
        QCOMPARE(shown(QStringLiteral("QrActive")), QStringLiteral("Y"));
        QCOMPARE(shown(QStringLiteral("QrRemark")), QStringLiteral("thanks"));
        QCOMPARE(shown(QStringLiteral("QrAmount")), QStringLiteral("240.0"));
        QCOMPARE(shown(QStringLiteral("ParingCode")), QStringLiteral("4821"));
        AWAIT_DONE(myAPI::updatePaymentCDS(QStringLiteral("CDSDEV"), QStringLiteral("R-9"), QStringLiteral("Cash"),
                                           QStringLiteral("240.00"), QStringLiteral("300"), QStringLiteral("60.0")));
        QCOMPARE(shown(QStringLiteral("ChangeAmount")), QStringLiteral("60.0"));
        AWAIT_DONE(myAPI::inActiveCDS(QStringLiteral("CDSDEV")));
        AWAIT_DONE(myAPI::resetParingPosCDS(QStringLiteral("CDSDEV")));
        QCOMPARE(shown(QStringLiteral("QrActive")), QStringLiteral("N"));
        QCOMPARE(shown(QStringLiteral("ParingCode")), QString());
        QCOMPARE(shown(QStringLiteral("FooterValue3")), QStringLiteral("240.00"));
    }

    // The maker's scripts never go to ServerName; the gateway stand-in
    // makes a link only with its own key.
    void makerScriptsAndGateway()
    {
        AWAIT(merchants, myAPI::getMerchantInfo(QStringLiteral("M0001")));
        QCOMPARE(merchants.size(), 1);
        QCOMPARE(merchants.at(0).apiKey, QStringLiteral("gw-test-key-7731"));
        AWAIT(banks, myAPI::getBankList(QStringLiteral("en")));
        QCOMPARE(banks.size(), 4);
        QCOMPARE(banks.at(0).name, QStringLiteral("Bangkok Bank"));
        AWAIT(providers, myAPI::getPaymentProviderList(QStringLiteral("th")));
        QVERIFY(!providers.isEmpty());
        useDevice(QStringLiteral("OWNERDEV"));
        AWAIT(clouds, myAPI::getCloudList());
        QCOMPARE(clouds.size(), 1);
        QCOMPARE(clouds.at(0).riDatabase, QStringLiteral("kq47208"));

        AWAIT(link, myAPI::securePaymentLink(merchants.at(0).merchantName, merchants.at(0).apiKey,
                                             QStringLiteral("150.00"), QStringLiteral("0000000042")));
        QVERIFY(link.has_value());
        QCOMPARE(link->payValue, std::optional<QString>(QStringLiteral("150.00")));
        QCOMPARE(link->returnURL, std::optional<QString>(QStringLiteral("brontel://payment")));

        AWAIT(refused, myAPI::securePaymentLink(QStringLiteral("x"), QStringLiteral("wrong-key"),
                                                QStringLiteral("1"), QStringLiteral("1")));
        QVERIFY(!refused.has_value());

        AWAIT_DONE(myAPI::updatePaymentReceiptNo(QStringLiteral("R-1"), QStringLiteral("0000000042"),
                                                 QStringLiteral("kq47208"), QStringLiteral("A"), QStringLiteral("150.00")));

        // A shop address pointing elsewhere does not move the maker's scripts.
        brontel::test::UndoOnExit pointBack([this] { m_prefs->pointAt(*m_service); });
        prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:1"));
        AWAIT(still, myAPI::getBankList(QStringLiteral("th")));
        QCOMPARE(still.size(), 4);
        pointBack.now();
    }
};

QTEST_GUILESS_MAIN(TestSaleCalls)
#include "tst_sale_calls.moc"
