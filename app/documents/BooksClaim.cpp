#include "BooksClaim.h"

#include "Claim.h"
#include "DocNumbers.h"
#include "DocumentSteps.h"
#include "JournalRecords.h"
#include "client/StoredValue.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace booksclaim {

qint64 takeOverAfterMs = kTakeOverAfterSeconds * 1000;
qint64 wallClockAheadSecs = 0;

qint64 renewEveryMs()
{
    return std::max<qint64>(takeOverAfterMs / 4, 250);
}

qint64 confirmedForMs()
{
    return takeOverAfterMs / 2;
}

namespace {

using journal::ReadBack;
using journal::SaveJournal;
using myAPI::WriteResult;

const QString kClaimStep = QStringLiteral("claim");
const QString kStandingStep = QStringLiteral("standing");
const QString kCheckStep = QStringLiteral("check");
using journal::BooksClaimRecord;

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

qint64 wallClockSecs()
{
    return QDateTime::currentSecsSinceEpoch() + wallClockAheadSecs;
}

// This close's claim on the engine: its type, list, number and subject.
claim::Policy policyOf(const SaveJournal &j)
{
    return {claimType(j), claimUser(j), docsteps::docNo(j), subjectOf(j)};
}

// What a claim line carries: its document's number, what it claims, and
// which till claimed when (renewed as the close goes on).
QString claimText(const SaveJournal &j, qint64 secs = wallClockSecs())
{
    return claim::textOf(policyOf(j), secs);
}

// This close's own claim while this app holds it: its line, its last
// stamp, and since when a renewal read back first vouches for it.
struct Own {
    QString line;
    qint64 stamp = 0;
    QElapsedTimer confirmed;   // invalid until a renewal was read back
};

QHash<QString, Own> &ownClaims()
{
    static QHash<QString, Own> own;
    return own;
}

using claim::tookWord;

// A take-over note: the taking close's number, what it claims, the close
// it took over and its stamp. It is no claim of the same subject, so it
// never stands in line; the owner of the close taken over reads it to name
// the till, and removes it.
QString noteText(const SaveJournal &j, const QString &taken, const QString &adopted = QString())
{
    const QString subject = subjectOf(j);
    QStringList words{docsteps::docNo(j)};
    if (!subject.isEmpty())
        words.append(subject);
    words.append(tookWord(taken));
    if (!adopted.isEmpty())
        words.append(QLatin1Char('=') + adopted);
    words.append(claim::stampWord(wallClockSecs()));
    return words.join(QLatin1Char(' '));
}

using claim::numberOf;
using claim::wordsOf;

// Every line of the working list the claims are in, in the order the
// service stored them.
QCoro::Task<std::optional<QList<LedgerTempList>>> workingLines(SaveJournal j)
{
    co_return co_await claim::lines(claimUser(j));
}

// The claims of the same kind on the same books among `lines`.
QList<LedgerTempList> claimsIn(const QList<LedgerTempList> &lines, const SaveJournal &j)
{
    return claim::claimsIn(lines, policyOf(j));
}

// The notes among `lines` that another close took this one over.
QList<LedgerTempList> notesOn(const QList<LedgerTempList> &lines, const SaveJournal &j)
{
    QList<LedgerTempList> out;
    for (const LedgerTempList &l : lines)
        if (claim::isNoteOn(l, policyOf(j)))
            out.append(l);
    return out;
}

QCoro::Task<std::optional<QList<LedgerTempList>>> claimsOf(SaveJournal j)
{
    const auto lines = co_await workingLines(j);
    if (!lines)
        co_return std::nullopt;
    co_return claimsIn(*lines, j);
}

// A claim-type working line in the list the claim belongs to: a new one
// without a record id, else that line rewritten.
QCoro::Task<WriteResult> putLine(SaveJournal j, QString recordId, QString description)
{
    co_return co_await claim::put(policyOf(j), recordId, description);
}

QCoro::Task<WriteResult> putClaim(SaveJournal j)
{
    // A new line: nothing vouches for it until a renewal is read back.
    Own fresh;
    fresh.stamp = wallClockSecs();
    ownClaims().insert(docsteps::docNo(j), fresh);
    claim::forgetRelease(policyOf(j));
    co_return co_await putLine(j, QString(), claimText(j, fresh.stamp));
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
    co_return co_await claim::remove(claimUser(j), recordId);
}

QCoro::Task<WriteResult> removeLines(SaveJournal j, QList<LedgerTempList> lines)
{
    co_return co_await claim::removeAll(claimUser(j), lines);
}

// A scope line's word once its close's record is being sent.
const QString kRecordingMark = QStringLiteral("~rec");

// A scope line's word: "~<from>~<to>", the mark after it once marked.
QString scopeWord(Scope s)
{
    return QLatin1Char('~') + s.from.toString(Qt::ISODate) + QLatin1Char('~') + s.to.toString(Qt::ISODate);
}

Scope scopeOf(const QString &word)
{
    const QStringList parts = word.split(QLatin1Char('~'));
    return {QDate::fromString(parts.value(1), Qt::ISODate), QDate::fromString(parts.value(2), Qt::ISODate)};
}

// A close's scope line: its number and one word "~..." (what it may
// write), no claim of the books, so it never stands in line.
bool isScopeLine(const LedgerTempList &l, const QString &type, const QString &number)
{
    return claim::isClaim(l) && l.updateType == type && numberOf(l) == number
           && claim::subjectOf(l).startsWith(QLatin1Char('~'));
}

// The close taken over (r.tookOver) and every close it had taken over in
// turn, as their notes name them: a taker stopped inside its take-over
// leaves its own note naming the close it took, and that close's stamps
// are still to be booked. With each, its scope line: what it may have
// stamped, and where in the working list its writes begin.
void takeChain(BooksClaimRecord &r, const QList<LedgerTempList> &lines, const QString &type, const QString &self)
{
    QStringList chain{r.tookOver};
    for (int i = 0; i < chain.size(); ++i)
        for (const LedgerTempList &l : lines) {
            if (!claim::isClaim(l) || l.updateType != type || numberOf(l) != chain.at(i))
                continue;
            for (const QString &w : wordsOf(l)) {
                const QString named = w.startsWith(QLatin1Char('>')) ? w.mid(1) : QString();
                if (!named.isEmpty() && named != self && !chain.contains(named))
                    chain.append(named);
            }
        }
    r.tookChain = chain;
    r.tookScopes.clear();
    r.tookScopeLines.clear();
    qlonglong since = r.tookLine.toLongLong();
    for (const LedgerTempList &l : lines)
        for (const QString &c : chain)
            if (isScopeLine(l, type, c)) {
                r.tookScopes.append(claim::subjectOf(l));
                r.tookScopeLines.append(l.recordID);
                since = std::min(since, l.recordID.toLongLong());
            }
    r.tookSince = QString::number(since);
}

QCoro::Task<WriteResult> standing(SaveJournal j)
{
    co_await docsteps::pauseAt(QStringLiteral("claimed"));
    const QString no = docsteps::docNo(j);
    for (;;) {
        const auto lines = co_await workingLines(j);
        if (!lines)
            co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
        const QList<LedgerTempList> claims = claimsIn(*lines, j);
        const bool ours = std::any_of(claims.cbegin(), claims.cend(),
                                      [&no](const LedgerTempList &c) { return numberOf(c) == no; });
        if (!ours) {
            // Our claim is gone (taken over before this close stood, or
            // removed by hand): nothing of it was written, so the note
            // naming it goes, and the claim is put again before deciding.
            co_await removeLines(j, notesOn(*lines, j));
            j.setState(kClaimStep, journal::StepState::Pending);
            co_return WriteResult::unreached(QStringLiteral("claim not listed"), false);
        }
        const LedgerTempList &first = claims.first();
        if (numberOf(first) == no)
            break;
        claim::watch(first);
        const Holder h = holderOf(first);
        // The user agreed to take this very claim over, and it is still old
        // enough: it goes, and the claims are read again.
        const QString takeOver = j.record<BooksClaimRecord>().takeOver;
        if (!takeOver.isEmpty() && takeOver == first.recordID && h.stale()) {
            qDebug().noquote() << "books:" << no << "takes over" << h.docNo << "of" << h.device;
            // First the note that names this close and till, for the owner
            // should it come back; then its claim goes.
            const WriteResult noted = co_await putLine(j, QString(), noteText(j, h.docNo));
            if (!noted)
                co_return noted;
            const WriteResult removed = co_await removeClaim(j, first.recordID);
            if (!removed)
                co_return removed;
            BooksClaimRecord r = j.record<BooksClaimRecord>();
            r.takeOver.clear();
            r.tookOver = h.docNo;
            r.tookLine = first.recordID;
            takeChain(r, *lines, claimType(j), no);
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

// The scope lines of the closes taken over have done their work once this
// close ends: their stamps are its own, or their record stands.
QCoro::Task<> removeTakenScopes(SaveJournal j)
{
    const BooksClaimRecord r = j.record<BooksClaimRecord>();
    if (!r.tookScopeLine.isEmpty())
        co_await removeClaim(j, r.tookScopeLine);
    for (const QString &line : r.tookScopeLines)
        co_await removeClaim(j, line);
}

claim::Policy scopePolicy(const SaveJournal &j)
{
    claim::Policy p = policyOf(j);
    p.subject = j.record<BooksClaimRecord>().scope;
    return p;
}

// Removes this close's claim, and any note that it was taken over. One
// that fails is the engine's to try again: the close is done all the same.
QCoro::Task<WriteResult> release(SaveJournal j)
{
    co_await docsteps::pauseAt(QStringLiteral("releasing"));
    co_await claim::release(policyOf(j));
    const BooksClaimRecord r = j.record<BooksClaimRecord>();
    if (!r.scope.isEmpty()) {
        claim::Policy scope = scopePolicy(j);
        co_await claim::release(scope);
        if (j.state(QStringLiteral("recording")) != journal::StepState::Pending) {
            scope.subject += kRecordingMark;
            co_await claim::release(scope);
        }
    }
    co_await removeTakenScopes(j);
    ownClaims().remove(docsteps::docNo(j));
    co_return WriteResult{};
}

// Whether this close's claim still holds the books.
struct Now {
    enum class State { Holds, Gone, Unknown };
    State state = State::Unknown;
    Holder taker;                  // when gone: the close that took it over, if known
    QList<LedgerTempList> notes;   // the notes naming this close
    bool vouches = false;          // holds, read back with the text expected
};

// Reads the claims: ours first holds; gone, the taker is named (by its
// note; without one, the note lost or the claim removed by hand, the close
// now first in line).
QCoro::Task<Now> claimNow(SaveJournal j, QString expected = QString())
{
    Now out;
    const auto lines = co_await workingLines(j);
    if (!lines)
        co_return out;
    const QString no = docsteps::docNo(j);
    const QList<LedgerTempList> claims = claimsIn(*lines, j);
    out.notes = notesOn(*lines, j);
    if (!claims.isEmpty() && numberOf(claims.first()) == no) {
        // Our line first holds, whatever stamp it carries: two renewals of
        // ours in flight read each other's text. Only the one that reads
        // its own text back vouches for the claim.
        Own &own = ownClaims()[no];
        own.line = claims.first().recordID;
        out.state = Now::State::Holds;
        out.vouches = expected.isEmpty() || claims.first().description.trimmed() == expected;
        co_return out;
    }
    out.state = Now::State::Gone;
    // The last note names the close that took over last: a taker taken
    // over in turn is named no more.
    if (!out.notes.isEmpty())
        out.taker = holderOf(out.notes.last());
    else if (!claims.isEmpty() && numberOf(claims.first()) != no)
        out.taker = holderOf(claims.first());
    co_return out;
}

void noteTakenOver(SaveJournal j, const Now &now)
{
    qDebug().noquote() << "books:" << docsteps::docNo(j) << "taken over by" << now.taker.docNo << ": stops";
    BooksClaimRecord r = j.record<BooksClaimRecord>();
    r.takenOver = true;
    r.takenBy = now.taker.docNo;
    r.takenDevice = now.taker.device;
    QStringList notes;
    for (const LedgerTempList &l : now.notes)
        notes.append(l.recordID);
    r.takenNote = notes.join(QLatin1Char(','));
    // The taker writes into its note what it booked of this close's stamps.
    r.takenAdopted.clear();
    for (const LedgerTempList &l : now.notes)
        for (const QString &w : wordsOf(l))
            if (w.startsWith(QLatin1Char('=')))
                r.takenAdopted = w.mid(1);
    j.put(r);
}

// Renews this close's claim in place (same line, same place in line, a new
// stamp: another till's watch of it starts anew) and reads it back. Read
// back first with its new text, it vouches for the claim from the moment
// the renewal was sent: no till can take it over before it has seen that
// text unchanged for the whole take-over age.
QCoro::Task<Now> renew(SaveJournal j)
{
    const QString no = docsteps::docNo(j);
    if (no.isEmpty())
        co_return Now{};  // the close is over: nothing of it to renew
    if (ownClaims().value(no).line.isEmpty()) {
        const Now found = co_await claimNow(j);
        if (found.state != Now::State::Holds)
            co_return found;
    }
    Own &own = ownClaims()[no];
    // Always a new text, whatever this till's wall clock does; taken before
    // the put, so that a renewal in flight beside this one writes another.
    const qint64 stamp = std::max(wallClockSecs(), own.stamp + 1);
    own.stamp = stamp;
    const QString line = own.line;
    const QString text = claimText(j, stamp);
    QElapsedTimer sent;
    sent.start();
    const WriteResult renewed = co_await putLine(j, line, text);
    if (!renewed) {
        qDebug().noquote() << "books:" << no << "claim not renewed:" << renewed.userMessage();
        co_return Now{};
    }
    co_await docsteps::pauseAt(QStringLiteral("renewed"));
    const Now now = co_await claimNow(j, text);
    if (now.state == Now::State::Holds && now.vouches) {
        Own &kept = ownClaims()[no];
        if (!kept.confirmed.isValid() || kept.confirmed.elapsed() > sent.elapsed())
            kept.confirmed = sent;
    }
    co_return now;
}

bool vouched(const SaveJournal &j)
{
    const Own own = ownClaims().value(docsteps::docNo(j));
    return own.confirmed.isValid() && own.confirmed.elapsed() < confirmedForMs();
}

QCoro::Task<WriteResult> checkedWrite(SaveJournal j, std::function<QCoro::Task<WriteResult>()> write)
{
    if (j.record<BooksClaimRecord>().takenOver)
        co_return WriteResult::unreached(QStringLiteral("claim taken over"), false);
    if (!vouched(j)) {
        co_await docsteps::pauseAt(QStringLiteral("checking"));
        const Now now = co_await renew(j);
        if (now.state == Now::State::Unknown)
            co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
        if (now.state == Now::State::Gone) {
            noteTakenOver(j, now);
            co_return WriteResult::unreached(QStringLiteral("claim taken over"), false);
        }
    }
    co_return co_await write();
}

// Renews the claim in the background while `on`: a close reading hundreds
// of receipts over a slow link never looks stopped. A renewal that finds
// the claim gone marks the close taken over; its next write stops.
QCoro::Task<> renewWhileHeld(SaveJournal j, std::shared_ptr<bool> on)
{
    // Its own close's only: the journal's key is the next close's once this
    // one ends.
    const QString no = docsteps::docNo(j);
    while (*on) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(renewEveryMs()));
        if (!*on)
            co_return;
        const Now now = co_await renew(j);
        if (!*on || !j.exists() || docsteps::docNo(j) != no)
            co_return;
        if (now.state == Now::State::Gone) {
            noteTakenOver(j, now);
            co_return;
        }
    }
}

QCoro::Task<WriteResult> putScope(SaveJournal j)
{
    const claim::Policy p = scopePolicy(j);
    const QString none;
    const QString text = claim::textOf(p, wallClockSecs());
    co_return co_await claim::put(p, none, text);
}

QCoro::Task<ReadBack> scopeListed(SaveJournal j)
{
    const auto lines = co_await workingLines(j);
    if (!lines)
        co_return ReadBack::Unknown;
    co_return claim::claimsIn(*lines, scopePolicy(j)).isEmpty() ? ReadBack::NotStored : ReadBack::Stored;
}

// Writes this close's take-over notes with what it books of each close of
// the chain it took over: the note on the close taken is rewritten, one on
// a close further down the chain put (once: a repeat finds it).
QCoro::Task<WriteResult> noteAdopted(SaveJournal j, QStringList shares)
{
    const auto lines = co_await workingLines(j);
    if (!lines)
        co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
    const QString took = j.record<BooksClaimRecord>().tookOver;
    for (const QString &share : shares) {
        const QString close = share.section(QLatin1Char('='), 0, 0);
        const QString amount = share.section(QLatin1Char('='), 1, 1);
        QString note;
        for (const LedgerTempList &l : *lines)
            if (claim::isOwn(l, policyOf(j)) && wordsOf(l).contains(tookWord(close)))
                note = l.recordID;
        // The note on the close taken went before its claim; none found, the
        // till it names came back meanwhile and read it.
        if (note.isEmpty() && close == took)
            continue;
        const WriteResult written = co_await putLine(j, note, noteText(j, close, amount));
        if (!written)
            co_return written;
    }
    co_return WriteResult{};
}

// Rewrites this close's scope line in place with the mark, right before
// its record is sent.
QCoro::Task<WriteResult> markRecording(SaveJournal j)
{
    co_await docsteps::pauseAt(QStringLiteral("recording"));
    const auto lines = co_await workingLines(j);
    if (!lines)
        co_return WriteResult::unreached(QStringLiteral("claims not read"), false);
    const QString no = docsteps::docNo(j);
    QString line;
    for (const LedgerTempList &l : *lines)
        if (isScopeLine(l, claimType(j), no))
            line = l.recordID;
    claim::Policy p = scopePolicy(j);
    p.subject += kRecordingMark;
    co_return co_await claim::put(p, line, claim::textOf(p, wallClockSecs()));
}

} // namespace

bool isClaim(const LedgerTempList &line)
{
    return claim::isClaim(line);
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
    // Deciding again after a lost reply changes nothing (a take-over's
    // note may be written twice, and both go with the claim's owner).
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

journal::Step guarded(const journal::SaveJournal &j, journal::Step s)
{
    const std::function<QCoro::Task<WriteResult>()> write = s.write;
    s.write = [j, write] { return checkedWrite(j, write); };
    return s;
}

TookOver tookOver(const journal::SaveJournal &j)
{
    const BooksClaimRecord r = j.record<BooksClaimRecord>();
    TookOver out{r.tookOver, r.tookLine, r.tookChain, r.tookSince.isEmpty() ? r.tookLine : r.tookSince};
    if (out.chain.isEmpty() && !r.tookOver.isEmpty())
        out.chain = QStringList{r.tookOver};  // an earlier version's: the close taken alone
    return out;
}

Scope tookScope(const journal::SaveJournal &j)
{
    const BooksClaimRecord r = j.record<BooksClaimRecord>();
    QStringList words = r.tookScopes;
    if (words.isEmpty() && !r.tookScope.isEmpty())
        words.append(r.tookScope);  // an earlier version's: the close taken alone
    Scope out;
    for (const QString &word : words) {
        const Scope s = scopeOf(word);
        if (s.isNull())
            continue;
        out.from = out.from.isValid() ? std::min(out.from, s.from) : s.from;
        out.to = out.to.isValid() ? std::max(out.to, s.to) : s.to;
    }
    return out;
}

bool tookRecording(const journal::SaveJournal &j)
{
    const QStringList scopes = j.record<BooksClaimRecord>().tookScopes;
    return std::any_of(scopes.cbegin(), scopes.cend(), [](const QString &s) { return s.endsWith(kRecordingMark); });
}

void setScope(journal::SaveJournal &j, Scope scope)
{
    BooksClaimRecord r = j.record<BooksClaimRecord>();
    r.scope = scopeWord(scope);
    j.put(r);
}

journal::Step scopeStep(const journal::SaveJournal &j)
{
    return guarded(j, docsteps::step(QStringLiteral("scope"), [j] { return putScope(j); }, [j] { return scopeListed(j); }));
}

journal::Step adoptedStep(const journal::SaveJournal &j, const QStringList &shares)
{
    return docsteps::step(QStringLiteral("noted"), [j, shares] { return noteAdopted(j, shares); }, {}, true);
}

journal::Step recordingStep(const journal::SaveJournal &j)
{
    return guarded(j, docsteps::step(QStringLiteral("recording"), [j] { return markRecording(j); }, {}, true));
}

QString takenAdopted(const journal::SaveJournal &j)
{
    return j.record<BooksClaimRecord>().takenAdopted;
}

bool takenOver(const journal::SaveJournal &j)
{
    return j.record<BooksClaimRecord>().takenOver;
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

namespace {

// How long this till has seen `h`'s claim line unchanged; 0 when it has
// not read it as it is now.
qint64 seenForMs(const Holder &h)
{
    const auto seen = claim::seen(h.recordId);
    if (!seen)
        return 0;
    const QStringList words = seen->first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.value(0) != h.docNo)
        return 0;
    if (h.since.isValid() && words.last() != QStringLiteral("@%1@%2").arg(h.since.toSecsSinceEpoch()).arg(h.device))
        return 0;
    return seen->second;
}

} // namespace

qint64 Holder::ageSeconds() const
{
    return seenForMs(*this) / 1000;
}

bool Holder::stale() const
{
    return seenForMs(*this) >= takeOverAfterMs;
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

Holder holderOf(const LedgerTempList &line)
{
    Holder h;
    h.docNo = numberOf(line);
    h.recordId = line.recordID;
    const claim::Stamp stamp = claim::stampOf(line);
    h.device = stamp.device;
    h.since = stamp.at;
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

// One close as it runs: its document, its screen, and the claim line the
// user agreed to take over.
struct Closing {
    Document &doc;
    Screen &screen;
    QString takeOver;
};

// A close that does not go on removes its claim now or keeps it: while
// the claim may be on the service the record stays with it (its number,
// what it read, its steps), so this till goes on with its own close next
// time rather than leave the claim to a retry and forget the close.
QCoro::Task<WriteResult> takeBackClaim(SaveJournal j)
{
    co_await docsteps::pauseAt(QStringLiteral("releasing"));
    const bool removed = co_await claim::releaseOnce(policyOf(j));
    if (!removed)
        co_return WriteResult::unreached(QStringLiteral("claim not taken back"), false);
    ownClaims().remove(docsteps::docNo(j));
    co_return WriteResult{};
}

// Takes the claim back and forgets the record: a close that does not go
// on. Not taken back, the record stays (the run says why).
QCoro::Task<journal::RunResult> takeBack(SaveJournal j)
{
    const QList<journal::Step> back{
        docsteps::step(QStringLiteral("release"), [j] { return takeBackClaim(j); }, {}, true)};
    const journal::RunResult r = co_await docsteps::run(j, back);
    if (r.ok)
        j.forget();
    co_return r;
}

QCoro::Task<Closed> settledElsewhere(Closing c, journal::RunResult r)
{
    const std::function<QCoro::Task<>()> reload = [c]() -> QCoro::Task<> {
        if (c.screen.alive())
            co_await c.doc.reload();
    };
    const std::function<void(QString)> tell = [c](QString text) { c.screen.tell(text); };
    co_await docsteps::settledElsewhere(r, tell, reload);
    co_return Closed::SettledElsewhere;
}

// Takes the claim back: true when it went and the screen is still there;
// otherwise the close stops (Failed), a failure said. Callers name the
// result before testing it: written inside the `if` (g++ 12.2), the
// killed till's take-over test failed.
QCoro::Task<bool> tookBack(SaveJournal j, Closing c)
{
    const journal::RunResult back = co_await takeBack(j);
    if (!c.screen.alive())
        co_return false;
    if (!back.ok) {
        c.screen.fail(back.userMessage());
        co_return false;
    }
    co_return true;
}

// A step that writes nothing: guarded, it is the check alone.
journal::Step checkStep()
{
    return docsteps::step(kCheckStep, []() -> QCoro::Task<WriteResult> { co_return WriteResult{}; }, {},
                          true);
}

// This close's claim was taken over by another till: nothing more of it is
// written. Complete but for its release, it is done; otherwise its user is
// told what of it is stored here and which till took it over, to have it
// checked.
QCoro::Task<Closed> stopTakenOver(SaveJournal j, Closing c, bool resumed)
{
    const QString no = docsteps::docNo(j);
    const BooksClaimRecord r = j.record<BooksClaimRecord>();
    QList<LedgerTempList> notes;
    for (const QString &id : r.takenNote.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        LedgerTempList l;
        l.recordID = id;
        notes.append(l);
    }
    const QList<journal::Step> writes = c.doc.steps(j);
    // A write sent without a reply that nothing can read back (the shift
    // record) may be stored: its close may stand, and is told so.
    for (const journal::Step &s : writes)
        if (j.state(s.name) == journal::StepState::Begun && !s.readBack && !s.repeatable)
            j.setState(s.name, journal::StepState::MaybeDone);
    const bool complete =
        std::all_of(writes.cbegin(), writes.cend(), [&j](const journal::Step &s) { return j.isDone(s.name); });
    if (complete) {
        co_await removeLines(j, notes);
        if (!c.screen.alive())
            co_return Closed::Failed;
        c.doc.done(j, resumed);
        j.forget();
        co_return Closed::Closed;
    }
    Holder taker;
    taker.docNo = r.takenBy;
    taker.device = r.takenDevice;
    const QString written = c.doc.written(j);
    taker = co_await named(taker);
    // Told: the note has done its work.
    co_await removeLines(j, notes);
    j.forget();
    if (!c.screen.alive())
        co_return Closed::Failed;
    // A till without a title is named by its device id.
    const QString till = !taker.till.isEmpty()    ? taker.till
                         : !taker.device.isEmpty() ? taker.device
                                                   : qtTrId("client.AnotherTill");
    const QString by = taker.docNo.isEmpty() ? QStringLiteral("?") : taker.docNo;
    if (written.isEmpty())
        c.screen.fail(qtTrId("client.BooksTakenOverNothing").arg(till, no, by));
    else
        c.screen.fail(qtTrId("client.BooksTakenOverBy").arg(till, no, by, written));
    if (c.screen.alive())
        co_await c.doc.reload();
    co_return Closed::TakenOver;
}

// Takes back, then says the books were settled elsewhere.
QCoro::Task<Closed> giveUp(SaveJournal j, Closing c, QString step)
{
    const bool back = co_await tookBack(j, c);
    if (!back)
        co_return Closed::Failed;
    co_return co_await settledElsewhere(c, journal::RunResult::elsewhere(step));
}

// No write of the document has left: a close that fails there takes its
// claim back and starts again from what the service holds next time.
bool nothingSent(const SaveJournal &j, const Closing &c)
{
    const QList<journal::Step> writes = c.doc.steps(j);
    return std::all_of(writes.cbegin(), writes.cend(), [&j](const journal::Step &s) {
        return s.name == u"number" || j.state(s.name) == journal::StepState::Pending;
    });
}

// The books are this close's: it records what it closes (unless it did
// before) and writes its document, each write that books only while its
// claim holds.
QCoro::Task<Closed> goOn(SaveJournal j, Closing c, bool resumed, bool stood, std::shared_ptr<bool> renewing)
{
    // The background renewal ends before the close's end or its take-over
    // is told: woken after, it would mark the next close of this key.
    const auto ends = [renewing] { *renewing = false; };
    if (stood) {
        // Read as before each write: taken over meanwhile, nothing more of
        // it is written.
        j.setState(kCheckStep, journal::StepState::Pending);
        const QList<journal::Step> checkOnly{guarded(j, checkStep())};
        const journal::RunResult check = co_await docsteps::run(j, checkOnly);
        if (!c.screen.alive())
            co_return Closed::Failed;
        if (takenOver(j)) {
            ends();
            co_return co_await stopTakenOver(j, c, resumed);
        }
        if (!check.ok) {
            c.screen.fail(check.userMessage());
            co_return Closed::Failed;
        }
    }
    if (!c.doc.recorded(j)) {
        // The books are ours: what is still open now is what this close closes.
        const bool read = co_await c.doc.reload();
        if (!c.screen.alive() || !read)
            co_return Closed::Failed;  // the claim stays; the next try goes on
        // A close taken over may have left work stamped and not booked.
        if (c.doc.nothingOpen() && !(c.doc.recordsTakenOver() && !tookOver(j).docNo.isEmpty())) {
            ends();
            co_return co_await giveUp(j, c, QString());
        }
        const Recorded recorded = co_await c.doc.record(j);
        if (!c.screen.alive() || recorded == Recorded::Failed)
            co_return Closed::Failed;  // said; the claim stays
        if (recorded == Recorded::Nothing) {
            ends();
            // Nothing left of the closes taken over either: they end here.
            co_await removeTakenScopes(j);
            co_await takeBack(j);
            co_return Closed::NoData;  // said
        }
    }
    QList<journal::Step> steps = c.doc.steps(j);
    steps.append(releaseStep(j));
    const journal::RunResult run = co_await docsteps::run(j, steps);
    ends();
    if (!c.screen.alive())
        co_return Closed::Failed;
    if (!run.ok && takenOver(j))
        co_return co_await stopTakenOver(j, c, resumed);
    if (!run.ok) {
        c.screen.fail(run.userMessage());
        // Nothing of the document is stored: the claim goes, and the next
        // try starts again from what the service holds then.
        if (nothingSent(j, c))
            co_await takeBack(j);
        co_return Closed::Failed;
    }
    c.doc.done(j, resumed);
    j.forget();
    co_return Closed::Closed;
}

// What a new close finds before it draws a number: no claim of another
// close (Free), one the user agreed to take over and still old enough
// (TakeOver), one that holds the books (Stop: told or offered), or a list
// not read (Failed: said).
enum class Before { Free, TakeOver, Stop, Failed };

QCoro::Task<Before> beforeClaiming(Closing c)
{
    const claim::Policy books{c.doc.docType(), QString(), QString(), QString()};
    QString why;
    const QString user = books.listUser();
    const auto lines = co_await claim::lines(user, &why);
    if (!c.screen.alive())
        co_return Before::Failed;
    if (!lines) {
        c.screen.fail(why);
        co_return Before::Failed;
    }
    const QList<LedgerTempList> claims = claim::claimsIn(*lines, books);
    if (claims.isEmpty())
        co_return Before::Free;
    const LedgerTempList &first = claims.first();
    claim::watch(first);
    const Holder h = holderOf(first);
    if (!c.takeOver.isEmpty() && c.takeOver == first.recordID && h.stale())
        co_return Before::TakeOver;
    qDebug().noquote() << "books: held by" << h.docNo << "before a number is drawn";
    const Holder name = co_await named(h);
    if (!c.screen.alive())
        co_return Before::Failed;
    c.screen.held(name);
    co_return Before::Stop;
}

} // namespace

QCoro::Task<Closed> close(journal::SaveJournal j, Document &doc, Screen &screen, QString takeOver)
{
    const Closing c{doc, screen, takeOver};
    // One that waited for another close in this app, and finds its record
    // settled meanwhile, writes nothing.
    const QString opening = j.opening();
    const journal::Hold held = co_await journal::hold(j);
    // A claim whose release failed earlier goes first.
    co_await claim::releaseLeft();
    if (!c.screen.alive())
        co_return Closed::Failed;
    if (held.waited() && j.opening() != opening)
        co_return co_await settledElsewhere(c, journal::RunResult::elsewhere());
    // Nothing of an earlier try is on the service (at most a number was
    // drawn): the close starts again from what the service holds now.
    if (j.exists() && !claimed(j))
        j.forget();
    const bool resumed = j.exists();
    if (!j.exists()) {
        const bool shown = !c.doc.nothingShown();
        if (shown) {
            // The screen may have been open for a while: another till (or
            // screen) may have closed what it shows since.
            const bool read = co_await c.doc.reload();
            if (!c.screen.alive() || !read)
                co_return Closed::Failed;
        }
        // Another close holding the books is told (or offered) before a
        // number is drawn, even with nothing left here: a close stopped
        // after its stamps leaves nothing open and still wants finishing.
        const Before before = co_await beforeClaiming(c);
        if (!c.screen.alive() || before == Before::Stop)
            co_return before == Before::Stop ? Closed::Held : Closed::Failed;
        if (before == Before::Failed)
            co_return Closed::Failed;
        if (before == Before::Free) {
            // Two closes that both found the books free race at the claim.
            co_await docsteps::pauseAt(QStringLiteral("free"));
            if (!c.screen.alive())
                co_return Closed::Failed;
            if (!shown) {
                c.screen.fail(qtTrId("msg.NoData"));
                co_return Closed::NoData;
            }
            if (c.doc.nothingOpen())
                co_return co_await settledElsewhere(c, journal::RunResult::elsewhere());
            const QString refused = c.doc.refusal();
            if (!refused.isEmpty()) {
                c.screen.fail(refused);
                co_return Closed::NoData;
            }
        }
        // A new close never inherits marks left under this key by the last.
        j.forget();
        docsteps::begin(j, c.doc.docType());
        c.doc.begin(j);
    }
    BooksClaimRecord agreed = j.record<BooksClaimRecord>();
    agreed.takeOver = c.takeOver;
    j.put(agreed);
    // A close left part-way after it stood first goes on only while its
    // claim stands: another till may have taken it over since.
    const bool stood = resumed && j.state(kStandingStep) == journal::StepState::Done;
    QList<journal::Step> claiming{docsteps::number(j)};
    claiming.append(claimSteps(j));
    journal::RunResult run = co_await docsteps::run(j, claiming);
    if (!c.screen.alive())
        co_return Closed::Failed;
    if (!run.ok && run.step == kStandingStep && heldBy(j).isEmpty()
        && j.state(kClaimStep) == journal::StepState::Pending) {
        // Our claim was gone (taken over while this till was away): it is
        // put again, and the close stands in line anew.
        run = co_await docsteps::run(j, claiming);
        if (!c.screen.alive())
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
        if (!c.screen.alive())
            co_return Closed::Failed;
        c.screen.held(name);
        co_return Closed::Held;
    }
    if (!run.ok) {
        c.screen.fail(run.userMessage());
        co_return Closed::Failed;
    }
    // Held from here on: renewed in the background until the close ends.
    const auto on = std::make_shared<bool>(true);
    renewWhileHeld(j, on);
    const Closed out = co_await goOn(j, c, resumed, stood, on);
    *on = false;
    co_return out;
}

} // namespace booksclaim
