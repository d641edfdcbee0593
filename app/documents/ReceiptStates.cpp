#include "ReceiptStates.h"

#include "DocNumbers.h"

#include "client/ApiCore.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/ReceiptItemModel.h"

#include <QHash>

namespace receiptstates {

namespace {

// What this app has read of receipts and tills.
struct Known {
    bool paid = false;
    QString updateType;   // from its header, for lists that do not give it
    QString deviceID;     // from its header, once one was seen in progress
    bool headerRead = false;
};
struct Memory {
    QHash<QString, Known> receipts;   // by DocNo
    QHash<QString, QString> tills;    // device id -> title
};

Memory &memory()
{
    static Memory m;
    return m;
}


// The header's facts a list may lack (its kind, its till), read once.
QCoro::Task<bool> knowHeader(QString docNo)
{
    if (memory().receipts.value(docNo).headerRead)
        co_return true;
    const auto header = co_await headerOf(docNo);
    if (!header)
        co_return false;
    Known &k = memory().receipts[docNo];
    k.headerRead = true;
    if (*header) {
        k.updateType = (*header)->updateType.trimmed();
        k.deviceID = (*header)->deviceID.trimmed();
    }
    co_return true;
}

// The state of one listed receipt; nullopt when not read.
QCoro::Task<std::optional<Receipt>> stateOf(Listed l)
{
    Receipt r;
    r.docNo = l.docNo;
    r.updateType = l.updateType.trimmed();
    r.docDate = l.docDate;
    if (l.status.trimmed() == u"I") {
        r.state = State::Cancelled;
        r.grandTotal = Money::parseOrZero(l.grandTotal);
        co_return r;
    }
    const std::optional<Money> total = Money::parse(l.grandTotal);
    if (!total)
        co_return std::nullopt;
    r.grandTotal = *total;
    if (memory().receipts.value(r.docNo).paid) {
        r.state = State::Paid;
        co_return r;
    }
    if (r.updateType.isEmpty()) {
        const bool known = co_await knowHeader(r.docNo);
        if (!known)
            co_return std::nullopt;
        r.updateType = memory().receipts.value(r.docNo).updateType;
    }
    const auto payments = co_await paymentsOf(r.updateType, r.docNo);
    const std::optional<bool> full = payments ? paidInFull(*payments, r.grandTotal) : std::nullopt;
    if (!full)
        co_return std::nullopt;
    if (*full) {
        // Another read may have filled the memory meanwhile: only add to it.
        memory().receipts[r.docNo].paid = true;
        r.state = State::Paid;
        co_return r;
    }
    r.state = State::InProgress;
    const bool known = co_await knowHeader(r.docNo);
    if (!known)
        co_return std::nullopt;
    r.deviceID = memory().receipts.value(r.docNo).deviceID;
    r.till = co_await tillTitle(r.deviceID);
    co_return r;
}

} // namespace

QCoro::Task<std::optional<std::optional<BillHeaderModel>>> headerOf(QString docNo, QString *why)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sBillNo"), docNo});
    const myAPI::ListResult<BillHeaderModel> rows =
        co_await myAPI::readListChecked<BillHeaderModel>(QStringLiteral("GetBillHeader.php"), f);
    if (!rows) {
        if (why)
            *why = rows.failure;
        co_return std::nullopt;
    }
    for (const BillHeaderModel &h : *rows)
        if (h.docNo == docNo)
            co_return std::optional<BillHeaderModel>(h);
    co_return std::optional<BillHeaderModel>();
}

QCoro::Task<myAPI::ListResult<BillPaymentModel>> paymentsOf(QString updateType, QString docNo)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sUpdateType"), updateType});
    f.append({QStringLiteral("sBillNo"), docNo});
    co_return co_await myAPI::readListChecked<BillPaymentModel>(QStringLiteral("GetBillPayment.php"), f);
}

std::optional<bool> paidInFull(const QList<BillPaymentModel> &payments, Money total)
{
    if (payments.isEmpty())
        return false;
    Money sum;
    for (const BillPaymentModel &p : payments) {
        const std::optional<Money> amount = Money::parse(p.payAmount);
        if (!amount)
            return std::nullopt;   // a payment we cannot read decides nothing
        sum += *amount;
    }
    return sum >= total;
}

QCoro::Task<QString> tillTitle(QString deviceId)
{
    if (deviceId.isEmpty())
        co_return QString();
    if (memory().tills.contains(deviceId))
        co_return memory().tills.value(deviceId);
    const QString title = co_await myAPI::getPosID(deviceId);
    if (title.isEmpty())
        co_return deviceId;   // not read now; asked again next time
    memory().tills.insert(deviceId, title);
    co_return title;
}

QString Receipt::since() const
{
    return docDate.mid(11, 5);
}

QCoro::Task<std::optional<QList<Receipt>>> statesOf(QList<Listed> listed)
{
    QList<Receipt> out;
    out.reserve(listed.size());
    for (const Listed &l : listed) {
        const std::optional<Receipt> r = co_await stateOf(l);
        if (!r)
            co_return std::nullopt;
        out.append(*r);
    }
    co_return out;
}

QCoro::Task<std::optional<QList<Receipt>>> between(QString from, QString to)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), from});
    f.append({QStringLiteral("sDateTo"), to});
    f.append({QStringLiteral("sSort"), QStringLiteral("ASC")});
    const myAPI::ListResult<ReceiptItemModel> rows =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!rows)
        co_return std::nullopt;
    QList<Listed> listed;
    for (const ReceiptItemModel &r : *rows)
        listed.append({r.docNo, r.updateType, r.status, r.grandTotalAmount, r.docDate});
    co_return co_await statesOf(listed);
}

QCoro::Task<std::optional<Receipt>> current(QString docNo)
{
    const auto header = co_await headerOf(docNo);
    if (!header || !*header)
        co_return std::nullopt;
    const BillHeaderModel &h = **header;
    Known &k = memory().receipts[docNo];
    k.headerRead = true;
    k.updateType = h.updateType.trimmed();
    k.deviceID = h.deviceID.trimmed();
    const Listed listed{h.docNo, h.updateType, h.status, h.grandTotalAmount, h.docDate};
    co_return co_await stateOf(listed);
}

Totals totalsOf(const QList<Receipt> &receipts)
{
    Totals t;
    for (const Receipt &r : receipts) {
        if (r.paid()) {
            t.taken += r.grandTotal;
        } else if (r.inProgress()) {
            t.inProgress += r.grandTotal;
            t.inProgressReceipts.append(r);
        }
    }
    return t;
}

QString inProgressText(const Receipt &r)
{
    return qtTrId("receipt.InProgressAt").arg(r.till.isEmpty() ? r.deviceID : r.till, r.since());
}

QString notCountedText(const Receipt &r)
{
    return qtTrId("receipt.NotCounted").arg(r.docNo, r.grandTotal.displayText(), inProgressText(r));
}

void forgetRead()
{
    memory() = Memory{};
}

} // namespace receiptstates
