// The product types a department serves decide which kitchen printer gets a
// line: ticks made in the department editor, then real kitchen tickets on a
// stand-in printer.
#include "CallRunner.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "PrintOrder.h"
#include "printing/PrintQueue.h"
#include "catalogue/DepartmentItemDialogState.h"
#include "catalogue/DepartmentState.h"
#include "client/CartApi.h"
#include "client/PrinterApi.h"

#include <QRegularExpression>
#include <QTest>

using brontel::test::run;

namespace {

QStringList names(const QList<OrderDetailDepartmentModel> &lines)
{
    QStringList out;
    for (const auto &l : lines)
        out << l.productName;
    return out;
}

// Counts the log entries that begin with "raster". Two tickets are compared by this count, so no
// fixed number of entries has to be known.
int rasterLines(const QStringList &log)
{
    return int(log.filter(QRegularExpression(QStringLiteral("^raster"))).size());
}

} // namespace

class TestMastersKitchen : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    // An order with one line of each demo product given (record ids).
    void saveOrder(const QString &orderNo, const QStringList &products)
    {
        OrderHeaderModel h;
        h.orderID = orderNo;
        h.orderStatus = "A";
        h.orderType = "1";
        h.personQTY = "2";
        h.tableNo = "T01";
        h.orderAmount = "100.0";
        h.userName = "owner";
        AWAIT_DONE(myAPI::addOrderHeader(h));
        // Items are numbered from 1 in the order given: products 1, 4 and 8 become items 1, 2 and
        // 3.
        int item = 0;
        for (const QString &p : products) {
            OrderDetailModel d;
            d.orderID = orderNo;
            d.itemNo = QString::number(++item);
            d.productCode = p;
            d.item = p;
            // Copied from the product's row, so the lines read back later carry the demo data's
            // own names.
            d.productName = svc().scalar("SELECT ProductName FROM product WHERE RecordID = ?1", {p});
            d.orderQty = "1";
            d.orderPrice = "100";
            d.orderCost = "10";
            d.discountAble = "1";
            d.stock = "N";
            AWAIT_DONE(myAPI::addOrderDetail(d));
        }
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
        PrintQueue::pauseAfterTicketMs = 50;
    }

    void departmentTicksRouteLinesToItsPrinter()
    {
        StandInPrinter grill(QStringLiteral("127.0.0.151"));
        QVERIFY2(grill.isRunning(), qPrintable(grill.errorText()));
        // Only the new department prints in this test: the demo kitchens stop serving anything.
        QVERIFY(svc().exec("UPDATE department_product_type SET SelectCheck = '0'"));

        // A new department, then opened: a link per product type, none ticked.
        DepartmentItemDialogState add("-1", -1, "Add", QString(), {});
        add.name = QStringLiteral("ย่าง Grill");
        AWAIT(added, add.doAddDepartmentItem());
        QCOMPARE(added, QStringLiteral("N"));
        DepartmentState list;
        QVERIFY(run(list.doInitial()).done);
        // Takes the last row for the new department; the name is compared before the row's id is
        // used for anything.
        const int index = int(list.rows().size()) - 1;
        QCOMPARE(list.rows().at(index).description, add.name);
        const QString grillId = list.rows().at(index).recordID;
        QVERIFY(run(list.doEditProcess(index)).done);

        // Its kitchen printer.
        QVERIFY(svc().exec("INSERT INTO printer (RecordID, DeviceID, Status, PrinterType, Type, PaperSize, PrintName, "
                           "PrintAddress, PrintOrder, PrintReceipt) VALUES (41, 'NETWORK', 'A', '3', 'ORDER', '80', "
                           "'Grill', ?1, 'Y', 'N')",
                           {grill.address()}));
        // Ties printer 41, inserted just above, to the new department. The two ids must agree with
        // that insert and with the list's row.
        PrinterDepartmentCheckModel link;
        link.printerID = "41";
        link.departmentID = grillId;
        link.deviceID = "NETWORK";
        link.selectCheck = "1";
        AWAIT(linked, myAPI::savePrinterDepartment(link));
        Q_UNUSED(linked);

        // Ticked: single dishes (type 1) and curries (type 2).
        DepartmentItemDialogState editor(grillId, index, "Edit", add.name, list.links());
        // setServed takes a position in links(), not a type id, so the id is read at the same
        // position first.
        for (int i = 0; i < editor.links().size(); ++i) {
            const QString type = editor.links().at(i).productTypeID;
            editor.setServed(i, type == "1" || type == "2");
        }
        // "N" means the editor need not stay open, "Y" that it must. AWAIT declares the variable
        // it is given, so each result in this function has its own name.
        AWAIT(saved, editor.doUpdateDepartmentItem());
        QCOMPARE(saved, QStringLiteral("N"));

        // Pad Thai (type 1), Tom Yum (type 2), Thai iced tea (type 5, not served).
        saveOrder("ODR-GRILL-1", {"1", "4", "8"});
        // Checked before printing, so a wrong choice of lines can be told from a wrong ticket.
        AWAIT(lines, myAPI::getOrderDetailDepartment("ODR-GRILL-1", grillId));
        QCOMPARE(names(lines), (QStringList{QStringLiteral("ผัดไทยกุ้งสด Pad Thai"), QStringLiteral("ต้มยำกุ้ง Tom Yum Goong")}));
        PrintOrder first("ODR-GRILL-1");
        AWAIT(printed, first.getData(nullptr));
        // Tickets are counted here, not lines: two dishes are served, yet the answer is 1.
        QCOMPARE(printed, 1);
        // Kept as the measure for the second round's ticket.
        const QStringList firstLog = grill.waitForJobLog(1);
        QCOMPARE(grill.jobCount(), 1);

        // Curries unticked: the next order's curry goes nowhere, the grill prints one line less.
        DepartmentItemDialogState again(grillId, index, "Edit", add.name, editor.links());
        for (int i = 0; i < again.links().size(); ++i)
            again.setServed(i, again.links().at(i).productTypeID == "1");
        AWAIT(savedAgain, again.doUpdateDepartmentItem());
        QCOMPARE(savedAgain, QStringLiteral("N"));
        saveOrder("ODR-GRILL-2", {"1", "4", "8"});
        AWAIT(fewer, myAPI::getOrderDetailDepartment("ODR-GRILL-2", grillId));
        QCOMPARE(names(fewer), QStringList{QStringLiteral("ผัดไทยกุ้งสด Pad Thai")});
        PrintOrder second("ODR-GRILL-2");
        AWAIT(printedAgain, second.getData(nullptr));
        QCOMPARE(printedAgain, 1);
        // The printer numbers its jobs across rounds, so this round's ticket is job 2.
        const QStringList secondLog = grill.waitForJobLog(2);
        // Two dishes were on the first ticket and one is on this, so exactly one raster entry must
        // be missing.
        QCOMPARE(rasterLines(secondLog), rasterLines(firstLog) - 1);

        // Nothing served: no kitchen ticket at all.
        DepartmentItemDialogState none(grillId, index, "Edit", add.name, again.links());
        for (int i = 0; i < none.links().size(); ++i)
            none.setServed(i, false);
        AWAIT(savedNone, none.doUpdateDepartmentItem());
        QCOMPARE(savedNone, QStringLiteral("N"));
        // Both products were served in the first round, so an empty result can only come from the
        // ticks.
        saveOrder("ODR-GRILL-3", {"1", "4"});
        PrintOrder third("ODR-GRILL-3");
        AWAIT(printedNone, third.getData(nullptr));
        QCOMPARE(printedNone, 0);
        // Still the two jobs of the earlier rounds.
        QCOMPARE(grill.jobCount(), 2);
    }
};

QTEST_MAIN(TestMastersKitchen)
#include "tst_masters_kitchen.moc"
