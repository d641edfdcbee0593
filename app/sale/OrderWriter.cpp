#include "OrderWriter.h"
#include "tills/OrderSteps.h"
#include "SaleContext.h"

#include "documents/JournalStore.h"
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

QCoro::Task<bool> OrderWriter::undoUnfinishedOrders(bool tell)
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
        const journal::RunResult r = co_await journal::run(j, ordersteps::undoSteps(j));
        if (!self)
            co_return false;
        if (!r.ok) {
            qDebug().noquote() << "half-written order not cancelled yet:" << ordersteps::orderNo(j);
            if (r.journalFault)
                m_undoFailure = r.userMessage();
            all = false;
            continue;
        }
        const QString no = ordersteps::orderNo(j);
        const bool anything = !ordersteps::undoSteps(j).isEmpty();
        j.forget();
        if (tell && anything)
            emit unfinishedHandled(journal::toldUndone(no));
    }
    co_return all;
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
    auto kitchenRows = std::make_shared<QList<OrderKdsModel>>();
    const QList<journal::Step> steps = ordersteps::storeSteps(j, header, lines, tables, kitchenRows);
    const journal::RunResult stored = co_await journal::run(j, steps);
    if (!self)
        co_return outcome;
    held.release();   // the undo below holds it itself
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
            message = qtTrId("sale.OrderHeaderNotStored") + QLatin1Char(' ') + why;
        } else if (stored.step.startsWith(QLatin1String("order.line/"))) {
            message = qtTrId("sale.OrderLineNotStored").arg(stored.step.section(QLatin1Char('/'), 1).toInt())
                      + QLatin1Char(' ') + why;
        } else {
            message = qtTrId("sale.KitchenRowsNotStored") + QLatin1Char(' ') + why;
        }
        const bool withdrawn = co_await undoUnfinishedOrders(false);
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
    j.forget();
    m_orderKdsList = *kitchenRows;
    outcome.status = OrderOutcome::Status::Saved;
    outcome.orderNo = m_orderNo;
    outcome.departments = int(m_orderKdsList.size());
    co_return outcome;
}
