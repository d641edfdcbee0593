#include "OrderWriter.h"
#include "tills/OrderSteps.h"
#include "SaleContext.h"

#include "documents/JournalRecords.h"
#include "documents/JournalStore.h"
#include "printing/PrintQueue.h"
#include "tills/PaidOrders.h"
#include "documents/SaveJournal.h"

#include <QDebug>
#include <QPointer>
#include <QUuid>

#include <memory>

using sale::OrderOutcome;

const QString OrderWriter::kOrderJournalKind = QStringLiteral("TableOrder");

OrderWriter::OrderWriter(QObject *parent) : QObject(parent) {}

OrderHeaderModel OrderWriter::orderHeaderDraft(const SaleContext &context, const sale::SaleSummary &totals)
{
    OrderHeaderModel h;
    h.docType = QStringLiteral("P");
    h.orderStatus = QStringLiteral("A");
    h.orderType = context.orderTypeID();
    h.personQTY = QString::number(context.personCount());
    h.tableNo = context.tableNo();
    h.billto = context.tableNo();
    h.customerCode = context.customerCode();
    h.customerType = QStringLiteral("P1");
    h.discountType = QStringLiteral("CST");
    h.orderAmount = sale::numberText(totals.productAmount);
    h.allowDiscountAmount = sale::numberText(totals.allowDiscountAmount);
    h.discountPercent = sale::numberText(totals.discountPercentValue);
    h.discountAmount = sale::numberText(totals.discountAmount);
    h.userName = context.userName();
    h.deviceID = context.deviceID();
    h.customerName = context.customerName();
    h.tableName = context.tableName();
    return h;
}

QList<OrderDetailModel> OrderWriter::orderLinesDraft(const QList<myAPI::SaleItem> &rows)
{
    QList<OrderDetailModel> lines;
    for (int i = 0; i < rows.size(); ++i) {
        const myAPI::SaleItem &r = rows.at(i);
        OrderDetailModel d;
        d.itemNo = QString::number(i + 1);
        d.productCode = r.productID;
        d.item = r.productItem;
        d.choiceValue1 = r.choiceValue1;
        d.choiceValue2 = r.choiceValue2;
        d.choiceValue3 = r.choiceValue3;
        d.productName = r.productName;
        d.orderQty = r.qty;
        d.orderCost = r.productCost;
        d.orderPrice = r.unitPrice;
        d.discountAble = r.discountAble;
        d.remark = r.remark;
        d.stock = r.stock;
        d.optionID = r.optionID;
        d.optionName1 = r.optionName1; d.optionValue1 = r.optionValue1;
        d.optionName2 = r.optionName2; d.optionValue2 = r.optionValue2;
        d.optionName3 = r.optionName3; d.optionValue3 = r.optionValue3;
        d.optionName4 = r.optionName4; d.optionValue4 = r.optionValue4;
        d.optionName5 = r.optionName5; d.optionValue5 = r.optionValue5;
        d.optionName6 = r.optionName6; d.optionValue6 = r.optionValue6;
        lines.append(d);
    }
    return lines;
}

OrderOutcome OrderWriter::failed(const QString &message) const
{
    OrderOutcome o;
    o.status = OrderOutcome::Status::Failed;
    o.orderNo = m_orderNo;
    o.message = message;
    return o;
}

namespace {

// The order's table and dishes as a note names them.
std::vector<NoticeText> namesOf(const QString &orderNo, const journal::TableOrderRecord &r)
{
    return {NoticeText(orderNo), NoticeText(r.orderTableName.isEmpty() ? r.orderTable : r.orderTableName),
            NoticeText(r.dishes)};
}

QString dishesOf(const QList<OrderDetailModel> &lines)
{
    QStringList dishes;
    for (const OrderDetailModel &l : lines) {
        bool number = false;
        const double qty = l.orderQty.toDouble(&number);
        dishes << l.productName + QStringLiteral(" x") + (number ? QString::number(qty) : l.orderQty);
    }
    return dishes.join(QStringLiteral(", "));
}

// The steps as the order's save ran them, for its settle: only their names,
// read-backs and what is left to send (the kitchen rows) matter, as the
// header and lines are stored when it is finished.
QList<journal::Step> keptSteps(journal::SaveJournal j, const journal::TableOrderRecord &r,
                               std::shared_ptr<QList<OrderKdsModel>> rows)
{
    QList<OrderDetailModel> lines;
    for (int i = 1; i <= r.lineCount; ++i) {
        OrderDetailModel d;
        d.itemNo = QString::number(i);
        lines << d;
    }
    myAPI::TableList table;
    table.recordID = r.orderTable;
    table.description = r.orderTableName;
    // A table billed meanwhile is reset already: its rows would never leave
    // the kitchen display.
    return ordersteps::storeSteps(j, OrderHeaderModel{}, lines, {table}, rows, true);
}

QList<PrintQueue::Department> departmentsOf(const QList<OrderKdsModel> &rows)
{
    QList<PrintQueue::Department> kitchen;
    for (const OrderKdsModel &row : rows)
        kitchen.append({row.departmentID, row.description});
    return kitchen;
}

} // namespace

QCoro::Task<bool> OrderWriter::settleUnfinishedOrders(bool tell)
{
    QPointer<OrderWriter> self(this);
    bool all = true;
    m_undoFailure.clear();
    // A journal whose disk failed is tried again first, as every save is.
    journal::store::retry();
    for (const QString &key : journal::SaveJournal::unfinished(kOrderJournalKind)) {
        journal::SaveJournal j(kOrderJournalKind, key);
        // An order another screen is storing right now is waited for: once
        // stored its record is gone, and it is not undone.
        const journal::Hold held = co_await journal::hold(j);
        if (!self)
            co_return false;
        if (!j.exists())
            continue;
        const Settled settled = co_await settle(j, true, tell);
        if (!self)
            co_return false;
        all = all && settled == Settled::Done;
    }
    co_return all;
}

QCoro::Task<OrderWriter::Settled> OrderWriter::finish(journal::SaveJournal j, bool tell)
{
    QPointer<OrderWriter> self(this);
    const QString no = ordersteps::orderNo(j);
    const journal::TableOrderRecord order = j.record<journal::TableOrderRecord>();
    auto rows = std::make_shared<QList<OrderKdsModel>>();
    const QList<journal::Step> steps = keptSteps(j, order, rows);
    const journal::RunResult r = co_await journal::run(j, steps);
    if (!self)
        co_return Settled::Kept;
    if (!r.ok) {
        qDebug().noquote() << "half-written order not finished yet:" << no << r.userMessage();
        if (r.journalFault)
            m_undoFailure = r.userMessage();
        co_return Settled::Kept;
    }
    if (rows->isEmpty()) {
        // No rows were sent (closed meanwhile, or sent by an earlier run):
        // its departments are read for the tickets.
        myAPI::Fields f;
        f.append({QStringLiteral("sOrderID"), no});
        const auto read = co_await myAPI::readListChecked<OrderKdsModel>(QStringLiteral("GetOrderKDS.php"), f);
        if (!self)
            co_return Settled::Kept;
        if (!read) {
            qDebug().noquote() << "half-written order's departments not read:" << no << read.failure;
            co_return Settled::Kept;
        }
        *rows = *read;
    }
    const QStringList displayNotes = ordersteps::kitchenNotes(j);
    const QList<PrintQueue::Department> kitchen = departmentsOf(*rows);
    // In the commit that ends the order: a stored order never lacks its tickets.
    PrintQueue::instance()->orderDue(no, kitchen);
    j.forget();
    [[maybe_unused]] auto printing = PrintQueue::instance()->order(no, kitchen, PrintJobs::Prompts{});
    if (tell) {
        emit unfinishedTold(NoticeText::tr("sale.LeftOrderFinished", namesOf(no, order)));
        for (const QString &note : displayNotes)
            emit unfinishedTold(NoticeText(note));
    }
    co_return Settled::Done;
}

QCoro::Task<OrderWriter::Settled> OrderWriter::settle(journal::SaveJournal j, bool leftover, bool tell)
{
    QPointer<OrderWriter> self(this);
    const QString no = ordersteps::orderNo(j);
    const journal::TableOrderRecord order = j.record<journal::TableOrderRecord>();
    const QList<journal::Step> undo = ordersteps::undoSteps(j);
    // What the service holds comes first: an order cancelled there (this
    // till withdrew it and its mark never reached the disk, or a person
    // cancelled it) is never finished, whatever the record says.
    bool cancelled = false;
    if (leftover && !undo.isEmpty()) {
        const ordersteps::StandingRead now = co_await ordersteps::standing(no);
        if (!self)
            co_return Settled::Kept;
        if (!now.standing) {
            qDebug().noquote() << "half-written order's state not read:" << no << now.failure;
            m_undoFailure = now.failure;
            co_return Settled::Kept;
        }
        cancelled = *now.standing == ordersteps::Standing::Cancelled;
    }
    const bool withdrawn = order.withdrawn || cancelled;
    // Every line known and stored: the order stands and the kitchen gets it.
    if (leftover && !withdrawn && order.lineCount > 0 && !no.isEmpty()) {
        const QList<journal::Step> steps = keptSteps(j, order, nullptr);
        const journal::Settled stored = co_await journal::settle(j, steps);
        if (!self)
            co_return Settled::Kept;
        if (stored == journal::Settled::Unknown)
            co_return Settled::Kept;
        if (stored == journal::Settled::AllStored)
            co_return co_await finish(j, tell);
    }
    if (leftover && !undo.isEmpty() && !order.orderTable.isEmpty()) {
        // Billed meanwhile (by this till or another) while it was left: the
        // receipt stands on it, so it is kept as it is and said so.
        paidorders::Options once;
        once.stopWhenAllFound = true;
        const QStringList orders{no};
        const auto covering = co_await paidorders::covering(order.orderTable, orders, QString(), once);
        if (!self)
            co_return Settled::Kept;
        if (!covering) {
            qDebug().noquote() << "half-written order's receipts not read:" << no << covering.failure;
            co_return Settled::Kept;
        }
        if (!covering->isEmpty()) {
            j.forget();
            if (tell) {
                std::vector<NoticeText> args = namesOf(no, order);
                args.push_back(NoticeText(covering->first().docNo));
                emit unfinishedTold(NoticeText::tr("sale.LeftOrderBilled", args));
            }
            co_return Settled::Done;
        }
    }
    // Cancelled already: nothing is left to take back.
    QList<journal::Step> takeBack;
    if (!cancelled)
        takeBack = undo;
    const journal::RunResult r = co_await journal::run(j, takeBack);
    if (!self)
        co_return Settled::Kept;
    if (!r.ok) {
        qDebug().noquote() << "half-written order not cancelled yet:" << no;
        if (r.journalFault)
            m_undoFailure = r.userMessage();
        co_return Settled::Kept;
    }
    j.forget();
    if (!tell || undo.isEmpty())
        co_return Settled::Done;
    if (order.orderTable.isEmpty())
        emit unfinishedTold(NoticeText(journal::toldUndone(no)), true);
    else
        emit unfinishedTold(NoticeText::tr(withdrawn ? "sale.LeftOrderWithdrawn" : "sale.LeftOrderUndone",
                                           namesOf(no, order)),
                            true);
    co_return Settled::Done;
}

QCoro::Task<OrderOutcome> OrderWriter::store(OrderHeaderModel header, QList<OrderDetailModel> lines,
                                             QList<myAPI::TableList> tables)
{
    QPointer<OrderWriter> self(this);
    OrderOutcome outcome;
    journal::SaveJournal j(kOrderJournalKind, QUuid::createUuid().toString(QUuid::WithoutBraces));
    journal::Hold held = co_await journal::hold(j);
    if (!self)
        co_return outcome;
    j.open(journal::Rule::Undo);
    journal::TableOrderRecord kept;
    kept.orderTable = header.tableNo;
    kept.orderTableName = !header.tableName.isEmpty() ? header.tableName
                                                      : ordersteps::nameOfTable(tables, header.tableNo);
    kept.dishes = dishesOf(lines);
    kept.lineCount = int(lines.size());
    j.put(kept);
    auto kitchenRows = std::make_shared<QList<OrderKdsModel>>();
    const QList<journal::Step> steps = ordersteps::storeSteps(j, header, lines, tables, kitchenRows);
    const journal::RunResult stored = co_await journal::run(j, steps);
    if (!self)
        co_return outcome;
    m_orderNo = ordersteps::orderNo(j);
    if (!stored.ok) {
        // The order is withdrawn below: whatever of it arrived is cancelled,
        // so a write left without an answer leaves nothing to check.
        // The till's own disk is no service not reached.
        const QString why = stored.result.notReached() && !stored.journalFault ? qtTrId("client.ServiceNotReached")
                                                                                 : stored.userMessage();
        QString message;
        if (stored.step == QLatin1String("order.number") && !stored.journalFault) {
            outcome.status = OrderOutcome::Status::NoOrderNumber;
            outcome.message = qtTrId("sale.NoOrderNumber");
        } else if (stored.step == QLatin1String("order.header") || stored.step == QLatin1String("order.number")) {
            // The header refused, or the till's disk failed at the number.
            message = qtTrId("sale.OrderHeaderNotStored") + QLatin1Char(' ') + why;
        } else if (stored.step.startsWith(QLatin1String("order.line/"))) {
            message = qtTrId("sale.OrderLineNotStored").arg(stored.step.section(QLatin1Char('/'), 1).toInt())
                      + QLatin1Char(' ') + why;
        } else {
            message = qtTrId("sale.KitchenRowsNotStored") + QLatin1Char(' ') + why;
        }
        // The cashier keeps the cart: this one is never finished later.
        // Kept past a journal that cannot commit it (its disk full): space
        // back, the retry must not find the order as if it were still wanted.
        journal::TableOrderRecord given = j.record<journal::TableOrderRecord>();
        given.withdrawn = true;
        j.putLasting(given);
        const bool withdrawn = co_await settle(j, false, false) == Settled::Done;
        if (!self || outcome.status == OrderOutcome::Status::NoOrderNumber)
            co_return outcome;
        if (stored.journalFault && !stored.stored.isEmpty()) {
            // Part of the order reached the service: said as it stands now.
            const QString next = withdrawn ? qtTrId("sale.PartWithdrawn") : qtTrId("sale.PartWithdrawnLater");
            message = qtTrId("sale.OrderNotFinished") + QLatin1Char(' ')
                      + journal::store::unwritablePartText(stored.storedText(), next);
        }
        co_return failed(message);
    }
    m_orderKdsList = *kitchenRows;
    // In the commit that ends the order: a kill from here on still prints them.
    PrintQueue::instance()->orderDue(m_orderNo, departmentsOf(m_orderKdsList));
    j.forget();
    outcome.status = OrderOutcome::Status::Saved;
    outcome.orderNo = m_orderNo;
    outcome.departments = int(m_orderKdsList.size());
    co_return outcome;
}
