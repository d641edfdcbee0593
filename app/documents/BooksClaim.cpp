#include "BooksClaim.h"

#include "DocNumbers.h"
#include "DocumentSteps.h"
#include "JournalRecords.h"
#include "client/StoredValue.h"
#include "shell/PreferenceStore.h"

#include <QDebug>

#include <algorithm>
#include <optional>

namespace booksclaim {

namespace {

using journal::ReadBack;
using journal::SaveJournal;
using myAPI::WriteResult;

const QString kClaimStep = QStringLiteral("claim");
const QString kStandingStep = QStringLiteral("standing");
using journal::BooksClaimRecord;

bool claimType(const QString &type)
{
    return type == u"CST" || type == u"LGN" || type == u"SIR";
}

QString claimType(const SaveJournal &j)
{
    return j.record<journal::DocumentHeadRecord>().docType;
}

// Whose working list holds the claims: the signed-in user's, or the one
// the document names (a receipt's cashier).
QString claimUser(const SaveJournal &j)
{
    const QString named = j.record<BooksClaimRecord>().claimUser;
    return named.isEmpty() ? prefs::get(prefs::UserName) : named;
}

QString subjectOf(const SaveJournal &j)
{
    return j.record<BooksClaimRecord>().claimOn;
}

// A claim's words: its number, what it claims, and last its stamp
// ("@<seconds since the epoch>@<device id>").
QStringList wordsOf(const LedgerTempList &claim)
{
    return claim.description.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool isStamp(const QString &word)
{
    return word.startsWith(QLatin1Char('@')) && word.indexOf(QLatin1Char('@'), 1) > 1;
}

// What a claim line carries: its document's number, what it claims, and
// which till claimed when.
QString claimText(const SaveJournal &j)
{
    const QString subject = subjectOf(j);
    QString device = prefs::get(prefs::DeviceID);
    device.remove(QLatin1Char(' '));
    const QString stamp = QStringLiteral("@%1@%2").arg(QDateTime::currentSecsSinceEpoch()).arg(device);
    QStringList words{docsteps::docNo(j)};
    if (!subject.isEmpty())
        words.append(subject);
    words.append(stamp);
    return words.join(QLatin1Char(' '));
}

QString numberOf(const LedgerTempList &claim)
{
    return wordsOf(claim).value(0);
}

QString subjectOf(const LedgerTempList &claim)
{
    QStringList words = wordsOf(claim);
    if (!words.isEmpty())
        words.removeFirst();
    if (!words.isEmpty() && isStamp(words.last()))
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

// The claims of the same kind on the same books, in the order the service
// stored them.
QCoro::Task<std::optional<QList<LedgerTempList>>> claimsOf(SaveJournal j)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), claimUser(j)}};
    const QString script = QStringLiteral("GetLedgerTemp.php");
    const myAPI::ListResult<LedgerTempList> lines = co_await myAPI::readListChecked<LedgerTempList>(script, f);
    if (!lines)
        co_return std::nullopt;
    const QString type = claimType(j);
    const QString subject = subjectOf(j);
    QList<LedgerTempList> out;
    for (const LedgerTempList &l : *lines)
        if (isClaim(l) && l.updateType == type && subjectOf(l) == subject)
            out.append(l);
    std::stable_sort(out.begin(), out.end(), [](const LedgerTempList &a, const LedgerTempList &b) {
        return a.recordID.toLongLong() < b.recordID.toLongLong();
    });
    co_return out;
}

// A new working line (SaveLedgerItemTemp with no record id), in the user's
// list the claim belongs to.
QCoro::Task<WriteResult> putClaim(SaveJournal j)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), claimUser(j)},
                    {QStringLiteral("sRecordID"), QString()},
                    {QStringLiteral("sDescription"), claimText(j)},
                    {QStringLiteral("sAmount"), QStringLiteral("0")},
                    {QStringLiteral("sPayType"), QString()},
                    {QStringLiteral("sUpdateType"), claimType(j)}};
    const QString script = QStringLiteral("SaveLedgerItemTemp.php");
    co_return co_await myAPI::postWrite(script, f);
}

QCoro::Task<ReadBack> claimListed(SaveJournal j)
{
    const auto claims = co_await claimsOf(j);
    if (!claims)
        co_return ReadBack::Unknown;
    const QString no = docsteps::docNo(j);
    for (const LedgerTempList &c : *claims)
        if (numberOf(c) == no)
            co_return ReadBack::Stored;
    co_return ReadBack::NotStored;
}

QCoro::Task<WriteResult> removeClaim(SaveJournal j, QString recordId)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), claimUser(j)}, {QStringLiteral("sRecordID"), recordId}};
    const QString script = QStringLiteral("DeleteLedgerItemTemp.php");
    co_return co_await myAPI::postWrite(script, f);
}

QCoro::Task<WriteResult> standing(SaveJournal j)
{
    co_await docsteps::pauseAt(QStringLiteral("claimed"));
    const QString no = docsteps::docNo(j);
    for (;;) {
        const auto claims = co_await claimsOf(j);
        if (!claims)
            co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
        const bool ours = std::any_of(claims->cbegin(), claims->cend(),
                                      [&no](const LedgerTempList &c) { return numberOf(c) == no; });
        if (!ours) {
            // Our claim is gone (taken over, or removed by hand): put again
            // before deciding.
            j.setState(kClaimStep, journal::StepState::Pending);
            co_return WriteResult::unreached(QStringLiteral("claim not listed"), false);
        }
        const LedgerTempList &first = claims->first();
        if (numberOf(first) == no)
            break;
        const Holder h = holderOf(first);
        // The user agreed to take this very claim over, and it is still old
        // enough: it goes, and the claims are read again.
        const QString takeOver = j.record<BooksClaimRecord>().takeOver;
        if (!takeOver.isEmpty() && takeOver == first.recordID && h.stale()) {
            qDebug().noquote() << "books:" << no << "takes over" << h.docNo << "of" << h.device;
            const WriteResult removed = co_await removeClaim(j, first.recordID);
            if (!removed)
                co_return removed;
            BooksClaimRecord r = j.record<BooksClaimRecord>();
            r.takeOver.clear();
            j.put(r);
            continue;
        }
        qDebug().noquote() << "books:" << no << "stops: the books are held by" << h.docNo;
        BooksClaimRecord r = j.record<BooksClaimRecord>();
        r.heldBy = h.docNo;
        r.heldLine = h.recordId;
        r.heldDevice = h.device;
        r.heldSince = h.since.isValid() ? QVariant(h.since.toSecsSinceEpoch()) : QVariant();
        j.put(r);
        co_return WriteResult::unreached(QStringLiteral("held by ") + h.docNo, false);
    }
    BooksClaimRecord r = j.record<BooksClaimRecord>();
    r.heldBy.clear();
    j.put(r);
    co_return WriteResult{};
}

QCoro::Task<WriteResult> release(SaveJournal j)
{
    co_await docsteps::pauseAt(QStringLiteral("releasing"));
    const auto claims = co_await claimsOf(j);
    if (!claims)
        co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
    const QString no = docsteps::docNo(j);
    WriteResult r;
    for (const LedgerTempList &c : *claims)
        if (r && numberOf(c) == no)
            r = co_await removeClaim(j, c.recordID);
    co_return r;
}

} // namespace

bool isClaim(const LedgerTempList &line)
{
    return claimType(line.updateType) && line.description.trimmed().startsWith(line.updateType)
           && stored::same(line.amount, QStringLiteral("0"), stored::Kind::Number);
}

QList<LedgerTempList> withoutClaims(const QList<LedgerTempList> &lines)
{
    QList<LedgerTempList> out;
    for (const LedgerTempList &l : lines)
        if (!isClaim(l))
            out.append(l);
    return out;
}

QList<journal::Step> claimSteps(const journal::SaveJournal &j)
{
    QList<journal::Step> out;
    out.append(docsteps::step(kClaimStep, [j] { return putClaim(j); }, [j] { return claimListed(j); }));
    // Only reads: deciding again after a lost reply changes nothing.
    out.append(docsteps::step(kStandingStep, [j] { return standing(j); }, {}, true));
    return out;
}

void claimOn(journal::SaveJournal &j, const QString &user, const QString &subject)
{
    BooksClaimRecord r = j.record<BooksClaimRecord>();
    r.claimUser = user;
    r.claimOn = subject;
    j.put(r);
}

journal::Step releaseStep(const journal::SaveJournal &j)
{
    return docsteps::step(QStringLiteral("release"), [j] { return release(j); }, {}, true);
}

bool claimed(const journal::SaveJournal &j)
{
    return j.exists() && j.state(kClaimStep) != journal::StepState::Pending;
}

QString heldBy(const journal::SaveJournal &j)
{
    return j.record<BooksClaimRecord>().heldBy;
}

qint64 Holder::ageSeconds(const QDateTime &now) const
{
    if (!since.isValid())
        return -1;
    return std::max<qint64>(0, since.secsTo(now));
}

bool Holder::stale(const QDateTime &now) const
{
    return ageSeconds(now) >= kTakeOverAfterSeconds;
}

namespace {

QString timeText(const QDateTime &at)
{
    return at.isValid() ? at.toLocalTime().toString(QStringLiteral("HH:mm")) : QStringLiteral("?");
}

QString tillText(const Holder &h)
{
    return h.till.isEmpty() ? (h.device.isEmpty() ? QStringLiteral("?") : h.device) : h.till;
}

} // namespace

QString Holder::heldText() const
{
    //: %1 the till's point-of-sale number, %2 the close's number, %3 the time it began
    return qtTrId("client.BooksHeld").arg(tillText(*this), docNo, timeText(since));
}

QString Holder::takeOverQuestion() const
{
    //: %1 the till, %2 the close's number, %3 the time it began, %4 minutes since
    return qtTrId("client.BooksTakeOver").arg(tillText(*this), docNo, timeText(since)).arg(ageSeconds() / 60);
}

Holder holderOf(const LedgerTempList &claim)
{
    Holder h;
    h.docNo = numberOf(claim);
    h.recordId = claim.recordID;
    const QStringList words = wordsOf(claim);
    if (words.size() > 1 && isStamp(words.last())) {
        const QString stamp = words.last();
        const qsizetype at = stamp.indexOf(QLatin1Char('@'), 1);
        bool ok = false;
        const qint64 secs = stamp.mid(1, at - 1).toLongLong(&ok);
        if (ok)
            h.since = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
        h.device = stamp.mid(at + 1);
    }
    return h;
}

Holder holder(const journal::SaveJournal &j)
{
    Holder h;
    const BooksClaimRecord r = j.record<BooksClaimRecord>();
    h.docNo = r.heldBy;
    h.recordId = r.heldLine;
    h.device = r.heldDevice;
    if (r.heldSince.isValid())
        h.since = QDateTime::fromSecsSinceEpoch(r.heldSince.toLongLong(), Qt::UTC);
    return h;
}

QCoro::Task<Holder> named(Holder h)
{
    if (h.device.isEmpty())
        co_return h;
    try {
        h.till = (co_await myAPI::getPosID(h.device)).trimmed();
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "books: the till of" << h.device << "not read:" << e.what();
    }
    co_return h;
}

namespace {

// Releases the claim and forgets the record: a close that does not go on.
QCoro::Task<journal::RunResult> takeBack(SaveJournal j)
{
    const QList<journal::Step> back{releaseStep(j)};
    const journal::RunResult r = co_await docsteps::run(j, back);
    if (r.ok)
        j.forget();
    co_return r;
}

QCoro::Task<Closed> settledElsewhere(Close c, journal::RunResult r)
{
    const std::function<QCoro::Task<>()> reload = [c]() -> QCoro::Task<> {
        if (c.alive())
            co_await c.reload();
    };
    co_await docsteps::settledElsewhere(r, c.tell, reload);
    co_return Closed::SettledElsewhere;
}

// Takes the claim back: true when it went and the screen is still there;
// otherwise the close stops (Failed), a failure said. Callers name the
// result before testing it: written inside the `if` (g++ 12.2), the
// killed till's take-over test failed.
QCoro::Task<bool> tookBack(SaveJournal j, Close c)
{
    const journal::RunResult back = co_await takeBack(j);
    if (!c.alive())
        co_return false;
    if (!back.ok) {
        c.fail(back.userMessage());
        co_return false;
    }
    co_return true;
}

// Takes back, then says the books were settled elsewhere.
QCoro::Task<Closed> giveUp(SaveJournal j, Close c, QString step)
{
    const bool back = co_await tookBack(j, c);
    if (!back)
        co_return Closed::Failed;
    co_return co_await settledElsewhere(c, journal::RunResult::elsewhere(step));
}

} // namespace

QCoro::Task<Closed> close(journal::SaveJournal j, Close c)
{
    // One that waited for another close in this app, and finds its record
    // settled meanwhile, writes nothing.
    const QString opening = j.opening();
    const journal::Hold held = co_await journal::hold(j);
    if (!c.alive())
        co_return Closed::Failed;
    if (held.waited() && j.opening() != opening)
        co_return co_await settledElsewhere(c, journal::RunResult::elsewhere());
    // Nothing of an earlier try is on the service (at most a number was
    // drawn): the close starts again from what the service holds now.
    if (j.exists() && !claimed(j))
        j.forget();
    const bool resumed = j.exists();
    if (!j.exists()) {
        if (c.nothingShown()) {
            c.fail(qtTrId("msg.NoData"));
            co_return Closed::NoData;
        }
        // The screen may have been open for a while: another till (or
        // screen) may have closed what it shows since.
        const bool read = co_await c.reload();
        if (!c.alive() || !read)
            co_return Closed::Failed;
        if (c.nothingOpen())
            co_return co_await settledElsewhere(c, journal::RunResult::elsewhere());
        docsteps::begin(j, c.docType);
        c.begin(j);
    }
    BooksClaimRecord agreed = j.record<BooksClaimRecord>();
    agreed.takeOver = c.takeOver;
    j.put(agreed);
    // A close left part-way after it stood first goes on only while its
    // claim stands: another till may have taken it over since.
    const bool stood = resumed && j.state(kStandingStep) == journal::StepState::Done;
    QList<journal::Step> claim{docsteps::number(j)};
    claim.append(claimSteps(j));
    journal::RunResult run = co_await docsteps::run(j, claim);
    if (!c.alive())
        co_return Closed::Failed;
    if (!run.ok && run.step == kStandingStep && heldBy(j).isEmpty()
        && j.state(kClaimStep) == journal::StepState::Pending) {
        // Our claim was gone (taken over while this till was away): it is
        // put again, and the close stands in line anew.
        run = co_await docsteps::run(j, claim);
        if (!c.alive())
            co_return Closed::Failed;
    }
    if (!run.ok && !heldBy(j).isEmpty()) {
        // Another close holds the books: ours goes back, and the user is
        // told which till holds them (or asked whether to take over).
        const Holder h = holder(j);
        const bool back = co_await tookBack(j, c);
        if (!back)
            co_return Closed::Failed;
        const Holder name = co_await named(h);
        if (!c.alive())
            co_return Closed::Failed;
        c.held(name);
        co_return Closed::Held;
    }
    if (!run.ok) {
        c.fail(run.userMessage());
        co_return Closed::Failed;
    }
    if (stood) {
        const auto claims = co_await claimsOf(j);
        if (!c.alive())
            co_return Closed::Failed;
        if (!claims) {
            c.fail(qtTrId("client.ServiceNotReached"));
            co_return Closed::Failed;
        }
        const QString no = docsteps::docNo(j);
        const bool ours = std::any_of(claims->cbegin(), claims->cend(),
                                      [&no](const LedgerTempList &l) { return numberOf(l) == no; });
        if (!ours) {
            // Taken over: the other till closed what was still open. Nothing
            // more of this close is written; one complete but for its
            // release is done, and one left after its header is named for
            // a check.
            qDebug().noquote() << "books:" << no << "was taken over by another till";
            const QList<journal::Step> writes = c.steps(j);
            const bool complete = std::all_of(writes.cbegin(), writes.cend(), [&j](const journal::Step &s) {
                return j.state(s.name) == journal::StepState::Done || j.state(s.name) == journal::StepState::MaybeDone;
            });
            const bool headerMaybe = j.state(QStringLiteral("header")) != journal::StepState::Pending;
            if (complete) {
                c.done(j, resumed);
                j.forget();
                co_return Closed::Closed;
            }
            j.forget();
            if (headerMaybe) {
                c.fail(qtTrId("client.BooksTakenOverPartly").arg(no));
                co_return Closed::Failed;
            }
            co_return co_await settledElsewhere(c, journal::RunResult::elsewhere());
        }
    }
    if (!c.recorded(j)) {
        // The books are ours: what is still open now is what this close closes.
        const bool read = co_await c.reload();
        if (!c.alive() || !read)
            co_return Closed::Failed;  // the claim stays; the next try goes on
        if (c.nothingOpen())
            co_return co_await giveUp(j, c, QString());
        const Recorded recorded = co_await c.record(j);
        if (!c.alive() || recorded == Recorded::Failed)
            co_return Closed::Failed;  // said; the claim stays
        if (recorded == Recorded::Nothing) {
            co_await takeBack(j);
            co_return Closed::NoData;  // said
        }
    }
    QList<journal::Step> steps = c.steps(j);
    steps.append(releaseStep(j));
    run = co_await docsteps::run(j, steps);
    if (!c.alive())
        co_return Closed::Failed;
    if (!run.ok) {
        c.fail(run.userMessage());
        // Nothing of the document is stored: the claim goes, and the next
        // try starts again from what the service holds then.
        if (j.state(QStringLiteral("header")) == journal::StepState::Pending)
            co_await takeBack(j);
        co_return Closed::Failed;
    }
    c.done(j, resumed);
    j.forget();
    co_return Closed::Closed;
}

} // namespace booksclaim
