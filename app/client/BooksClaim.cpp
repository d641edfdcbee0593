#include "BooksClaim.h"

#include "DocumentSteps.h"
#include "StoredValue.h"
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
const QString kHeldBy = QStringLiteral("heldBy");

const QString kUserKey = QStringLiteral("claimUser");
const QString kSubjectKey = QStringLiteral("claimOn");

bool claimType(const QString &type)
{
    return type == u"CST" || type == u"LGN" || type == u"SIR";
}

QString claimType(const SaveJournal &j)
{
    return j.value(QStringLiteral("docType")).toString();
}

// Whose working list holds the claims: the signed-in user's, or the one
// the document names (a receipt's cashier).
QString claimUser(const SaveJournal &j)
{
    const QString named = j.value(kUserKey).toString();
    return named.isEmpty() ? prefs::get(prefs::UserName) : named;
}

QString subjectOf(const SaveJournal &j)
{
    return j.value(kSubjectKey).toString();
}

// What a claim line carries: its document's number, and what it claims.
QString claimText(const SaveJournal &j)
{
    const QString subject = subjectOf(j);
    return subject.isEmpty() ? docsteps::docNo(j) : docsteps::docNo(j) + QLatin1Char(' ') + subject;
}

QString numberOf(const LedgerTempList &claim)
{
    return claim.description.trimmed().section(QLatin1Char(' '), 0, 0);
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
        if (isClaim(l) && l.updateType == type && l.description.trimmed().section(QLatin1Char(' '), 1) == subject)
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

QCoro::Task<WriteResult> standing(SaveJournal j)
{
    co_await docsteps::pauseAt(QStringLiteral("claimed"));
    const auto claims = co_await claimsOf(j);
    if (!claims)
        co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
    const QString no = docsteps::docNo(j);
    const bool ours =
        std::any_of(claims->cbegin(), claims->cend(), [&no](const LedgerTempList &c) { return numberOf(c) == no; });
    if (!ours) {
        // Our claim is gone (removed by hand): put again before deciding.
        j.setState(kClaimStep, journal::StepState::Pending);
        co_return WriteResult::unreached(QStringLiteral("claim not listed"), false);
    }
    const QString first = numberOf(claims->first());
    if (first != no) {
        qDebug().noquote() << "books:" << no << "stops: the books are held by" << first;
        j.put(kHeldBy, first);
        co_return WriteResult::unreached(QStringLiteral("held by ") + first, false);
    }
    j.put(kHeldBy, QVariant());
    co_return WriteResult{};
}

QCoro::Task<WriteResult> release(SaveJournal j)
{
    const auto claims = co_await claimsOf(j);
    if (!claims)
        co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
    const QString no = docsteps::docNo(j);
    const QString script = QStringLiteral("DeleteLedgerItemTemp.php");
    WriteResult r;
    for (const LedgerTempList &c : *claims)
        if (r && numberOf(c) == no) {
            myAPI::Fields f{{QStringLiteral("sUserName"), claimUser(j)}, {QStringLiteral("sRecordID"), c.recordID}};
            r = co_await myAPI::postWrite(script, f);
        }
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
    j.put(kUserKey, user);
    j.put(kSubjectKey, subject);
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
    return j.value(kHeldBy).toString();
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

// Takes back, then says the books were settled elsewhere.
QCoro::Task<Closed> giveUp(SaveJournal j, Close c, QString step)
{
    const journal::RunResult back = co_await takeBack(j);
    if (!c.alive())
        co_return Closed::Failed;
    if (!back.ok) {
        c.fail(back.userMessage());
        co_return Closed::Failed;
    }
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
    QList<journal::Step> claim{docsteps::number(j)};
    claim.append(claimSteps(j));
    journal::RunResult run = co_await docsteps::run(j, claim);
    if (!c.alive())
        co_return Closed::Failed;
    if (!run.ok && !heldBy(j).isEmpty())
        co_return co_await giveUp(j, c, run.step);  // another close holds the books
    if (!run.ok) {
        c.fail(run.userMessage());
        co_return Closed::Failed;
    }
    if (!j.value(c.recordedKey).isValid()) {
        // The books are ours: what is still open now is what this close closes.
        const bool read = co_await c.reload();
        if (!c.alive() || !read)
            co_return Closed::Failed;  // the claim stays; the next try goes on
        if (c.nothingOpen())
            co_return co_await giveUp(j, c, QString());
        c.record(j);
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
    c.done(j);
    j.forget();
    co_return Closed::Closed;
}

} // namespace booksclaim
