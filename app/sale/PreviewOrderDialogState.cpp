/*
 * Loads one kitchen order, adds up its totals, and cancels a line, cancels the whole order or
 * prints its tickets again. doInitial reads the lines, the buffet flags and the customer in that
 * order, and doSaleSummary turns what is held into the summary. totalsKnown turns true only when
 * all of these succeeded, and cancelLine refuses without it because it writes the totals back to
 * the order. The two cancellations share m_busy, so one cannot start during the other's wait.
 * After a wait on the service, a QPointer tells whether the object still exists before its members
 * are touched.
 */
#include "PreviewOrderDialogState.h"

#include "BuffetFlags.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "client/SaleLookupApi.h"
#include "records/CustomerModel.h"
#include "records/OrderGroupItemModel.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

PreviewOrderDialogState::PreviewOrderDialogState(QString orderID, QString tableNo, QString tableName,
                                                 QString customerCode, QString mode, QObject *parent)
    : QObject(parent), orderID(std::move(orderID)), tableNo(std::move(tableNo)), tableName(std::move(tableName)),
      customerCode(std::move(customerCode)), mode(std::move(mode))
{
}

QCoro::Task<bool> PreviewOrderDialogState::doInitial()
{
    QPointer<PreviewOrderDialogState> self(this);
    const PreferenceStore prf;
    serverName = prf.get(prefs::ServerName);
    cloudID = prf.get(prefs::CloudID);
    taxType = prf.get(prefs::TaxType);
    taxRate = prf.get(prefs::TaxRate);
    cancelRight = prf.get(prefs::CancelReceipt);
    // totalsKnown drops before the first wait, so a cancelLine that arrives during the read is
    // refused and posts no half-read totals.
    loading = true;
    totalsKnown = false;
    emit loadingChanged(true);

    QStringList failures;
    const QString linesFailure = co_await getOrderList();
    if (!self)
        co_return false;
    const bool linesRead = linesFailure.isEmpty();
    if (!linesRead)
        failures << linesFailure;
    // Sent after a failed read too; ListData then still holds the lines of the last good read.
    emit linesChanged();

    const myAPI::ListResult<myAPI::BuffetList> flags = co_await myAPI::getBuffetListChecked();
    if (!self)
        co_return false;
    if (flags)
        buffetList = *flags;
    else
        failures << flags.failure;
    // Runs even when the flag list could not be read: the products may have changed, and the flags
    // must match the new lines by position.
    getBuffet();

    // The copy lives in the coroutine's frame, so it lasts through the wait even if the object
    // does not.
    const QString code = customerCode;
    const myAPI::ListResult<CustomerModel> customer = co_await myAPI::getCustomerInfoChecked(code);
    if (!self)
        co_return false;
    // A good reply without a customer clears the name and the discount, while a failed read keeps
    // both. A discount text that is not a number counts as 0.
    if (customer) {
        customerName.clear();
        discountPercent = 0;
        if (!customer->isEmpty()) {
            customerName = customer->first().customerName;
            discountPercent = sale::readDecimal(customer->first().discountPercent).value_or(0.0);
        }
    } else {
        failures << customer.failure;
    }
    emit customerChanged();

    // Summed even after a failed read, so the totals shown follow the lines now held; with the
    // customer unread, for example, they use the earlier discount and totalsKnown stays false.
    const bool summed = doSaleSummary();
    loading = false;
    totalsKnown = linesRead && flags && customer && summed;
    emit loadingChanged(false);
    if (!totalsKnown) {
        // What could not be read, then why nothing can be cancelled yet.
        failures << qtTrId("tables.OrderNotRead");
    }
    m_reads.note(QStringLiteral("order"), failures.join(QLatin1Char('\n')));
    // True says only that the lines were read; the totals may still be unknown.
    co_return linesRead;
}

QCoro::Task<> PreviewOrderDialogState::readAll()
{
    co_await doInitial();
}

// Makes two reads, the order's own lines and then the lines of its table, and joins them to find
// each product. An empty result also comes back when the object is gone, so the caller must check
// that first.
QCoro::Task<QString> PreviewOrderDialogState::getOrderList()
{
    QPointer<PreviewOrderDialogState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), orderID});
    myAPI::PostOptions options;
    options.database = cloudID;
    try {
        const myAPI::Reply reply = co_await myAPI::postRead(QStringLiteral("GetOrderDetail.php"), f, options);
        if (!self)
            co_return QString();
        const auto lines = records::readList<OrderListModel>(reply.body);
        if (!lines)
            throw myAPI::unreadableReply("order lines are not a list of lines", QStringLiteral("GetOrderDetail.php"));
        // The order's lines carry no product: the table's lines do, by order
        // and line number (an open order is on its table).
        const QString table = tableNo;
        const myAPI::ListResult<OrderGroupItemModel> tableLines = co_await myAPI::getOrderGroupItemChecked(table);
        if (!self)
            co_return QString();
        if (!tableLines)
            co_return tableLines.failure;
        QStringList products;
        for (const OrderListModel &line : *lines) {
            QString product;
            for (const OrderGroupItemModel &t : *tableLines)
                if (t.orderID == orderID && t.itemNo == line.itemNo) {
                    product = t.productCode;
                    break;
                }
            if (product.isEmpty())   // not known to be no buffet: the totals are not known
                co_return qtTrId("tables.OrderNotOnItsTable");
            products.append(product);
        }
        // Shown only once whole: a failed read keeps the lines shown before.
        ListData = *lines;
        // Replaced together with ListData and with no wait between, so that index i means the same
        // line in both.
        productCodes = products;
        co_return QString();
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "order lines not read:" << e.what();
        co_return myAPI::readFailureMessage(e);
    }
}

void PreviewOrderDialogState::getBuffet()
{
    buffet = sale::firstBuffetFlags(buffetList, productCodes);
}

// Amounts go in as text, and one that cannot be read makes the whole sum fail: the old summary
// stays and totalsChanged is not sent.
bool PreviewOrderDialogState::doSaleSummary()
{
    QList<sale::SummaryLine> lines;
    lines.reserve(ListData.size());
    for (int i = 0; i < ListData.size(); ++i) {
        const OrderListModel &l = ListData.at(i);
        sale::SummaryLine s;
        s.qty = l.orderQty;
        s.unitPrice = l.orderPrice;
        s.optionValues = {l.optionValue1, l.optionValue2, l.optionValue3,
                          l.optionValue4, l.optionValue5, l.optionValue6};
        s.discountAble = l.discountAble;
        s.buffet = buffetOf(i);
        lines.append(s);
    }
    sale::SaleRates rates;
    rates.discountPercent = sale::numberText(discountPercent);
    rates.serviceCharge = serviceCharge;
    rates.taxType = taxType;
    rates.taxRateText = taxRate;
    const std::optional<sale::SaleSummary> s = sale::doSaleSummary(lines, rates);
    if (!s)
        return false;
    summary = *s;
    emit totalsChanged();
    return true;
}

QCoro::Task<sale::TableAction> PreviewOrderDialogState::cancelLine(int index)
{
    if (!mayCancel())
        co_return sale::TableAction::notAllowed(qtTrId("app.NotAllowReceiptCancel"));
    if (index < 0 || index >= ListData.size() || m_busy)
        co_return sale::TableAction::skipped();
    if (!totalsKnown)
        co_return sale::TableAction::failed(qtTrId("tables.OrderNotRead"));
    QPointer<PreviewOrderDialogState> self(this);
    m_busy = true;
    // Kept by number, because the index may point to another line after the wait.
    const QString itemNo = ListData.at(index).itemNo;
    const myAPI::WriteResult cancelled = co_await myAPI::cancelOrderItem(orderID, itemNo);
    if (!self)
        co_return sale::TableAction::failed(cancelled.userMessage());
    m_busy = false;
    if (!cancelled.ok())
        co_return sale::TableAction::failed(cancelled.userMessage());
    // The list may have been read again meanwhile: find the line by its number.
    for (OrderListModel &l : ListData)
        if (l.itemNo == itemNo)
            l.orderQty = QStringLiteral("0");
    // The cancelled line stays in the list with quantity 0 instead of being removed, so
    // productCodes and buffet still fit by position.
    emit linesChanged();
    // The line is already cancelled on the service here; if the sum fails, the order's header is
    // left as it was.
    if (!doSaleSummary())
        co_return sale::TableAction::failed(qtTrId("tables.OrderNotRead"));
    m_busy = true;
    const myAPI::WriteResult header = co_await myAPI::updateOrderHeader(
        orderID, productAmountText(), allowDiscountAmountText(), discountPercentText(), discountAmountText());
    if (!self)
        co_return sale::TableAction::done();
    m_busy = false;
    if (!header.ok())
        co_return sale::TableAction::failed(header.userMessage());
    co_return sale::TableAction::done();
}

// Needs no totals, so unlike cancelLine it also works while totalsKnown is false. ListData is not
// changed here.
QCoro::Task<sale::TableAction> PreviewOrderDialogState::cancelOrder()
{
    if (!mayCancel())
        co_return sale::TableAction::notAllowed(qtTrId("app.NotAllowReceiptCancel"));
    if (m_busy)
        co_return sale::TableAction::skipped();
    QPointer<PreviewOrderDialogState> self(this);
    m_busy = true;
    const myAPI::WriteResult r = co_await myAPI::cancelOrder(orderID);
    if (self)
        m_busy = false;
    if (!r.ok())
        co_return sale::TableAction::failed(r.userMessage());
    co_return sale::TableAction::done();
}

// Returns the count of printed tickets; the error text and the unconfirmed count are kept for
// printFailure and printUnconfirmed until the next print replaces them.
QCoro::Task<int> PreviewOrderDialogState::doPrintOrder(PrintJobs::Prompts prompts)
{
    QPointer<PreviewOrderDialogState> self(this);
    const QString orderNo = orderID;
    const PrintJobs::Result job = co_await PrintJobs::order(orderNo, prompts);
    if (self) {
        m_printFailure = job.errorMessage;
        m_printUnconfirmed = job.unconfirmed;
    }
    co_return job.printed;
}
