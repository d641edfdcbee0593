/*
 * Works out whether each listed receipt is paid, in progress, cancelled or not read, and which
 * orders and till it covers. statesOf first fills in missing kinds from one list call, then runs
 * stateOf on a few receipts at a time; stateOf looks in the shared Memory before it asks the
 * service. coversOf works alike for covers. Both finish with writeLearned, which passes new facts
 * to receiptstore. Memory belongs to one shop and one store file and is emptied when either
 * changes.
 */
#include "ReceiptStates.h"

#include "DocNumbers.h"
#include "ReceiptStore.h"

#include "client/ApiCore.h"
#include "client/FewAtATime.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/ReceiptItemModel.h"

#include <QHash>

#include <memory>

namespace receiptstates {

namespace {

// What this app has read of receipts and tills, for one shop.
struct Known {
    bool storeAsked = false;  // the store was asked about it
    std::optional<Money> paidAt;  // seen paid at this grand total
    QString updateType;   // from its header or a list, for lists that do not give it
    QString deviceID;     // from its header, once one was seen in progress
    QString docDate;
    // Also set when the service answered that it has no such receipt, so the header is not asked
    // for again.
    bool headerRead = false;
    bool coverAsked = false;   // the store was asked what it covers
    std::optional<receiptstore::Cover> cover;
};
struct Memory {
    QString shop;   // the shop and the store's file it holds
    QString file;
    QHash<QString, Known> receipts;   // by DocNo
    QHash<QString, QString> tills;    // device id -> title
    QList<receiptstore::Row> toKeep;  // learned since the last write to the store
    QList<receiptstore::Cover> coversToKeep;
};

// Checked against the preferences on each call. A change of shop or store file replaces the whole
// Memory, queued rows included, so one shop's receipts are not written under another's key. The
// first call fills it too: shopKey() has at least its line break and never equals the empty
// default.
Memory &memory()
{
    static Memory m;
    const QString shop = receiptstore::shopKey();
    const QString file = receiptstore::fileName();
    if (m.shop != shop || m.file != file)
        m = Memory{shop, file, {}, {}, {}, {}};
    return m;
}

// What is known of `docNo`: the app's memory, else what the store kept.
Known &known(const QString &docNo)
{
    Memory &m = memory();
    // Adds an empty entry for a new number, and such an insert can move the others. The returned
    // reference must therefore not be used after known() adds another receipt, nor across a
    // co_await.
    Known &k = m.receipts[docNo];
    if (!k.storeAsked) {
        // Set whatever the answer, so a number the store does not have costs one query and not one
        // per call.
        k.storeAsked = true;
        if (const std::optional<receiptstore::Row> row = receiptstore::find(m.shop, docNo)) {
            if (k.updateType.isEmpty())
                k.updateType = row->updateType;
            if (!k.paidAt && !row->paidTotal.isEmpty())
                k.paidAt = Money::parse(row->paidTotal);
            k.docDate = row->docDate;
        }
    }
    return k;
}

// Queues the receipt's present facts for writeLearned; one of unknown kind is left out. Without a
// paidAt the paidTotal goes in empty and overwrites an earlier one. A receipt may be queued twice:
// rows are written in order, so the later one wins.
void remember(const QString &docNo)
{
    Memory &m = memory();
    const Known &k = m.receipts.value(docNo);
    if (k.updateType.isEmpty())
        return;
    m.toKeep.append({docNo, k.updateType, k.paidAt ? k.paidAt->postText() : QString(), k.docDate});
}

// The queues are cleared whether or not the store could write; a lost row only means another read
// from the service in a later run.
void writeLearned()
{
    Memory &m = memory();
    receiptstore::keep(m.shop, m.toKeep);
    m.toKeep.clear();
    receiptstore::keepCovers(m.shop, m.coversToKeep);
    m.coversToKeep.clear();
}

// What `l` covers as this till kept it; nullopt when it must be read (never
// read, or its number came back with another DocDate).
std::optional<Cover> keptCover(const Listed &l)
{
    Known &k = known(l.docNo);
    if (!k.coverAsked) {
        k.coverAsked = true;
        k.cover = receiptstore::findCover(memory().shop, l.docNo);
    }
    if (!k.cover || k.cover->docDate != l.docDate.trimmed())
        return std::nullopt;
    return Cover{k.cover->orderNo, k.cover->deviceID, QString()};
}

// The header's facts a list may lack (its kind, its till), read once.
QCoro::Task<bool> knowHeader(QString docNo, QString *why)
{
    if (known(docNo).headerRead)
        co_return true;
    const auto header = co_await headerOf(docNo, why);
    if (!header)
        co_return false;
    // Looked up after the co_await, since other receipts may have been added meanwhile.
    Known &k = known(docNo);
    k.headerRead = true;
    if (*header) {
        const bool learned = k.updateType.isEmpty();
        k.updateType = (*header)->updateType.trimmed();
        k.deviceID = (*header)->deviceID.trimmed();
        if (learned)
            remember(docNo);
    }
    co_return true;
}

Receipt notRead(Receipt r, const QString &why)
{
    r.state = State::NotRead;
    r.why = why;
    return r;
}

// The state of one listed receipt.
QCoro::Task<Receipt> stateOf(Listed l, Read read)
{
    // Goes from what costs nothing to what costs a read: the list's status, the remembered total,
    // the kind, the payments and, for a receipt in progress, its header and till title. A failed
    // read of kind, payments or header ends in NotRead with its reason, not in a guess.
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
        co_return notRead(r, qtTrId("receipt.TotalNotAmount").arg(r.docNo, l.grandTotal));
    r.grandTotal = *total;
    {
        // The block ends this reference before the awaits below. Read::FreshPayments skips the
        // shortcut because its caller wants the payment rows themselves.
        Known &k = known(r.docNo);
        // Seen paid at this total: still paid (the list's status shows a cancel).
        if (read == Read::Known && k.paidAt && *k.paidAt == r.grandTotal) {
            r.state = State::Paid;
            co_return r;
        }
        if (r.updateType.isEmpty())
            r.updateType = k.updateType;
    }
    QString why;
    if (r.updateType.isEmpty()) {
        const bool knownNow = co_await knowHeader(r.docNo, &why);
        if (!knownNow)
            co_return notRead(r, why);
        r.updateType = known(r.docNo).updateType;
    }
    const myAPI::ListResult<BillPaymentModel> payments = co_await paymentsOf(r.updateType, r.docNo);
    if (!payments)
        co_return notRead(r, payments.failure);
    const std::optional<bool> full = paidInFull(*payments, r.grandTotal);
    if (!full)
        co_return notRead(r, qtTrId("receipt.PaymentNotAmount").arg(r.docNo));
    if (read == Read::FreshPayments)
        r.payments = *payments;
    Known &k = known(r.docNo);
    if (k.updateType.isEmpty())
        k.updateType = r.updateType;
    // A row without a date would escape the store's clearing of old rows.
    if (k.docDate.isEmpty())
        k.docDate = r.docDate;
    if (*full) {
        // An empty paidAt also compares unequal, so a row is queued when the receipt is first seen
        // paid or has a new total, and not when a fresh read merely confirms it.
        if (k.paidAt != r.grandTotal) {
            k.paidAt = r.grandTotal;
            remember(r.docNo);
        }
        r.state = State::Paid;
        co_return r;
    }
    // Short of a total it was once paid at (a total changed): no longer kept paid.
    if (k.paidAt) {
        // Say it was paid at 253.00 and the list now gives 300.00: the row is rewritten with an
        // empty paidTotal, so a later start does not take it as paid.
        k.paidAt.reset();
        remember(r.docNo);
    }
    r.state = State::InProgress;
    const bool header = co_await knowHeader(r.docNo, &why);
    if (!header)
        co_return notRead(r, why);
    r.deviceID = known(r.docNo).deviceID;
    r.till = co_await tillTitle(r.deviceID);
    co_return r;
}

// The kinds of listed receipts the list does not give and the till does not
// know, from one list of their days (one read instead of a header each).
QCoro::Task<> learnKinds(const QList<Listed> &listed)
{
    // The earliest and latest DocDate among receipts still without a kind. Comparing strings is
    // enough, as yyyy-MM-dd HH:mm:ss sorts by time. Cancelled receipts are left out because
    // stateOf settles them without a kind.
    QString from;
    QString to;
    for (const Listed &l : listed) {
        if (!l.updateType.trimmed().isEmpty() || l.status.trimmed() == u"I" || !known(l.docNo).updateType.isEmpty())
            continue;
        if (from.isEmpty() || l.docDate < from)
            from = l.docDate;
        if (to.isEmpty() || l.docDate > to)
            to = l.docDate;
    }
    if (from.isEmpty())
        co_return;
    myAPI::Fields f;
    // Widened to whole days: 10:41 on the 5th to 09:00 on the 7th becomes 00:00:00 on the 5th to
    // 23:59:59 on the 7th.
    f.append({QStringLiteral("sDateFrom"), from.left(10) + QStringLiteral(" 00:00:00")});
    f.append({QStringLiteral("sDateTo"), to.left(10) + QStringLiteral(" 23:59:59")});
    f.append({QStringLiteral("sSort"), QStringLiteral("ASC")});
    const myAPI::ListResult<ReceiptItemModel> rows =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!rows)
        co_return;   // each receipt's header is read instead
    for (const ReceiptItemModel &r : *rows) {
        const QString kind = r.updateType.trimmed();
        if (kind.isEmpty())
            continue;
        Known &k = known(r.docNo);
        if (k.updateType.isEmpty()) {
            k.updateType = kind;
            k.docDate = r.docDate;
            remember(r.docNo);
        }
    }
}

// Shared by the reads of one statesOf call. out has its full size before they start, so each read
// fills its own slot and the order in which they finish does not matter.
struct Batch {
    QList<Listed> listed;
    QList<Receipt> out;
    Read read = Read::Known;
};

QCoro::Task<> readInto(std::shared_ptr<Batch> b, int i)
{
    b->out[i] = co_await stateOf(b->listed.at(i), b->read);
}

// Like Batch, but the reads count through unread: if receipts 1 and 4 of five are unread, j = 1
// stands for i = 4.
struct CoverBatch {
    QList<Listed> listed;
    QList<int> unread;   // indexes into listed
    QList<std::optional<Cover>> out;
    QString failure;     // the first read that failed
};

QCoro::Task<> readCover(std::shared_ptr<CoverBatch> b, int j)
{
    if (!b->failure.isEmpty())
        co_return;   // the answer is "not read" already
    const int i = b->unread.at(j);
    const Listed l = b->listed.at(i);
    QString why;
    const auto header = co_await headerOf(l.docNo, &why);
    if (!header) {
        if (b->failure.isEmpty())
            b->failure = why;
        co_return;
    }
    if (!*header)
        co_return;   // no such receipt now
    const BillHeaderModel &h = **header;
    b->out[i] = Cover{h.orderNo, h.deviceID.trimmed(), h.status.trimmed()};
    Known &k = known(l.docNo);
    // Keeps the list's DocDate rather than the header's, because keptCover compares it with a
    // list's DocDate next time.
    k.cover = receiptstore::Cover{l.docNo, l.docDate.trimmed(), h.orderNo, h.deviceID.trimmed()};
    memory().coversToKeep.append(*k.cover);
    if (!k.headerRead) {
        k.headerRead = true;
        k.deviceID = h.deviceID.trimmed();
        if (k.updateType.isEmpty() && !h.updateType.trimmed().isEmpty()) {
            k.updateType = h.updateType.trimmed();
            remember(l.docNo);
        }
    }
}

} // namespace

QCoro::Task<myAPI::ListResult<std::optional<Cover>>> coversOf(QList<Listed> listed)
{
    auto b = std::make_shared<CoverBatch>();
    b->listed = std::move(listed);
    b->out.resize(b->listed.size());
    for (int i = 0; i < b->listed.size(); ++i) {
        b->out[i] = keptCover(b->listed.at(i));
        if (!b->out[i])
            b->unread << i;
    }
    // The lambda is no coroutine itself: it passes b to readCover, whose frame holds its own
    // shared_ptr, so the batch lives as long as a read needs it.
    std::function<QCoro::Task<>(int)> one = [b](int j) { return readCover(b, j); };
    co_await myAPI::fewAtATime(int(b->unread.size()), one, kReadsAtOnce);
    // Comes before the failure check, so the headers that did arrive are kept even when the whole
    // answer fails.
    writeLearned();
    if (!b->failure.isEmpty())
        co_return myAPI::ListResult<std::optional<Cover>>::failing(b->failure);
    co_return b->out;
}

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
    // The typed empty optional makes the outer one hold a value: read, but no such receipt.
    // std::nullopt here would mean not read.
    co_return std::optional<BillHeaderModel>();
}

QCoro::Task<myAPI::ListResult<BillPaymentModel>> paymentsOf(QString updateType, QString docNo)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sUpdateType"), updateType});
    f.append({QStringLiteral("sBillNo"), docNo});
    co_return co_await myAPI::readListChecked<BillPaymentModel>(QStringLiteral("GetBillPayment.php"), f);
}

// Payments of 200.00 and 53.00 against 253.00 give true, and 200.00 alone gives false; more than
// the total also counts as paid. With a total of 0.00, one row of 0.00 is paid but no row is not,
// which is why the empty list is settled before the comparison.
std::optional<bool> paidInFull(const QList<BillPaymentModel> &payments, Money total)
{
    Money sum;
    for (const BillPaymentModel &p : payments) {
        const std::optional<Money> amount = Money::parse(p.payAmount);
        if (!amount)
            return std::nullopt;   // a payment we cannot read decides nothing
        sum += *amount;
    }
    // Its payment is written after its header, always as one row at least.
    if (payments.isEmpty())
        return false;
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

// The hour starts at index 11 of yyyy-MM-dd HH:mm:ss, so five characters give 10:41; an empty date
// gives an empty text.
QString Receipt::since() const
{
    return docDate.mid(11, 5);
}

QCoro::Task<QList<Receipt>> statesOf(QList<Listed> listed, Read read)
{
    // Has to run before listed is moved away, and before the single reads, which then find the
    // kinds in memory.
    co_await learnKinds(listed);
    auto b = std::make_shared<Batch>();
    b->listed = std::move(listed);
    b->out.resize(b->listed.size());
    b->read = read;
    std::function<QCoro::Task<>(int)> one = [b](int i) { return readInto(b, i); };
    co_await myAPI::fewAtATime(int(b->listed.size()), one, kReadsAtOnce);
    writeLearned();
    co_return b->out;
}

QCoro::Task<std::optional<QList<Receipt>>> between(QString from, QString to, myAPI::Told *why)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), from});
    f.append({QStringLiteral("sDateTo"), to});
    f.append({QStringLiteral("sSort"), QStringLiteral("ASC")});
    const myAPI::ListResult<ReceiptItemModel> rows =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!rows) {
        if (why)
            *why = rows.told();
        co_return std::nullopt;
    }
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
    // Put into memory before stateOf runs, so that knowHeader finds the header already read and
    // does not fetch it a second time.
    Known &k = known(docNo);
    k.headerRead = true;
    k.updateType = h.updateType.trimmed();
    k.deviceID = h.deviceID.trimmed();
    const Listed listed{h.docNo, h.updateType, h.status, h.grandTotalAmount, h.docDate};
    const Receipt r = co_await stateOf(listed, Read::Known);
    writeLearned();
    if (r.notRead())
        co_return std::nullopt;
    co_return r;
}

// Cancelled receipts match no branch and add to nothing. Those not read are listed without being
// summed, since their total may itself be what could not be read.
Totals totalsOf(const QList<Receipt> &receipts)
{
    Totals t;
    for (const Receipt &r : receipts) {
        if (r.paid()) {
            t.taken += r.grandTotal;
        } else if (r.inProgress()) {
            t.inProgress += r.grandTotal;
            t.inProgressReceipts.append(r);
        } else if (r.notRead()) {
            t.notReadReceipts.append(r);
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

// The first arg() fills %1, the lowest marker, and leaves %2 and %3 to the second. For three
// unread receipts the text gives 3 but names only the first.
QString notReadText(const QList<Receipt> &notRead)
{
    if (notRead.isEmpty())
        return QString();
    //: %1 how many receipts, %2 the first of them, %3 why it was not read
    return qtTrId("receipt.SomeNotRead").arg(notRead.size()).arg(notRead.first().docNo, notRead.first().why);
}

void forgetThisRun()
{
    memory() = Memory{receiptstore::shopKey(), receiptstore::fileName(), {}, {}, {}, {}};
}

// The queues are emptied along with the store, as rows left in them would be put back by the next
// writeLearned.
void forgetRead()
{
    memory() = Memory{receiptstore::shopKey(), receiptstore::fileName(), {}, {}, {}, {}};
    receiptstore::forgetAll();
}

} // namespace receiptstates
