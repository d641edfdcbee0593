#include "CloseShiftState.h"

#include "client/BillApi.h"
#include "documents/DocNumbers.h"
#include "documents/BooksClaim.h"
#include "documents/DocumentSteps.h"
#include "documents/JournalRecords.h"
#include "documents/ReceiptStates.h"
#include "client/ReportApi.h"
#include "client/StoredValue.h"
#include "records/BillPaymentModel.h"
#include "records/ReceiptItemModel.h"
#include "client/FewAtATime.h"
#include "shell/TextFormat.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <cmath>
#include <map>
#include <optional>

namespace {

Money shiftAmountOf(const QString &text)
{
    return Money::parseOrZero(text);
}

using journal::ReadBack;
using journal::SaveJournal;
using myAPI::WriteResult;

QString userName()
{
    return prefs::get(prefs::UserName);
}

using journal::ShiftCloseRecord;
using journal::ShiftGroup;

QList<ShiftGroup> recordedGroups(const SaveJournal &j)
{
    return j.record<ShiftCloseRecord>().groups;
}

QCoro::Task<WriteResult> recordShift(SaveJournal j)
{
    const QString no = docsteps::docNo(j);
    const QString total = j.record<ShiftCloseRecord>().total;
    co_return co_await myAPI::addSaleShift(no, total);
}

QCoro::Task<WriteResult> stampReceipt(SaveJournal j, QString docNo)
{
    const QString no = docsteps::docNo(j);
    co_return co_await myAPI::updateBillHeaderShift(no, docNo);
}

// A stamped receipt is no longer among the user's receipts to close.
QCoro::Task<ReadBack> receiptStamped(SaveJournal j, QString docNo)
{
    const ShiftCloseRecord shift = j.record<ShiftCloseRecord>();
    myAPI::Fields f{{QStringLiteral("sDateFrom"), shift.from},
                    {QStringLiteral("sDateTo"), shift.to},
                    {QStringLiteral("sUserID"), userName()}};
    const QString script = QStringLiteral("GetCloseShifts.php");
    const QString key = QStringLiteral("DocNo");
    const ReadBack listed = co_await docsteps::listHas(script, f, key, docNo, stored::Kind::Text);
    if (listed == ReadBack::Unknown)
        co_return ReadBack::Unknown;
    co_return listed == ReadBack::Stored ? ReadBack::NotStored : ReadBack::Stored;
}

QCoro::Task<WriteResult> stampPayments(SaveJournal j, QString docNo)
{
    const QString no = docsteps::docNo(j);
    co_return co_await myAPI::updateBillPaymentShift(no, docNo);
}

// The working lines that are this group's booking.
QCoro::Task<std::optional<int>> bookedCount(ShiftGroup group)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), userName()}};
    const QString script = QStringLiteral("GetLedgerTemp.php");
    const myAPI::ListResult<LedgerTempList> lines = co_await myAPI::readListChecked<LedgerTempList>(script, f);
    if (!lines)
        co_return std::nullopt;
    // As the service keeps them: the amount by value ("1200" may come back
    // "1200.00"), the codes and the description as trimmed text; an empty pay
    // type may be kept as cash.
    const QString payType = group.payType;
    const auto samePayType = [&payType](const QString &kept) {
        return stored::same(kept, payType, stored::Kind::Text) || (payType.trimmed().isEmpty() && kept.trimmed() == u"CS");
    };
    int n = 0;
    for (const LedgerTempList &l : *lines)
        if (stored::same(l.updateType, QStringLiteral("2"), stored::Kind::Text) && samePayType(l.payType)
            && stored::same(l.description, group.description, stored::Kind::Text)
            && stored::same(l.amount, group.sale, stored::Kind::Number))
            ++n;
    co_return n;
}

QCoro::Task<WriteResult> bookGroup(SaveJournal j, int index)
{
    co_await docsteps::pauseAt(QStringLiteral("booking"));
    const ShiftGroup g = recordedGroups(j).at(index);
    // How many such lines there are before this one, for the read-back.
    const std::optional<int> before = co_await bookedCount(g);
    if (!before)
        co_return WriteResult::unreached(QStringLiteral("working lines not read"), false);
    j.put(journal::ShiftGroupBookingRecord{*before}, QString::number(index));
    const QString none;
    const QString type = QStringLiteral("2");
    const QString payType = g.payType;
    const QString description = g.description;
    const QString sale = g.sale;
    co_return co_await myAPI::saveLedgerItemTemp(none, type, payType, description, sale);
}

QCoro::Task<ReadBack> groupBooked(SaveJournal j, int index)
{
    const ShiftGroup g = recordedGroups(j).at(index);
    const std::optional<int> now = co_await bookedCount(g);
    if (!now)
        co_return ReadBack::Unknown;
    const int before = j.record<journal::ShiftGroupBookingRecord>(QString::number(index)).bookedBefore;
    co_return *now > before ? ReadBack::Stored : ReadBack::NotStored;
}

// A shift's sale by day and pay type, as it is booked.
struct SaleGroup {
    QString description;
    Money sale;
};
using SaleGroups = std::map<std::pair<QString, QString>, SaleGroup>;

void addPayments(SaleGroups &groups, const receiptstates::Receipt &r)
{
    for (const BillPaymentModel &p : r.payments) {
        SaleGroup &g = groups[{r.docDate.left(10), p.payType.trimmed()}];
        g.sale += Money::parseOrZero(p.payAmount);
        g.description = std::max(g.description, p.description.trimmed());
    }
}

// A day's first and last moment, as the service takes a range.
QString dayStart(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QString dayEnd(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
}

// What the closes taken over stamped with their numbers and never booked
// or recorded.
struct LeftUnbooked {
    QList<receiptstates::Receipt> receipts;
    SaleGroups groups;   // what no working line books of their groups
    // Each close's stamped sale and receipts, by its number.
    std::map<QString, Money> stampedBy;
    std::map<QString, int> receiptsBy;
    // The sale left to a record marked sent, which may stand.
    Money standing;
};

// Whose shift number a receipt's header carries: 1 + its place in `chain`
// for a close taken over, 0 another, -1 not read.
QCoro::Task<> readStampOf(std::shared_ptr<QList<int>> stamped, QStringList docNos, QStringList chain, int i)
{
    const auto header = co_await receiptstates::headerOf(docNos.at(i));
    if (header)
        (*stamped)[i] = *header ? int(chain.indexOf((**header).shiftsNo.trimmed())) + 1 : 0;
}

// A booking line of `g`, as any till's language writes it (the sale's word
// first, then the group's description).
bool booksGroup(const LedgerTempList &l, const std::pair<QString, QString> &key, const SaleGroup &g)
{
    const QString payType = key.second;
    const bool samePayType = stored::same(l.payType, payType, stored::Kind::Text)
                             || (payType.isEmpty() && l.payType.trimmed() == u"CS");
    return stored::same(l.updateType, QStringLiteral("2"), stored::Kind::Text) && samePayType
           && l.description.trimmed().endsWith(g.description) && stored::same(l.amount, g.sale.postText(), stored::Kind::Number);
}

// The receipts of the user's range stamped by any close of the chain taken
// over (read back by their headers), and of their groups what no booking
// line of the chain books. All booked and a record marked sent: that
// record may stand, so the receipts stay its own and nothing is left.
// All booked and no record sent: the receipts are left, to be recorded.
QCoro::Task<std::optional<LeftUnbooked>> leftUnbooked(booksclaim::TookOver took, bool recording, QString from,
                                                      QString to, QStringList open)
{
    myAPI::Fields f{{QStringLiteral("sDateFrom"), from}, {QStringLiteral("sDateTo"), to}, {QStringLiteral("sSort"), QString()}};
    const myAPI::ListResult<ReceiptItemModel> rows =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!rows)
        co_return std::nullopt;
    QList<ReceiptItemModel> candidates;
    for (const ReceiptItemModel &r : *rows)
        if (r.userID.trimmed() == userName() && r.status.trimmed() == u"A" && !open.contains(r.docNo.trimmed()))
            candidates.append(r);
    QStringList docNos;
    for (const ReceiptItemModel &r : candidates)
        docNos.append(r.docNo.trimmed());
    auto stamped = std::make_shared<QList<int>>(docNos.size(), -1);
    const QStringList chain = took.chain;
    std::function<QCoro::Task<>(int)> one = [stamped, docNos, chain](int i) {
        return readStampOf(stamped, docNos, chain, i);
    };
    co_await myAPI::fewAtATime(int(docNos.size()), one, receiptstates::kReadsAtOnce);
    QList<receiptstates::Listed> theirs;
    QHash<QString, QString> stampOf;
    for (int i = 0; i < candidates.size(); ++i) {
        if (stamped->at(i) < 0)
            co_return std::nullopt;
        if (stamped->at(i) > 0) {
            theirs.append({docNos.at(i), candidates.at(i).updateType, candidates.at(i).status,
                           candidates.at(i).grandTotalAmount, candidates.at(i).docDate});
            stampOf.insert(docNos.at(i), chain.at(stamped->at(i) - 1));
        }
    }
    LeftUnbooked out;
    if (theirs.isEmpty())
        co_return out;
    const QList<receiptstates::Receipt> states = co_await receiptstates::statesOf(theirs, receiptstates::Read::FreshPayments);
    SaleGroups groups;
    for (const receiptstates::Receipt &r : states) {
        if (r.notRead())
            co_return std::nullopt;
        if (!r.paid())
            continue;   // it stamps paid receipts only; one cancelled since brought nothing in
        out.receipts.append(r);
        out.stampedBy[stampOf.value(r.docNo.trimmed())] += r.grandTotal;
        ++out.receiptsBy[stampOf.value(r.docNo.trimmed())];
        addPayments(groups, r);
    }
    myAPI::Fields g{{QStringLiteral("sUserName"), userName()}};
    const myAPI::ListResult<LedgerTempList> lines =
        co_await myAPI::readListChecked<LedgerTempList>(QStringLiteral("GetLedgerTemp.php"), g);
    if (!lines)
        co_return std::nullopt;
    // Only the closes of the chain wrote bookings since the first line of
    // theirs, each over its own groups.
    QList<LedgerTempList> after;
    for (const LedgerTempList &l : *lines)
        if (l.recordID.toLongLong() > took.since.toLongLong())
            after.append(l);
    for (const auto &[key, group] : groups) {
        const auto line = std::find_if(after.cbegin(), after.cend(),
                                       [&key, &group](const LedgerTempList &l) { return booksGroup(l, key, group); });
        if (line == after.cend())
            out.groups.insert({key, group});
        else
            after.erase(line);
    }
    // A taker booked what it adopted together with its own sale of the same
    // pay type: the lines left of a pay type book that much of its groups.
    for (auto &[key, group] : out.groups)
        for (auto l = after.begin(); l != after.end() && !group.sale.isZero();) {
            SaleGroup part = group;
            part.sale = Money::parseOrZero(l->amount);
            if (part.sale.isZero() || part.sale > group.sale || !booksGroup(*l, key, part)) {
                ++l;
                continue;
            }
            group.sale -= part.sale;
            l = after.erase(l);
        }
    for (auto g = out.groups.begin(); g != out.groups.end();)
        g = g->second.sale.isZero() ? out.groups.erase(g) : std::next(g);
    if (out.groups.empty() && recording) {
        for (const receiptstates::Receipt &r : out.receipts)
            out.standing += r.grandTotal;
        out.receipts.clear();
    }
    co_return out;
}

// "close=amount=receipts" for each close this one took over; an earlier
// version's record names only the close taken, with all it adopted.
QStringList adoptedShares(const SaveJournal &j)
{
    const ShiftCloseRecord shift = j.record<ShiftCloseRecord>();
    if (!shift.adoptedOf.isEmpty())
        return shift.adoptedOf;
    const QString sale = shift.adoptedSale.isEmpty() ? QStringLiteral("0.00") : shift.adoptedSale;
    return {QStringList{booksclaim::tookOver(j).docNo, sale, QString::number(shift.adopted.size())}.join(
        QLatin1Char('='))};
}

QList<journal::Step> closeSteps(const SaveJournal &j)
{
    QList<journal::Step> out;
    out.append(docsteps::number(j));
    const ShiftCloseRecord shift = j.record<ShiftCloseRecord>();
    // Each write that books goes only while this close's claim still holds
    // the books (booksclaim::guarded): a receipt's payment stamp belongs to
    // its receipt stamp, just before it.
    // What of the close taken over this one books, in its note for that
    // close's till; then this close's dates, before its first stamp, for
    // a close that may take this one over.
    if (!booksclaim::tookOver(j).docNo.isEmpty())
        out.append(booksclaim::adoptedStep(j, adoptedShares(j)));
    out.append(booksclaim::scopeStep(j));
    for (const QString &docNo : shift.receipts) {
        // A receipt the close taken over stamped is off the open list
        // already: its stamp is sent again rather than read back.
        if (shift.adopted.contains(docNo))
            out.append(booksclaim::guarded(j, docsteps::step(QStringLiteral("stamp-") + docNo,
                                                             [j, docNo] { return stampReceipt(j, docNo); }, {}, true)));
        else
            out.append(booksclaim::guarded(
                j, docsteps::step(QStringLiteral("stamp-") + docNo, [j, docNo] { return stampReceipt(j, docNo); },
                                  [j, docNo] { return receiptStamped(j, docNo); })));
        // The receipt's stamp before it took the receipt off every other
        // close's list: a repeat writes this shift's number again, nothing more.
        out.append(docsteps::step(QStringLiteral("pay-") + docNo, [j, docNo] { return stampPayments(j, docNo); }, {}, true));
    }
    const int groups = int(recordedGroups(j).size());
    for (int i = 0; i < groups; ++i)
        out.append(booksclaim::guarded(j, docsteps::step(QStringLiteral("book-%1").arg(i + 1),
                                                         [j, i] { return bookGroup(j, i); },
                                                         [j, i] { return groupBooked(j, i); })));
    // The shift record last: no script reads it, so a close that takes this
    // one over cannot see it, but it sees the stamps (its receipts are off
    // the list). Once the record may be stored, every receipt it counts is
    // stamped and booked, and a take-over finds none of them to close
    // again. No read-back: without a reply it is taken as stored (a shift
    // recorded twice would count its sales twice).
    // Marked first on its dates line: a close taking this one over reads
    // there whether the record was ever sent.
    out.append(booksclaim::recordingStep(j));
    out.append(booksclaim::guarded(j, docsteps::step(QStringLiteral("header"), [j] { return recordShift(j); })));
    return out;
}

bool stepStored(const SaveJournal &j, const QString &step)
{
    return j.state(step) == journal::StepState::Done || j.state(step) == journal::StepState::MaybeDone;
}

// What of a shift close is (or may be) stored: its receipts stamped, its
// payment groups booked, its record; "" when nothing is.
QString shiftWritten(const SaveJournal &j)
{
    const ShiftCloseRecord shift = j.record<ShiftCloseRecord>();
    const int stamped = int(std::count_if(shift.receipts.cbegin(), shift.receipts.cend(), [&j](const QString &r) {
        return stepStored(j, QStringLiteral("stamp-") + r);
    }));
    int booked = 0;
    for (int i = 0; i < shift.groups.size(); ++i)
        booked += stepStored(j, QStringLiteral("book-%1").arg(i + 1)) ? 1 : 0;
    if (stamped == 0 && booked == 0 && !stepStored(j, QStringLiteral("header")))
        return QString();
    if (!stepStored(j, QStringLiteral("header"))) {
        // The money stamped here that no booking of this close carries:
        // the stamped receipts' sale before the first booking, after it the
        // groups not booked (every receipt is stamped by then).
        Money unbooked;
        if (booked == 0) {
            for (int i = 0; i < shift.receipts.size() && i < shift.amounts.size(); ++i)
                if (stepStored(j, QStringLiteral("stamp-") + shift.receipts.at(i)))
                    unbooked += Money::parseOrZero(shift.amounts.at(i));
        } else {
            for (int i = 0; i < shift.groups.size(); ++i)
                if (!stepStored(j, QStringLiteral("book-%1").arg(i + 1)))
                    unbooked += Money::parseOrZero(shift.groups.at(i).sale);
        }
        // The close that took this one over wrote what it booked of these
        // stamps: a stamp of ours that landed after its read is its own
        // receipt, booked there, and no money left out.
        const QString adopted = booksclaim::takenAdopted(j);
        if (!adopted.isEmpty())
            unbooked = Money::parseOrZero(adopted);
        //: %1 and %2 receipts stamped of all, %3 and %4 payment groups booked of all
        QString text = qtTrId("checkout.ShiftWrittenNoRecord")
                           .arg(stamped)
                           .arg(shift.receipts.size())
                           .arg(booked)
                           .arg(shift.groups.size());
        if (!unbooked.isZero())
            //: %1 the amount
            text += QStringLiteral(", ") + qtTrId("checkout.ShiftStampedNotBooked").arg(unbooked.postText());
        return text;
    }
    //: %1 the sale, %2 and %3 receipts stamped of all, %4 and %5 payment groups booked of all
    return qtTrId("checkout.ShiftWritten")
        .arg(shift.total)
        .arg(stamped)
        .arg(shift.receipts.size())
        .arg(booked)
        .arg(shift.groups.size());
}

// What a close booked of the closes it took over, each named with its
// amount and receipts (an earlier version's record: the close taken, all).
QString bookedTakenOverText(const SaveJournal &j)
{
    QStringList told;
    for (const QString &share : adoptedShares(j)) {
        const QStringList words = share.split(QLatin1Char('='));
        if (Money::parseOrZero(words.value(1)).isZero())
            continue;
        //: %1 the amount, %2 the close taken over, %3 its receipts
        told.append(qtTrId("checkout.ShiftBookedTakenOver").arg(words.value(1), words.value(0), words.value(2)));
    }
    return told.join(QLatin1Char(' '));
}

// Why nothing can be closed: receipts waiting for their payments, and
// those whose state could not be read named.
QString waitingText(int waiting, const QList<receiptstates::Receipt> &notRead)
{
    QString why = waiting > 0 ? qtTrId("checkout.ReceiptsAwaitPayment").arg(waiting) : qtTrId("msg.NoData");
    if (!notRead.isEmpty())
        why += QLatin1Char(' ') + receiptstates::notReadText(notRead);
    return why;
}

} // namespace

SaveJournal CloseShiftState::journal() const
{
    return SaveJournal(QStringLiteral("shift-close"), userName());
}

QString CloseShiftState::unfinishedShift() const
{
    const SaveJournal j = journal();
    return booksclaim::claimed(j) ? docsteps::docNo(j) : QString();
}

CloseShiftState::CloseShiftState(QObject *parent)
    : QObject(parent), dateFrom(QDate::currentDate()), dateTo(QDate::currentDate())
{
}

QCoro::Task<> CloseShiftState::doInitial()
{
    QPointer<CloseShiftState> self(this);
    if (!unfinishedShift().isEmpty()) {
        // A close left part-way (a failure, the screen or the app closed)
        // is finished first, and says so.
        co_await doCloseShiftProcess();
        if (!self)
            co_return;
    }
    co_await loadPrepareCloseShift();
}

QString CloseShiftState::rangeFrom() const
{
    return dayStart(dateFrom);
}

QString CloseShiftState::rangeTo() const
{
    return dayEnd(dateTo);
}

QCoro::Task<bool> CloseShiftState::loadPrepareCloseShift()
{
    QPointer<CloseShiftState> self(this);
    // Loads overlap (a date picked while one reads): the last one started shows.
    const int serial = ++m_loadSerial;
    const QString from = rangeFrom();
    const QString to = rangeTo();
    const QString user = prefs::get(prefs::UserName);
    emit loading(true);
    myAPI::Fields f{{QStringLiteral("sDateFrom"), from},
                    {QStringLiteral("sDateTo"), to},
                    {QStringLiteral("sUserID"), user}};
    const myAPI::ListResult<PrepareCloseShiftModel> receipts =
        co_await myAPI::readListChecked<PrepareCloseShiftModel>(QStringLiteral("GetCloseShifts.php"), f);
    if (!self)
        co_return false;
    myAPI::Fields g{{QStringLiteral("sPeriod"), QStringLiteral("Daily")},
                    {QStringLiteral("sDateFrom"), from},
                    {QStringLiteral("sDateTo"), to},
                    {QStringLiteral("sCashier"), user}};
    myAPI::ListResult<ViewListPaymentGroupModel> groups;
    if (receipts && serial == m_loadSerial)
        groups = co_await myAPI::readListChecked<ViewListPaymentGroupModel>(QStringLiteral("GetSalePaymentN2.php"), g);
    if (!self)
        co_return false;
    emit loading(false);   // each load ends its own: a later one still shows
    if (serial != m_loadSerial)
        co_return false;  // a later load shows instead
    if (!receipts || !groups) {
        failRange(!receipts ? receipts.failure : groups.failure);
        co_return false;
    }
    // Which receipts are paid: one in progress is shown as such and not
    // counted in the total; one not read shows "?", not counted, with a note.
    QList<receiptstates::Listed> listed;
    for (const PrepareCloseShiftModel &r : *receipts)
        listed.append({r.docNo, QString(), r.status, r.sale, r.docDate});
    emit loading(true);
    const QList<receiptstates::Receipt> states = co_await receiptstates::statesOf(listed);
    if (!self)
        co_return false;
    emit loading(false);
    if (serial != m_loadSerial)
        co_return false;
    receiptStates = states;
    PrepareShiftCloseData = *receipts;
    paymentGroupList = *groups;
    buildSummary();
    m_shownRange = from + to;
    m_reads.note(QStringLiteral("receipts"), QString());
    m_reads.note(QStringLiteral("receiptStates"), receiptstates::notReadText(receiptstates::totalsOf(states).notReadReceipts));
    emit receiptsChanged();
    co_return true;
}

void CloseShiftState::failRange(const QString &failure)
{
    const QString wanted = rangeFrom() + rangeTo();
    if (m_shownRange != wanted) {
        PrepareShiftCloseData.clear();
        paymentGroupList.clear();
        receiptStates.clear();
        totalAmount = Money();
        m_shownRange = wanted;
        m_reads.note(QStringLiteral("receiptStates"), QString());
        emit receiptsChanged();
    }
    m_reads.note(QStringLiteral("receipts"), failure);
    emit message(failure);
}

QCoro::Task<> CloseShiftState::readWhatFailed()
{
    co_await loadPrepareCloseShift();
}

QCoro::Task<bool> CloseShiftState::selectDateFrom(QDate date)
{
    if (!date.isValid() || date == dateFrom)
        co_return false;
    dateFrom = date;
    co_return co_await loadPrepareCloseShift();
}

QCoro::Task<bool> CloseShiftState::selectDateTo(QDate date)
{
    if (!date.isValid() || date == dateTo)
        co_return false;
    dateTo = date;
    co_return co_await loadPrepareCloseShift();
}

QString CloseShiftState::buildSummary()
{
    if (PrepareShiftCloseData.isEmpty())
        return QStringLiteral("0");
    totalAmount = Money();
    for (int i = 0; i < PrepareShiftCloseData.size(); ++i)
        if (PrepareShiftCloseData.at(i).status == u"A" && paid(i))
            totalAmount += shiftAmountOf(PrepareShiftCloseData.at(i).sale);
    return totalAmount.displayText();
}

const receiptstates::Receipt *CloseShiftState::stateOf(int row) const
{
    if (row < 0 || row >= receiptStates.size() || receiptStates.at(row).docNo != PrepareShiftCloseData.value(row).docNo)
        return nullptr;
    return &receiptStates.at(row);
}

bool CloseShiftState::inProgress(int row) const
{
    const receiptstates::Receipt *r = stateOf(row);
    return r && r->inProgress();
}

bool CloseShiftState::notRead(int row) const
{
    const receiptstates::Receipt *r = stateOf(row);
    return r && r->notRead();
}

bool CloseShiftState::paid(int row) const
{
    const receiptstates::Receipt *r = stateOf(row);
    return r && r->paid();
}

QString CloseShiftState::paymentText(int row) const
{
    if (inProgress(row))
        return receiptstates::inProgressText(receiptStates.at(row));
    if (notRead(row))
        return receiptstates::unknownMark();
    return PrepareShiftCloseData.at(row).paymentTypeDesc;
}

QString CloseShiftState::totalText() const
{
    return myAPI::defaultDecimalText(totalAmount);
}

QString CloseShiftState::nothingPaid() const
{
    int waiting = 0;
    QList<receiptstates::Receipt> notReadOnes;
    for (int i = 0; i < PrepareShiftCloseData.size(); ++i) {
        if (PrepareShiftCloseData.at(i).status != u"A")
            continue;
        if (paid(i))
            return QString();
        ++waiting;
        if (const receiptstates::Receipt *r = stateOf(i); r && r->notRead())
            notReadOnes.append(*r);
    }
    return waitingText(waiting, notReadOnes);
}

int CloseShiftState::activeReceipts() const
{
    return int(std::count_if(PrepareShiftCloseData.cbegin(), PrepareShiftCloseData.cend(),
                             [](const PrepareCloseShiftModel &r) { return r.status == u"A"; }));
}

class CloseShiftState::ShiftDocument final : public booksclaim::Document {
public:
    explicit ShiftDocument(QPointer<CloseShiftState> self) : self_(std::move(self)) {}
    QString docType() const override { return QStringLiteral("CST"); }
    bool recorded(const SaveJournal &j) const override { return j.recorded<ShiftCloseRecord>(); }
    bool nothingShown() const override { return self_->activeReceipts() == 0; }
    QCoro::Task<bool> reload() override
    {
        const QPointer<CloseShiftState> self = self_;
        co_return self && co_await self->loadPrepareCloseShift();
    }
    QCoro::Task<booksclaim::Recorded> record(SaveJournal j) override { return self_->recordShift(j); }
    QList<journal::Step> steps(const SaveJournal &j) const override { return closeSteps(j); }
    QString written(const SaveJournal &j) const override { return shiftWritten(j); }
    bool recordsTakenOver() const override { return true; }
    QString refusal() const override { return self_ ? self_->nothingPaid() : QString(); }

    void done(const SaveJournal &j, bool resumed) override
    {
        const QString shiftNo = docsteps::docNo(j);
        const ShiftCloseRecord shift = j.record<ShiftCloseRecord>();
        const QString total = shift.total;
        // The shift record has no read script: one whose reply never came is
        // never sent again (a second row would count the shift twice), and
        // the user is told what to have checked, never "finished".
        if (j.maybeDone().contains(QStringLiteral("header")))
            emit self_->message(qtTrId("checkout.ShiftRecordUnconfirmed").arg(shiftNo, total));
        else {
            QString text;
            if (resumed)
                text = journal::toldFinished(shiftNo);
            else if (const int waiting = shift.waiting; waiting > 0)
                text = qtTrId("checkout.ShiftClosedSomeWait").arg(shiftNo, total).arg(waiting);
            else
                text = qtTrId("checkout.ShiftClosed").arg(shiftNo, total);
            if (!shift.adopted.isEmpty() && Money::parseOrZero(shift.adoptedSale).isZero())
                //: %1 the close taken over, %2 its receipts
                text += QLatin1Char(' ') + qtTrId("checkout.ShiftRecordedTakenOver")
                                               .arg(booksclaim::tookOver(j).docNo)
                                               .arg(shift.adopted.size());
            else if (!shift.adopted.isEmpty())
                text += QLatin1Char(' ') + bookedTakenOverText(j);
            emit self_->told(text);
        }
    }

private:
    QPointer<CloseShiftState> self_;
};

QCoro::Task<CloseShiftState::CloseResult> CloseShiftState::doCloseShiftProcess(QString takeOver)
{
    QPointer<CloseShiftState> self(this);
    ShiftDocument shift(self);
    co_return co_await booksclaim::closeOnScreen(self, shift, takeOver);
}

QCoro::Task<booksclaim::Recorded> CloseShiftState::recordShift(SaveJournal j)
{
    QPointer<CloseShiftState> self(this);
    const QList<PrepareCloseShiftModel> listed = PrepareShiftCloseData;
    // The receipts closed, and the payments booked: exactly those stamped.
    QStringList receipts;
    QStringList amounts;
    int waiting = 0;
    QList<receiptstates::Receipt> notRead;  // among the waiting: named in a refusal
    Money total;
    SaleGroups groups;
    // Each standing receipt read as every screen reads it, its payments
    // afresh (they are booked), a few at a time.
    QList<receiptstates::Listed> standing;
    for (const PrepareCloseShiftModel &r : listed)
        if (r.status == u"A")
            standing.append({r.docNo, QString(), r.status, r.sale, r.docDate});
    const QList<receiptstates::Receipt> states = co_await receiptstates::statesOf(standing, receiptstates::Read::FreshPayments);
    if (!self)
        co_return booksclaim::Recorded::Failed;
    for (const receiptstates::Receipt &now : states) {
        // Cancelled meanwhile (a take-over, a manager): it brought nothing in.
        if (now.state == receiptstates::State::Cancelled)
            continue;
        // In progress (a table bill finished later, a split bill with a part
        // refused or its till stopped between the parts), or not read: it
        // waits for a later close. Stamped now, its later parts would land
        // unstamped and never be booked, and a take-over would cancel a
        // receipt counted here.
        if (!now.paid()) {
            ++waiting;
            if (now.notRead())
                notRead.append(now);
            continue;
        }
        receipts.append(now.docNo);
        amounts.append(now.grandTotal.postText());
        total += now.grandTotal;
        addPayments(groups, now);
    }
    // The close this one took over may have stamped receipts and stopped
    // before booking them: they are booked here, in this shift, stamped
    // again with its number.
    ShiftCloseRecord r;
    const booksclaim::TookOver took = booksclaim::tookOver(j);
    Money tookStanding;
    // The days this close may stamp: its own, and those of the close it
    // took over (which may have begun on another day).
    QDate from = dateFrom;
    QDate to = dateTo;
    if (!took.docNo.isEmpty()) {
        // Their dates, as they kept them; without them (an earlier version's
        // close) this close's own.
        const booksclaim::Scope tookScope = booksclaim::tookScope(j);
        const bool known = !tookScope.isNull();
        const QDate tookFrom = tookScope.from;
        const QDate tookTo = tookScope.to;
        QStringList open;
        for (const PrepareCloseShiftModel &l : listed)
            open.append(l.docNo.trimmed());
        const QString readFrom = known ? dayStart(tookFrom) : rangeFrom();
        const QString readTo = known ? dayEnd(tookTo) : rangeTo();
        const std::optional<LeftUnbooked> left =
            co_await leftUnbooked(took, booksclaim::tookRecording(j), readFrom, readTo, open);
        if (known) {
            from = std::min(from, tookFrom);
            to = std::max(to, tookTo);
        }
        if (!self)
            co_return booksclaim::Recorded::Failed;
        if (!left) {
            emit message(qtTrId("checkout.TakenOverNotRead").arg(took.docNo));
            co_return booksclaim::Recorded::Failed;
        }
        tookStanding = left->standing;
        Money adoptedSale;
        for (const receiptstates::Receipt &t : left->receipts) {
            r.adopted.append(t.docNo);
            receipts.prepend(t.docNo);
            amounts.prepend(t.grandTotal.postText());
            total += t.grandTotal;
        }
        for (const auto &[key, g] : left->groups) {
            SaleGroup &mine = groups[key];
            mine.sale += g.sale;
            mine.description = std::max(mine.description, g.description);
            adoptedSale += g.sale;
        }
        r.adoptedSale = adoptedSale.postText();
        // What of it each close of the chain had stamped, from the one taken
        // on down the chain, for its till to be told.
        Money share = adoptedSale;
        for (const QString &close : took.chain) {
            const auto stamped = left->stampedBy.find(close);
            const Money mine = stamped == left->stampedBy.end() ? Money() : std::min(stamped->second, share);
            share -= mine;
            r.adoptedOf.append(QStringList{close, mine.postText(), QString::number(left->receiptsBy.count(close) ? left->receiptsBy.at(close) : 0)}.join(QLatin1Char('=')));
        }
    }
    if (receipts.isEmpty()) {
        // The close taken over sent its record before it stopped: no
        // script reads it, so it is named as the record to have checked.
        if (!tookStanding.isZero() && waiting == 0 && notRead.isEmpty())
            emit message(qtTrId("checkout.ShiftRecordUnconfirmed").arg(took.docNo, tookStanding.postText()));
        else if (!took.docNo.isEmpty() && waiting == 0 && notRead.isEmpty())
            emit told(journal::toldSettledElsewhere());
        else
            emit message(waitingText(waiting, notRead));
        co_return booksclaim::Recorded::Nothing;
    }
    for (const auto &[key, g] : groups)
        r.groups.append({key.second, qtTrId("app.Sale") + QLatin1Char(' ') + g.description, g.sale.postText()});
    r.total = total.postText();
    r.amounts = amounts;
    r.waiting = waiting;
    r.from = dayStart(from);
    r.to = dayEnd(to);
    booksclaim::setScope(j, {from, to});
    // Last: a record with its receipts is complete.
    r.receipts = receipts;
    j.put(r);
    co_return booksclaim::Recorded::Ok;
}
