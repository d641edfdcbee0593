/*
 * Holds one day's receipts for the receipt manager and works out what was taken, what is still in
 * progress and what the paid receipts cost. Changing the day or the sort order leads to
 * loadBillHeaderList(), which reads the rows and their states, shows them, and fills in the costs
 * afterwards. receiptItemListData and receiptStates are parallel lists, addressed by the same row.
 * A serial number lets a newer load overtake an older one, and a guarded pointer tells after a
 * wait whether the object still exists.
 */
#include "ReceiptManState.h"

#include "tills/ReceiptCancel.h"
#include "ViewReceiptDialogState.h"

#include "client/AdminApi.h"
#include "client/BillApi.h"
#include "client/FewAtATime.h"
#include "client/ReportApi.h"
#include "client/TryRead.h"
#include "shell/PreferenceStore.h"
#include "shell/TextFormat.h"

#include <QDebug>
#include <QPointer>

#include <cmath>
#include <memory>

ReceiptManState::ReceiptManState(QObject *parent) : QObject(parent), dateFrom(QDate::currentDate())
{
    sortOrder = prefs::get(prefs::rcmSort);
}

QCoro::Task<> ReceiptManState::doInitial()
{
    // Tested after the waits below, because the page may be closed meanwhile. The list is read
    // last, so it already shows the cancels finished here.
    QPointer<ReceiptManState> self(this);
    co_await loadPaymentTypes();
    if (!self)
        co_return;
    // Cancels left part-way (a failure, a closed view, a closed app) are finished first.
    const QStringList told = co_await receiptcancel::finishUnfinished();
    if (!self)
        co_return;
    for (const QString &text : told)
        emit message(text);
    co_await loadBillHeaderList();
}

QCoro::Task<bool> ReceiptManState::loadBillHeaderList()
{
    QPointer<ReceiptManState> self(this);
    // Every load takes the next number and compares it after its reads. With two quick day steps
    // the loads get, say, 4 and 5; the answer to 4 then finds 5 in m_loadSerial and changes
    // nothing shown.
    const int serial = ++m_loadSerial;
    const QString day = dateFrom.toString(QStringLiteral("yyyy-MM-dd"));
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), day + QStringLiteral(" 00:00:00")});
    f.append({QStringLiteral("sDateTo"), day + QStringLiteral(" 23:59:59")});
    f.append({QStringLiteral("sSort"), sortOrder});
    emit loading(true);
    const myAPI::ListResult<ReceiptItemModel> rows =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!self)
        co_return false;
    // Matches the loading(true) above on each way out while the object lives. It emits through
    // this, so self must be tested before it is called.
    auto finish = [&](bool ok) {
        emit loading(false);
        return ok;
    };
    if (serial != m_loadSerial)
        co_return finish(false);  // a later load shows instead
    if (!rows) {
        failDay(rows.failure);
        co_return finish(false);
    }
    // Which standing receipts are paid: a receipt in progress is listed as
    // such and neither summed nor costed; one not read shows "?", and is
    // neither summed nor costed either, with a note.
    QList<receiptstates::Listed> listed;
    for (const ReceiptItemModel &r : *rows)
        listed.append({r.docNo, r.updateType, r.status, r.grandTotalAmount, r.docDate});
    const QList<receiptstates::Receipt> states = co_await receiptstates::statesOf(listed);
    if (!self)
        co_return false;
    if (serial != m_loadSerial)
        co_return finish(false);
    const receiptstates::Totals totals = receiptstates::totalsOf(states);
    const Money sale = totals.taken;
    // The list first; the costs fill in.
    receiptItemListData = *rows;
    receiptStates = states;
    totalSale = sale;
    totalInProgress = totals.inProgress;
    // Zero until the new costs arrive, so that the previous load's cost does not stand beside this
    // sale.
    totalCost = Money();
    m_shownDay = day;
    m_reads.note(QStringLiteral("receipts"), QString());
    m_reads.note(QStringLiteral("receiptStates"), receiptstates::notReadText(totals.notReadReceipts));
    emit receiptsChanged();
    const PaidCosts cost = co_await paidCosts(states);
    if (!self)
        co_return false;
    if (serial != m_loadSerial)
        co_return finish(false);
    totalCost = cost.sum;
    emit receiptsChanged();
    // A cost that could not be read would store a wrong profit, and a
    // receipt not read a wrong sale: the day's figures are handed on only
    // from a complete load.
    if (!cost.all) {
        const int notRead = cost.notRead;
        const myAPI::Told why = cost.why;
        m_reads.noteTold(QStringLiteral("costs"), [notRead, why] {
            //: %1 how many paid receipts, %2 why the first was not read
            return qtTrId("checkout.CostsNotRead").arg(notRead).arg(why());
        });
        co_return finish(true);
    }
    m_reads.note(QStringLiteral("costs"), QString());
    if (!totals.notReadReceipts.isEmpty())
        co_return finish(true);
    const QString saleText = myAPI::defaultDecimalText(sale);
    const QString costText = myAPI::defaultDecimalText(cost.sum);
    // The figures on screen do not depend on this store, so a failure is only logged and the load
    // still returns true.
    const myAPI::WriteResult r = co_await myAPI::genDailySaleAccumulate(day, saleText, costText);
    if (!self)
        co_return false;
    if (!r)
        qWarning() << "receipt manager: the day's totals were not stored" << r.status;
    co_return finish(true);
}

namespace {

// The three lists share one index: docNos[i] has its cost in costs[i] and, if that is missing, the
// reason in why[i].
struct Costs {
    QStringList docNos;
    QList<std::optional<Money>> costs;
    QList<myAPI::Told> why;
};

// A free function, so c and i are copied into the coroutine's frame and the shared Costs lives
// until the read is done.
QCoro::Task<> costInto(std::shared_ptr<Costs> c, int i)
{
    QCoro::Task<double> read = myAPI::getBillCost(c->docNos.at(i));
    const myAPI::ReadOutcome<double> cost = co_await myAPI::tryRead(std::move(read));
    c->costs[i] = cost ? Money::fromNumber(*cost.value) : std::nullopt;
    c->why[i] = cost.told();
}

} // namespace

QCoro::Task<ReceiptManState::PaidCosts> ReceiptManState::paidCosts(QList<receiptstates::Receipt> states)
{
    auto c = std::make_shared<Costs>();
    for (const receiptstates::Receipt &r : states)
        if (r.paid())
            c->docNos.append(r.docNo);
    // Sized before the reads start: each read writes its own slot, whatever order they end in, and
    // the lists must not grow meanwhile.
    c->costs.resize(c->docNos.size());
    c->why.resize(c->docNos.size());
    std::function<QCoro::Task<>(int)> one = [c](int i) { return costInto(c, i); };
    co_await myAPI::fewAtATime(int(c->docNos.size()), one, receiptstates::kReadsAtOnce);
    PaidCosts out;
    // With three paid receipts costing 10, not read and 5, sum becomes 15, notRead 1 and all
    // false. Only the first failure's reason is kept, as all is still true at that point.
    for (int i = 0; i < c->costs.size(); ++i) {
        if (const std::optional<Money> &m = c->costs.at(i)) {
            out.sum += *m;
            continue;
        }
        if (out.all)
            out.why = c->why.at(i);
        out.all = false;
        ++out.notRead;
    }
    co_return out;
}

QCoro::Task<bool> ReceiptManState::loadPaymentTypes()
{
    QPointer<ReceiptManState> self(this);
    const myAPI::ListResult<PaymentTypeModel> types = co_await myAPI::getPaymentTypeListAllChecked();
    if (!self)
        co_return false;
    // Without them a receipt's payment shows no type: the bar says why.
    if (types)
        paymentTypeList = *types;
    // After a failed read the earlier list stays in use.
    m_reads.note(QStringLiteral("paymentTypes"), types.failure);
    if (types)
        emit receiptsChanged();
    co_return types.has_value();
}

void ReceiptManState::failDay(const QString &failure)
{
    const QString wanted = dateFrom.toString(QStringLiteral("yyyy-MM-dd"));
    // For the day already on screen a failed read keeps the rows; they are emptied only when the
    // day has changed.
    if (m_shownDay != wanted) {
        // Another day's receipts under this day's date would read as this day.
        receiptItemListData.clear();
        receiptStates.clear();
        totalSale = Money();
        totalInProgress = Money();
        totalCost = Money();
        m_shownDay = wanted;
        m_reads.note(QStringLiteral("costs"), QString());
        emit receiptsChanged();
    }
    m_reads.note(QStringLiteral("receipts"), failure);
    emit message(failure);
}

QCoro::Task<> ReceiptManState::readWhatFailed()
{
    QPointer<ReceiptManState> self(this);
    // Both questions are asked before the first load, since the loads change these notes.
    const bool types = m_reads.has(QStringLiteral("paymentTypes"));
    const bool receipts = m_reads.has(QStringLiteral("receipts")) || m_reads.has(QStringLiteral("receiptStates"))
                          || m_reads.has(QStringLiteral("costs"));
    if (types)
        co_await loadPaymentTypes();
    if (!self)
        co_return;
    if (receipts)
        co_await loadBillHeaderList();
}

QCoro::Task<bool> ReceiptManState::selectBeforeDate()
{
    dateFrom = dateFrom.addDays(-1);
    co_return co_await loadBillHeaderList();
}

QCoro::Task<bool> ReceiptManState::selectNextDate()
{
    // From today the step goes no further, and nothing is read.
    if (dateFrom == QDate::currentDate())
        co_return false;
    dateFrom = dateFrom.addDays(1);
    co_return co_await loadBillHeaderList();
}

QCoro::Task<bool> ReceiptManState::selectDateFrom(QDate date)
{
    if (!date.isValid() || date == dateFrom)
        co_return false;
    dateFrom = date;
    co_return co_await loadBillHeaderList();
}

QCoro::Task<bool> ReceiptManState::onSelectSort()
{
    // Any value other than "ASC" becomes "ASC", so an unexpected stored preference is settled by
    // the first tap.
    sortOrder = sortOrder == u"ASC" ? QStringLiteral("DES") : QStringLiteral("ASC");
    prefs::set(prefs::rcmSort, sortOrder);
    co_return co_await loadBillHeaderList();
}

QString ReceiptManState::paymentTypeDesc(const QString &paymentType) const
{
    QString desc;
    for (const PaymentTypeModel &t : paymentTypeList)
        if (t.recordID == paymentType)
            desc = t.description;  // the last one wins
    return desc;
}

bool ReceiptManState::notRead(int row) const
{
    // A row without a state counts as neither unread nor in progress, so this check is fine on any
    // row number.
    return row >= 0 && row < receiptStates.size() && receiptStates.at(row).notRead();
}

bool ReceiptManState::inProgress(int row) const
{
    return row >= 0 && row < receiptStates.size() && receiptStates.at(row).inProgress();
}

QString ReceiptManState::inProgressText(int row) const
{
    return inProgress(row) ? receiptstates::inProgressText(receiptStates.at(row)) : QString();
}

QString ReceiptManState::paymentLine(int row) const
{
    // Unlike the state checks, this needs a valid row.
    const ReceiptItemModel &r = receiptItemListData.at(row);
    const QString amount = amountText(row);
    if (notRead(row) && amount == receiptstates::unknownMark())
        return amount;   // neither its payment nor its total known: "?", never "? : 0.00"
    if (inProgress(row))
        return inProgressText(row) + QStringLiteral(" : ") + amount;
    if (notRead(row))
        return receiptstates::unknownMark() + QStringLiteral(" : ") + amount;
    return paymentTypeDesc(r.paymentType) + QStringLiteral(" : ") + amount;
}

QString ReceiptManState::amountText(int row) const
{
    const QString total = receiptItemListData.at(row).grandTotalAmount;
    // An amount that cannot be parsed shows as unknown, not as zero.
    return Money::parse(total) ? TextFormat::numberFormat(total) : receiptstates::unknownMark();
}

QCoro::Task<myAPI::WriteResult> ReceiptManState::doCancelReceipt(QString docNo)
{
    QPointer<ReceiptManState> self(this);
    const myAPI::WriteResult r = co_await myAPI::cancelReceipt(docNo);
    // The list is read again whether the cancel succeeded or not, and without waiting for it, so
    // the view gets its result at once.
    if (self)
        loadBillHeaderList();
    co_return r;
}

void ReceiptManState::watch(ViewReceiptDialogState *view)
{
    // With this as context the connection ends when either object is deleted, so a closed view
    // needs no detaching.
    connect(view, &ViewReceiptDialogState::cancelledElsewhere, this, [this] { loadBillHeaderList(); });
}
