#include "FinishClaim.h"

#include "client/ApiCore.h"
#include "client/ReportApi.h"
#include "documents/BooksClaim.h"
#include "documents/SaveJournal.h"
#include "shell/PreferenceStore.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QHash>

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

// What a claim line claims: the receipt's lines and stock (never the
// receipt number alone, which a cancel's stock return claims).
QString subjectOf(const QString &receiptNo)
{
    return receiptNo.trimmed() + QStringLiteral(" finish");
}

QString claimText(const QString &receiptNo)
{
    QString device = prefs::get(prefs::DeviceID);
    device.remove(QLatin1Char(' '));
    return QStringLiteral("%1 %2 @%3@%4")
        .arg(ownNumber(), subjectOf(receiptNo))
        .arg(QDateTime::currentSecsSinceEpoch())
        .arg(device);
}

QStringList wordsOf(const LedgerTempList &l)
{
    return l.description.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool claims(const LedgerTempList &l, const QString &receiptNo)
{
    const QStringList w = wordsOf(l);
    return booksclaim::isClaim(l) && l.updateType == kType && w.size() >= 3 && w.at(1) == receiptNo.trimmed()
           && w.at(2) == u"finish";
}

bool isOurs(const LedgerTempList &l)
{
    return wordsOf(l).value(0) == ownNumber();
}

// The claims on the receipt in the order the service stored them; no value
// (and `why`) when the working list could not be read.
QCoro::Task<std::optional<QList<LedgerTempList>>> claimsOn(QString receiptNo, QString cashier, QString *why)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), cashier}};
    const QString script = QStringLiteral("GetLedgerTemp.php");
    const myAPI::ListResult<LedgerTempList> lines = co_await myAPI::readListChecked<LedgerTempList>(script, f);
    if (!lines) {
        *why = lines.failure;
        co_return std::nullopt;
    }
    QList<LedgerTempList> out;
    for (const LedgerTempList &l : *lines)
        if (claims(l, receiptNo))
            out.append(l);
    std::stable_sort(out.begin(), out.end(), [](const LedgerTempList &a, const LedgerTempList &b) {
        return a.recordID.toLongLong() < b.recordID.toLongLong();
    });
    co_return out;
}

QCoro::Task<myAPI::WriteResult> put(QString receiptNo, QString cashier)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), cashier},
                    {QStringLiteral("sRecordID"), QString()},
                    {QStringLiteral("sDescription"), claimText(receiptNo)},
                    {QStringLiteral("sAmount"), QStringLiteral("0")},
                    {QStringLiteral("sPayType"), QString()},
                    {QStringLiteral("sUpdateType"), kType}};
    const QString script = QStringLiteral("SaveLedgerItemTemp.php");
    co_return co_await myAPI::postWrite(script, f);
}

QCoro::Task<myAPI::WriteResult> removeLine(QString cashier, QString recordId)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), cashier}, {QStringLiteral("sRecordID"), recordId}};
    const QString script = QStringLiteral("DeleteLedgerItemTemp.php");
    co_return co_await myAPI::postWrite(script, f);
}

// When this till first saw each claim as it reads now, by record id.
struct Seen {
    QString description;
    QElapsedTimer since;
};
QHash<QString, Seen> &seen()
{
    static QHash<QString, Seen> s;
    return s;
}

// Another till's claim seen unchanged by this till long enough to be
// removed (its till stopped, or is held up past any finish's length).
bool agedOut(const LedgerTempList &c)
{
    Seen &s = seen()[c.recordID];
    if (!s.since.isValid() || s.description != c.description) {
        s.description = c.description;
        s.since.start();
    }
    return s.since.elapsed() >= qint64(takeOverAfterSecs) * 1000;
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
    bool put_ = false;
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
            j.open(journal::Rule::Finish);
            j.setState(kStood, journal::StepState::Done);
            co_return Claim{Claim::State::Ours, QString(), QString()};
        }
        if (agedOut(first)) {
            qDebug().noquote() << "finish claim:" << receiptNo << "removes the claim of a stopped till:"
                               << first.description;
            const myAPI::WriteResult removed = co_await removeLine(cashier, first.recordID);
            if (!removed)
                co_return unread(removed.userMessage());
            continue;
        }
        // Another till's claim came first: ours goes back and nothing is written.
        Claim out;
        out.state = Claim::State::Held;
        out.holder = co_await tillOf(first);
        for (const LedgerTempList &l : *list)
            if (isOurs(l)) {
                const myAPI::WriteResult back = co_await removeLine(cashier, l.recordID);
                if (!back)
                    qDebug().noquote() << "finish claim:" << receiptNo << "not taken back:" << back.userMessage();
            }
        co_return out;
    }
    co_return unread(QStringLiteral("claims kept changing"));
}

QCoro::Task<bool> release(QString receiptNo, QString cashier)
{
    QString why;
    const auto list = co_await claimsOn(receiptNo, cashier, &why);
    if (!list) {
        qDebug().noquote() << "finish claim:" << receiptNo << "not released:" << why;
        co_return false;
    }
    for (const LedgerTempList &l : *list)
        if (isOurs(l)) {
            const myAPI::WriteResult r = co_await removeLine(cashier, l.recordID);
            if (!r) {
                qDebug().noquote() << "finish claim:" << receiptNo << "not released:" << r.userMessage();
                co_return false;
            }
        }
    journalFor(receiptNo).forget();
    co_return true;
}

QString heldText(const QString &receiptNo, const Claim &c)
{
    //: %1 receipt, %2 the till finishing it
    return qtTrId("bill.FinishHeldByTill")
        .arg(receiptNo, c.holder.isEmpty() ? qtTrId("bill.TakenOverByAnother") : c.holder);
}

void forgetSeen()
{
    seen().clear();
}

} // namespace finishclaim
