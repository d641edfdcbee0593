/*
 * Builds the journal steps that store an order and the one that cancels it again. The order's
 * number is drawn first and kept in the journal; the header, the lines and the kitchen rows take
 * it from there when they run, so the number step must come before them. The kitchen step reads
 * its rows from the service and runs an inner step per department on the same journal. What that
 * journal holds afterwards decides whether there is an order to cancel and which displays the
 * cashier is told to check.
 */
#include "OrderSteps.h"

#include "client/CartApi.h"
#include "documents/DocNumbers.h"
#include "documents/JournalRecords.h"
#include "client/SaleLookupApi.h"

#include <QDebug>

namespace ordersteps {

namespace {

using journal::KitchenDepartmentRecord;
using journal::KitchenOrderRecord;

// Both names are matched again later: undoSteps looks up the header's state by the first,
// kitchenNotes finds the departments by the second. Change one only together with its readers.
const QString kHeaderStep = QStringLiteral("order.header");
const QString kKitchenStep = QStringLiteral("order.kds/");

// The kitchen display's rows, one post per department. The service stores a
// repeated row as a second one and has no read of them: each department is a
// step of its own, never posted twice; one sent without a reply is taken as
// shown (maybe done) and the cashier is told to check that display
// (kitchenNotes), by the department's name kept here.
QCoro::Task<myAPI::WriteResult> kitchen(journal::SaveJournal j, QString orderId, QList<myAPI::TableList> tables,
                                        std::shared_ptr<QList<OrderKdsModel>> seen, bool onlyWhileOpen)
{
    // Read when the step runs, not when the list is built, as the order may be closed in between.
    // A failed read stops the step; an order closed, cancelled or not listed ends it with the same
    // result as rows posted, and `seen` stays as it was.
    if (onlyWhileOpen) {
        const StandingRead now = co_await standing(orderId);
        if (!now.standing)
            co_return myAPI::WriteResult::unreached(QStringLiteral("order header not read"), false);
        if (*now.standing != Standing::Open) {
            qDebug().noquote() << "order" << orderId << "closed before its kitchen rows: none sent";
            co_return myAPI::WriteResult{};
        }
    }
    myAPI::Fields f;
    f.append({QStringLiteral("sOrderID"), orderId});
    const auto rows = co_await myAPI::readListChecked<OrderKdsModel>(QStringLiteral("GetOrderKDS.php"), f);
    if (!rows)
        co_return myAPI::WriteResult::unreached(QStringLiteral("kitchen rows not read"));
    QList<journal::Step> steps;
    for (const OrderKdsModel &row : *rows) {
        KdsModel kds;
        kds.orderID = orderId;
        kds.departmentID = row.departmentID;
        kds.tableNo = row.tableNo;
        kds.tableName = nameOfTable(tables, row.tableNo);
        kds.personQTY = row.personQTY;
        kds.orderDate = row.docDate;
        kds.userName = row.userName;
        kds.orderTypeName = row.orderTypeName;
        kds.totalAmount = row.totalAmount;
        // Put before the post, so the name is on record even when no reply comes. An empty
        // description is not kept; kitchenNotes then shows the department's ID.
        if (!row.description.isEmpty())
            j.put(KitchenDepartmentRecord{row.description}, row.departmentID);
        journal::Step s;
        // Department "K1" gives "order.kds/K1"; kitchenNotes cuts the prefix off to get "K1" back.
        s.name = kKitchenStep + row.departmentID;
        s.write = [kds]() { return myAPI::addKDS(kds); };
        steps << s;
    }
    // Run inside the order's own run, whose hold this handle shares: no wait.
    const journal::RunResult r = co_await journal::run(j, steps);
    if (!r.ok)
        co_return r.result;
    // Handed out only after the whole run went through; a stop above leaves the caller's list
    // untouched.
    if (seen)
        *seen = *rows;
    co_return myAPI::WriteResult{};
}

} // namespace

QString orderNo(const journal::SaveJournal &j)
{
    return j.record<KitchenOrderRecord>().orderNo;
}

// An unread list gives no standing and the failure's text; Missing means the list was read and no
// row carried this number.
QCoro::Task<StandingRead> standing(QString orderNo)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sOrderNo"), orderNo});
    const auto rows = co_await myAPI::readListChecked<OrderHeaderModel>(QStringLiteral("GetOrderHeader.php"), f);
    if (!rows)
        co_return StandingRead{std::nullopt, rows.failure};
    for (const OrderHeaderModel &h : *rows) {
        if (h.orderID != orderNo)
            continue;
        if (h.orderStatus == u"A")
            co_return StandingRead{Standing::Open, QString()};
        // Whatever is neither "A" nor "C" counts as cancelled, an empty status too.
        co_return StandingRead{h.orderStatus == u"C" ? Standing::Closed : Standing::Cancelled, QString()};
    }
    co_return StandingRead{Standing::Missing, QString()};
}

QString nameOfTable(const QList<myAPI::TableList> &tables, const QString &tableNo, const QString &otherwise)
{
    for (const myAPI::TableList &t : tables)
        if (t.recordID == tableNo)
            return t.description;
    return otherwise;
}

// The steps are built before a number may exist, so their lambdas hold the journal and ask
// orderNo(j) when they run. A number copied in here could be empty.
QList<journal::Step> storeSteps(journal::SaveJournal j, OrderHeaderModel header, QList<OrderDetailModel> lines,
                                QList<myAPI::TableList> tables, std::shared_ptr<QList<OrderKdsModel>> kitchenRows,
                                bool rowsOnlyWhileOpen)
{
    QList<journal::Step> steps;
    steps << journal::numberStep(QStringLiteral("order.number"), j, &KitchenOrderRecord::orderNo,
                                 []() { return myAPI::getDocNo(QStringLiteral("ODR")); });

    journal::Step head;
    head.name = kHeaderStep;
    head.write = [j, header]() {
        OrderHeaderModel h = header;
        h.orderID = orderNo(j);
        return myAPI::addOrderHeader(h);
    };
    // Read by its number whatever its state: on the shop's counter table
    // another till's reset may have closed it already.
    head.readBack = [j]() {
        myAPI::Fields f;
        f.append({QStringLiteral("sOrderNo"), orderNo(j)});
        return journal::drawnKeyListed(orderNo(j), QStringLiteral("GetOrderHeader.php"), f, QStringLiteral("OrderID"),
                                       orderNo(j), stored::Kind::Text);
    };
    head.exactReadBack = true;   // the number this order drew
    head.told = [j]() { return qtTrId("sale.StoredOrder").arg(orderNo(j)); };
    steps << head;

    for (const OrderDetailModel &line : lines) {
        journal::Step s;
        s.name = QStringLiteral("order.line/") + line.itemNo;
        s.write = [j, line]() {
            OrderDetailModel d = line;
            d.orderID = orderNo(j);
            return myAPI::addOrderDetail(d);
        };
        const QString itemNo = line.itemNo;
        s.readBack = [j, itemNo]() {
            myAPI::Fields f;
            f.append({QStringLiteral("sDocNo"), orderNo(j)});
            return journal::drawnKeyListed(orderNo(j), QStringLiteral("GetOrderDetail.php"), f,
                                           QStringLiteral("ItemNo"), itemNo, stored::Kind::Number);
        };
        s.exactReadBack = true;   // a line number under that order's number
        // Each line's step tells the count of the whole order: with 4 lines, all four say 4.
        s.told = [n = lines.size()]() { return qtTrId("sale.StoredOrderLines").arg(n); };
        steps << s;
    }

    journal::Step rows;
    // Without the slash of kKitchenStep, so kitchenNotes never takes this outer step for a
    // department.
    rows.name = QStringLiteral("order.kds");
    rows.repeatable = true;   // each department at most once (see kitchen)
    rows.write = [j, tables, kitchenRows, rowsOnlyWhileOpen]() {
        return kitchen(j, orderNo(j), tables, kitchenRows, rowsOnlyWhileOpen);
    };
    steps << rows;
    return steps;
}

QList<journal::Step> undoSteps(journal::SaveJournal j)
{
    QList<journal::Step> steps;
    const QString order = orderNo(j);
    // No number or a header never sent leaves nothing to cancel. A header sent without an answer
    // is not Pending and still gets the cancel, since it may have been stored.
    if (order.isEmpty() || j.state(kHeaderStep) == journal::StepState::Pending)
        return steps;
    journal::Step cancel;
    cancel.name = QStringLiteral("undo.order");
    cancel.repeatable = true;
    cancel.write = [order]() { return myAPI::cancelOrder(order); };
    steps << cancel;
    return steps;
}

QStringList kitchenNotes(const journal::SaveJournal &j)
{
    QStringList notes;
    for (const QString &step : j.maybeDone()) {
        if (!step.startsWith(kKitchenStep))
            continue;
        const QString department = step.mid(kKitchenStep.size());
        const QString name = j.recorded<KitchenDepartmentRecord>(department)
                                 ? j.record<KitchenDepartmentRecord>(department).name
                                 : department;
        notes << qtTrId("sale.KitchenDisplayInDoubt").arg(orderNo(j), name);
    }
    return notes;
}

} // namespace ordersteps
