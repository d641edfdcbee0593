/*
 * Keeps the rows and totals of the cart in step with this device's cart table on the service. A
 * change takes the cart with acquire(), writes, and hands over to settleChange(), which reads the
 * rows back, has them summed and releases the cart. m_busy lets one such sequence run at a time,
 * so a reply cannot land in the middle of another change. When the rows cannot be read or summed,
 * the totals are marked stale until a later read succeeds.
 */
#include "CartState.h"
#include "SaleContext.h"

#include "client/CartApi.h"
#include "client/SaleLookupApi.h"

#include <QDebug>
#include <QPointer>

#include <qcoro/qcorosignal.h>

using myAPI::Product;
using myAPI::SaleItem;

namespace {

// The quantity is left out, so a repeat with another quantity still matches. Callers pass 3
// choices, 6 names and 6 values, empty ones included, which makes 18 entries in fixed places; a
// value cannot slip into its neighbour's place and match by accident.
QStringList signatureOf(const QString &productId, const QString &item, const QStringList &choices,
                        const QStringList &names, const QStringList &values, const QString &remark)
{
    return QStringList{productId, item} + choices + names + values + QStringList{remark};
}

QString nameOr(const QStringList &l, int i, const QString &fallback)
{
    return i < l.size() ? l.at(i) : fallback;
}

} // namespace

CartState::CartState(const SaleContext &context, QObject *parent) : QObject(parent), m_context(context) {}

QString CartState::cartTable() const
{
    return QStringLiteral("_sit_") + m_context.deviceID();
}

// --- holding the cart

QCoro::Task<void> CartState::acquire()
{
    // The loop matters: cartIdle reaches every waiter, the first to go on sets m_busy, and the
    // others find it set and wait again. The caller has to check its own pointer afterwards, as
    // the cart is not taken when the object is gone.
    QPointer<CartState> self(this);
    while (self && m_busy)
        co_await qCoro(this, &CartState::cartIdle);
    if (self)
        m_busy = true;
}

void CartState::release()
{
    // Cleared before the signal, since a waiter may go on inside the emit and test it.
    m_busy = false;
    emit cartIdle();
}

void CartState::forgetSignature()
{
    // With no row id remembered, the next add cannot merge and appends a row.
    m_lastSignature.clear();
    m_lastRowId.clear();
}

void CartState::setStale(bool stale)
{
    if (m_totalsStale == stale)
        return;
    m_totalsStale = stale;
    emit totalsStaleChanged(stale);
}

QCoro::Task<void> CartState::startEmpty()
{
    QPointer<CartState> self(this);
    co_await acquire();
    if (!self)
        co_return;
    const myAPI::WriteResult emptied = co_await empty();
    if (!self)
        co_return;
    // A failed emptying is reported, and buildSaleTemp() still runs. The cart stays held until
    // both are done.
    if (!emptied.ok())
        emit writeFailed(emptied.userMessage());
    co_await myAPI::buildSaleTemp();
    if (!self)
        co_return;
    release();
}

// The caller must hold the cart.
QCoro::Task<myAPI::WriteResult> CartState::empty()
{
    forgetSignature();
    co_return co_await myAPI::truncateFile(cartTable());
}

// Ends a change: the caller must hold the cart and must not release it afterwards, as this does.
// The result tells whether the rows were read back and summed, not whether the write succeeded;
// callers take that from their own WriteResult.
QCoro::Task<bool> CartState::settleChange(myAPI::WriteResult result, bool readAnyway,
                                          std::function<void()> onReadBack)
{
    QPointer<CartState> self(this);
    if (!result.ok())
        emit writeFailed(result.userMessage());
    bool readBack = false;
    if (result.ok() || readAnyway) {
        readBack = co_await reloadLocked();
        if (!self)
            co_return false;
        // The callback may use the last row, so it is skipped for an empty cart.
        if (readBack && result.ok() && onReadBack && !m_saleItemList.isEmpty())
            onReadBack();
    }
    release();
    co_return readBack;
}

QCoro::Task<bool> CartState::loadSaleItem()
{
    QPointer<CartState> self(this);
    co_await acquire();
    if (!self)
        co_return false;
    const bool ok = co_await reloadLocked();
    if (self)
        release();
    co_return ok;
}

// Expects the cart to be held already. Calling acquire() here would wait for a release that its
// own caller has yet to make.
QCoro::Task<bool> CartState::reloadLocked()
{
    QPointer<CartState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sDeviceID"), m_context.deviceID()});
    const auto rows = co_await myAPI::readListChecked<SaleItem>(QStringLiteral("GetSaleItemTemp.php"), f);
    if (!self)
        co_return false;
    if (!rows) {
        // What is on screen may no longer be the cart: no amount is offered.
        setStale(true);
        emit cartLoadFailed(qtTrId("sale.CartNotLoaded"));
        co_return false;
    }
    m_saleItemList = *rows;
    emit cartChanged();
    runSaleSummary();
    // Also false when the rows arrived but could not be summed, and then an add is not remembered
    // for merging.
    co_return !m_totalsStale;
}

void CartState::runSaleSummary()
{
    const sale::SaleRates &rates = m_context.rates();
    const auto s = sale::doSaleSummary(sale::summaryLines(m_saleItemList, m_buffetList), rates);
    // m_summary keeps the former amounts here, so the stale flag is what tells that they do not
    // belong to the rows.
    if (!s) {
        setStale(true);
        return;
    }
    // Stored before the signals, so a listener that reads the summary gets the new amounts.
    m_summary = *s;
    setStale(false);
    emit totalsChanged();
    // The customer display follows; its failure is not the sale's.
    const QString v1 = sale::numberText(s->productAmount);
    const QString t2 = sale::discountText(*s);
    const QString v2 = sale::numberText(s->discountAmount);
    const QString t3 = sale::taxText(*s, rates);
    const QString v3 = sale::numberText(s->grandTotalValue);
    // Nobody awaits this task, so the sale does not wait for the display. It captures nothing and
    // takes its texts by value, because the lambda object is gone once the statement ends while
    // the coroutine may still be suspended.
    [](QString t1, QString v1, QString t2, QString v2, QString t3, QString v3) -> QCoro::Task<void> {
        const myAPI::WriteResult r = co_await myAPI::updateTotalCDS(t1, v1, t2, v2, t3, v3);
        if (!r.ok())
            qDebug().noquote() << "customer display not updated";
    }(m_context.customerName(), v1, t2, v2, t3, v3);
}

bool CartState::isProductExtend(const Product &p)
{
    // An empty optionID counts as having options too; just the text "0" means none.
    if (p.optionID != QLatin1String("0"))
        return true;
    if (!p.choiceLevel1.isEmpty() || !p.choiceLevel2.isEmpty() || !p.choiceLevel3.isEmpty())
        return true;
    // An unreadable price opens the dialog, where a price can be typed.
    const auto price = sale::readDecimal(p.price);
    // "25" goes straight into the cart, while "0" or a negative price does not.
    return !price || *price <= 0;
}

// --- changes

bool CartState::quantityAccepted(const QString &qty)
{
    const auto q = sale::readWholeNumber(qty);
    if (q && *q > 0)
        return true;
    emit writeFailed(qtTrId("sale.QuantityRequired"));
    return false;
}

QCoro::Task<bool> CartState::addProductToSaleItemList(Product product, std::optional<myAPI::ProductChoice> choice,
                                                      std::optional<OrderItemOption> options, int choiceIndex,
                                                      QString qty, QString price, QString remark, QString tileKey)
{
    QPointer<CartState> self(this);
    // Checked before acquire(), so a refused quantity has nothing to release.
    if (!quantityAccepted(qty))
        co_return false;
    co_await acquire();
    if (!self)
        co_return false;

    // Without options the six slots still get "" and "0", the same defaults that fill up a short
    // list.
    QStringList names(6, QString()), values(6, QStringLiteral("0"));
    if (options) {
        for (int i = 0; i < 6; ++i) {
            names[i] = nameOr(options->optionNames, i, QString());
            values[i] = nameOr(options->optionValues, i, QStringLiteral("0"));
        }
    }
    QStringList choices(3, QString());
    if (choice)
        choices = {choice->choiceValue1, choice->choiceValue2, choice->choiceValue3};
    // With no choice, or an index of -1, the item is the product's own id.
    const QString item = (choiceIndex == -1 || !choice) ? product.recordID : choice->item;
    const QStringList signature = signatureOf(product.recordID, item, choices, names, values, remark);

    // A repeat goes into the row the previous add went to, and only while that
    // row is still the cart's last; anything else appends.
    QString mode = QStringLiteral("A");
    QString rowId;
    // Say product 7 is added and read back as last row 31. The same add again matches the
    // signature and goes out as "D" with id 31. If another line was added in between, the
    // signature differs and the mode stays "A".
    if (!m_saleItemList.isEmpty() && signature == m_lastSignature && !m_lastRowId.isEmpty()
        && m_saleItemList.last().recordID == m_lastRowId && m_saleItemList.last().productItem == item) {
        mode = QStringLiteral("D");
        rowId = m_lastRowId;
    }

    SaleItem row;
    row.recordID = rowId;
    row.productID = product.recordID;
    row.productItem = item;
    row.productName = product.name;
    row.productCost = product.cost;
    row.stock = product.stock;
    row.discountAble = product.discountAble;
    row.qty = qty.trimmed();
    // The text "-9999" asks for the product's own price; any other text is taken as the price.
    row.unitPrice = price == QLatin1String("-9999") ? product.price : price;
    row.remark = remark;
    if (choice) {
        row.choiceLevel1 = choice->choiceName1;
        row.choiceLevel2 = choice->choiceName2;
        row.choiceLevel3 = choice->choiceName3;
        row.optionID = choice->optionID;
    }
    row.choiceValue1 = choices.at(0);
    row.choiceValue2 = choices.at(1);
    row.choiceValue3 = choices.at(2);
    row.optionName1 = names[0]; row.optionValue1 = values[0];
    row.optionName2 = names[1]; row.optionValue2 = values[1];
    row.optionName3 = names[2]; row.optionValue3 = values[2];
    row.optionName4 = names[3]; row.optionValue4 = values[3];
    row.optionName5 = names[4]; row.optionValue5 = values[4];
    row.optionName6 = names[5]; row.optionValue6 = values[5];

    emit adding(product.name);

    const myAPI::WriteResult result = co_await myAPI::addSaleItem(row, mode);
    if (!self)
        co_return false;
    // The signature is taken before the next change may run.
    forgetSignature();
    const bool stored = result.ok();
    const bool merged = mode == QLatin1String("D");
    // The id of an appended row is not known before the read back, where it is taken from the last
    // row. A merged add keeps the id it already had.
    std::function<void()> remember = [this, signature, merged, rowId] {
        m_lastSignature = signature;
        m_lastRowId = merged ? rowId : m_saleItemList.last().recordID;
    };
    co_await settleChange(result, false, remember);
    if (!self)
        co_return false;
    // This follows the write, not the read back: a stored add returns true even when the rows
    // could not be read again, so a caller does not add it twice.
    if (stored)
        emit added(tileKey);
    co_return stored;
}

QCoro::Task<bool> CartState::updateOrderItem(SaleItem old, QString item, QString qty, QStringList choiceValues,
                                             QStringList optionNames, QStringList optionValues, QString unitPrice,
                                             QString remark)
{
    QPointer<CartState> self(this);
    if (!quantityAccepted(qty))
        co_return false;
    co_await acquire();
    if (!self)
        co_return false;
    // Starting from the old row keeps what is not edited here, such as its id, product and cost.
    SaleItem row = old;
    row.productItem = item;
    row.qty = qty.trimmed();
    row.unitPrice = unitPrice;
    row.remark = remark;
    // A missing choice becomes empty, unlike a missing option below, which keeps its old text:
    // with two option names given, names 3 to 6 stay as they were.
    row.choiceValue1 = nameOr(choiceValues, 0, QString());
    row.choiceValue2 = nameOr(choiceValues, 1, QString());
    row.choiceValue3 = nameOr(choiceValues, 2, QString());
    QString *names[6] = {&row.optionName1, &row.optionName2, &row.optionName3,
                         &row.optionName4, &row.optionName5, &row.optionName6};
    QString *values[6] = {&row.optionValue1, &row.optionValue2, &row.optionValue3,
                          &row.optionValue4, &row.optionValue5, &row.optionValue6};
    for (int i = 0; i < 6; ++i) {
        *names[i] = nameOr(optionNames, i, *names[i]);
        *values[i] = nameOr(optionValues, i, *values[i]);
    }
    // A changed row takes no repeat: the next add of anything appends.
    forgetSignature();
    const myAPI::WriteResult result = co_await myAPI::updateSaleItem(row);
    if (!self)
        co_return false;
    co_await settleChange(result, false);
    co_return result.ok();
}

QCoro::Task<bool> CartState::deleteOrderItem(SaleItem row)
{
    QPointer<CartState> self(this);
    // Two gestures on one line (or a row shown again by an older read) make
    // one delete.
    if (m_deleting.contains(row.recordID))
        co_return false;
    // Entered before the wait for the cart, so a second gesture is refused while the first is
    // still queued. It is taken out after the reply, whatever the result, so a failed delete can
    // be tried again.
    m_deleting.insert(row.recordID);
    co_await acquire();
    if (!self)
        co_return false;
    qDebug().noquote() << "Delete order item id : " + row.recordID;
    forgetSignature();
    const myAPI::WriteResult result = co_await myAPI::deleteSaleItem(row.recordID);
    if (!self)
        co_return false;
    m_deleting.remove(row.recordID);
    // Gone on the service: the rows held drop it even when the read back fails.
    if (result.ok())
        m_saleItemList.removeIf([&](const SaleItem &l) { return l.recordID == row.recordID; });
    // Read back either way: a list view may already have dropped the row.
    co_await settleChange(result, true);
    co_return result.ok();
}

QCoro::Task<bool> CartState::clear()
{
    QPointer<CartState> self(this);
    co_await acquire();
    if (!self)
        co_return false;
    const myAPI::WriteResult result = co_await empty();
    if (!self)
        co_return false;
    // When emptying failed nothing is read, and the rows held stay as they are.
    co_await settleChange(result, false);
    co_return self && result.ok();
}
