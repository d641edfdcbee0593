#include "FinishClaim.h"

#include "documents/BooksClaim.h"
#include "documents/Claim.h"
#include "documents/SaveJournal.h"
#include "shell/PreferenceStore.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <optional>

namespace finishclaim {

int takeOverAfterSecs = 5 * 60;

namespace {

const QString kType = QStringLiteral("SIR");
const QString kStood = QStringLiteral("stood");

journal::SaveJournal journalFor(const QString &receiptNo)
{
    return journal::SaveJournal(QStringLiteral("receipt-finish"), receiptNo);
}

// This till's claim number: one per till, so a till started again finds
// the claim it put before it stopped.
QString ownNumber()
{
    QString device = prefs::get(prefs::DeviceID);
    device.remove(QLatin1Char(' '));
    return QStringLiteral("SIRF-") + device;
}

// This till's claim on the receipt: a "SIR" line in its cashier's list
// that claims its lines and stock (never the receipt number alone, which a
// cancel's stock return claims).
claim::Policy policyOf(const QString &receiptNo, const QString &cashier)
{
    return {kType, cashier, ownNumber(), receiptNo.trimmed() + QStringLiteral(" finish")};
}

bool isOurs(const LedgerTempList &l)
{
    return claim::numberOf(l) == ownNumber();
}

// The claims on the receipt in the order the service stored them; no value
// (and `why`) when the working list could not be read.
QCoro::Task<std::optional<QList<LedgerTempList>>> claimsOn(QString receiptNo, QString cashier, QString *why)
{
    const auto lines = co_await claim::lines(cashier, why);
    if (!lines)
        co_return std::nullopt;
    co_return claim::claimsIn(*lines, policyOf(receiptNo, cashier));
}

QCoro::Task<myAPI::WriteResult> put(QString receiptNo, QString cashier)
{
    const claim::Policy p = policyOf(receiptNo, cashier);
    claim::forgetRelease(p);
    co_return co_await claim::put(p, QString(), claim::textOf(p, QDateTime::currentSecsSinceEpoch()));
}

// Another till's claim seen unchanged by this till long enough to be
// removed (its till stopped, or is held up past any finish's length).
bool agedOut(const LedgerTempList &c)
{
    return claim::watch(c) >= qint64(takeOverAfterSecs) * 1000;
}

QCoro::Task<QString> tillOf(const LedgerTempList &c)
{
    const booksclaim::Holder h = co_await booksclaim::named(booksclaim::holderOf(c));
    co_return !h.till.isEmpty() ? h.till : h.device;
}

Claim unread(const QString &why)
{
    Claim c;
    c.state = Claim::State::Unread;
    c.why = why;
    return c;
}

} // namespace

bool stood(const QString &receiptNo)
{
    return journalFor(receiptNo).isDone(kStood);
}

QCoro::Task<Claim> check(QString receiptNo, QString cashier)
{
    QString why;
    const auto list = co_await claimsOn(receiptNo, cashier, &why);
    if (!list)
        co_return unread(why);
    Claim out;
    const bool listed = std::any_of(list->cbegin(), list->cend(), isOurs);
    if (listed && isOurs(list->first())) {
        out.state = Claim::State::Ours;
        co_return out;
    }
    out.state = listed ? Claim::State::Held : Claim::State::TakenOver;
    if (!list->isEmpty() && !isOurs(list->first()))
        out.holder = co_await tillOf(list->first());
    co_return out;
}

QCoro::Task<Claim> take(QString receiptNo, QString cashier)
{
    journal::SaveJournal j = journalFor(receiptNo);
    const claim::Policy policy = policyOf(receiptNo, cashier);
    // A claim whose release failed earlier goes first.
    co_await claim::releaseLeft();
    // From here to the answer no retry of a release of this claim runs.
    journal::Hold turn = co_await claim::turn(policy);
    bool put_ = false;
    bool renewed = false;
    for (int round = 0; round < 6; ++round) {
        QString why;
        const auto list = co_await claimsOn(receiptNo, cashier, &why);
        if (!list)
            co_return unread(why);
        const auto ours = std::find_if(list->cbegin(), list->cend(), isOurs);
        if (ours == list->cend()) {
            if (stood(receiptNo)) {
                // Ours stood and is gone: another till removed it, having
                // waited on it long enough, and finished the receipt.
                Claim out;
                out.state = Claim::State::TakenOver;
                if (!list->isEmpty())
                    out.holder = co_await tillOf(list->first());
                co_return out;
            }
            if (put_)
                co_return unread(QStringLiteral("claim not listed"));
            const myAPI::WriteResult r = co_await put(receiptNo, cashier);
            if (r.refused())
                co_return unread(r.userMessage());
            put_ = true;   // a reply lost may still have stored it: read again
            continue;
        }
        const LedgerTempList &first = list->first();
        if (isOurs(first)) {
            // Ours again: a release of it left from before must not remove it.
            claim::forgetRelease(policy);
            if (!put_ && !renewed) {
                // A line put before (by this till before it stopped) may have
                // been watched for minutes by a till waiting on it: a new
                // stamp in place starts every watch anew, as a new line would.
                const QDateTime was = claim::stampOf(first).at;
                const qint64 secs = std::max(QDateTime::currentSecsSinceEpoch(),
                                             was.isValid() ? was.toSecsSinceEpoch() + 1 : 0);
                const myAPI::WriteResult r = co_await claim::put(policy, first.recordID, claim::textOf(policy, secs));
                if (!r)
                    co_return unread(r.userMessage());
                renewed = true;
                continue;   // read back: still ours and first
            }
            j.open(journal::Rule::Finish);
            j.setState(kStood, journal::StepState::Done);
            co_return Claim{Claim::State::Ours, QString(), QString()};
        }
        if (agedOut(first)) {
            qDebug().noquote() << "finish claim:" << receiptNo << "removes the claim of a stopped till:"
                               << first.description;
            const myAPI::WriteResult removed = co_await claim::remove(cashier, first.recordID);
            if (!removed)
                co_return unread(removed.userMessage());
            continue;
        }
        // Another till's claim came first: ours goes back and nothing is
        // written. A take-back refused is kept and tried again by the
        // engine, or it would stand first once that till is done and hold
        // the receipt's own till for the whole age.
        Claim out;
        out.state = Claim::State::Held;
        out.holder = co_await tillOf(first);
        turn.release();
        const bool back = co_await claim::release(policy);
        if (!back)
            qDebug().noquote() << "finish claim:" << receiptNo << "not taken back yet: tried again later";
        co_return out;
    }
    co_return unread(QStringLiteral("claims kept changing"));
}

QCoro::Task<bool> release(QString receiptNo, QString cashier)
{
    // Not removed now, the engine tries again later; the finish is over
    // either way, so its "stood" mark goes (a later take starts anew).
    const bool released = co_await claim::release(policyOf(receiptNo, cashier));
    journalFor(receiptNo).forget();
    co_return released;
}

NoticeText heldText(const QString &receiptNo, const Claim &c)
{
    //: %1 receipt, %2 the till finishing it
    return NoticeText::tr("bill.FinishHeldByTill",
                          {receiptNo, c.holder.isEmpty() ? NoticeText::tr("bill.TakenOverByAnother") : NoticeText(c.holder)});
}

void forgetSeen()
{
    claim::forgetSeen();
}

} // namespace finishclaim
