/*
 * Keeps claims as text lines in a cash-book working list: builds their words, parses them back and
 * picks out those of one policy. Building and parsing depend on each other, since words are split
 * at spaces and the stamp is recognised by standing last. Lines seen are held in a process-wide
 * table, each with a monotonic timer. Removal runs inside the claim's turn; when a release fails,
 * a journal record keeps it and a timer tries it again for as long as the record exists.
 */
#include "Claim.h"

#include "JournalRecords.h"
#include "SaveJournal.h"
#include "client/StoredValue.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace claim {

int retryAfterMs = 30 * 1000;

namespace {

bool claimType(const QString &type)
{
    return type == u"CST" || type == u"LGN" || type == u"SIR";
}

QString thisDevice()
{
    // Spaces go because a claim's text is split at them: a device id containing one would break
    // the stamp into two words.
    QString device = prefs::get(prefs::DeviceID);
    device.remove(QLatin1Char(' '));
    return device;
}

// Another till's claims as this till first read them unchanged, on its
// monotonic clock, by record id.
struct Seen {
    QString text;
    QElapsedTimer since;
};

QHash<QString, Seen> &seenClaims()
{
    static QHash<QString, Seen> seen;
    return seen;
}

} // namespace

QString Policy::listUser() const
{
    return user.isEmpty() ? prefs::get(prefs::UserName) : user;
}

bool isClaim(const LedgerTempList &line)
{
    // The text must open with the line's own type as well, so type CST needs a text such as
    // "CST-0001 ..."; the type and a zero amount alone do not make a claim.
    return claimType(line.updateType) && line.description.trimmed().startsWith(line.updateType)
           && stored::same(line.amount, QStringLiteral("0"), stored::Kind::Number);
}

QStringList wordsOf(const LedgerTempList &line)
{
    return line.description.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString numberOf(const LedgerTempList &line)
{
    return wordsOf(line).value(0);
}

bool isStamp(const QString &word)
{
    // The second @ must stand past index 1, so at least one character lies between the two:
    // "@1718000000@TILL01" is a stamp, "@@TILL01" and "@TILL01" are not.
    return word.startsWith(QLatin1Char('@')) && word.indexOf(QLatin1Char('@'), 1) > 1;
}

QString subjectOf(const LedgerTempList &line)
{
    // Rejoining with single spaces means a policy's subject matches only if it is spaced that way
    // too. A take-over word stays in the subject: "CST-0003 >CST-0002 @1718000000@TILL01" gives
    // ">CST-0002", which keeps that note out of the claims on an empty subject.
    QStringList words = wordsOf(line);
    if (!words.isEmpty())
        words.removeFirst();
    if (!words.isEmpty() && isStamp(words.last()))
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

QString stampWord(qint64 secs)
{
    return QStringLiteral("@%1@%2").arg(secs).arg(thisDevice());
}

QString textOf(const Policy &p, qint64 secs)
{
    QStringList words{p.number};
    if (!p.subject.isEmpty())
        words.append(p.subject);
    words.append(stampWord(secs));
    return words.join(QLatin1Char(' '));
}

Stamp stampOf(const LedgerTempList &line)
{
    Stamp out;
    const QStringList words = wordsOf(line);
    // A lone word is the claimer's number, so it is not read as a stamp whatever it looks like.
    if (words.size() < 2 || !isStamp(words.last()))
        return out;
    const QString stamp = words.last();
    // In "@1718000000@TILL01" the second @ is at index 11: the ten characters from 1 are the
    // seconds, and the device starts at 12. If the seconds are not a number the time stays
    // invalid, but the device is still filled in.
    const qsizetype at = stamp.indexOf(QLatin1Char('@'), 1);
    bool ok = false;
    const qint64 secs = stamp.mid(1, at - 1).toLongLong(&ok);
    if (ok)
        out.at = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    out.device = stamp.mid(at + 1);
    return out;
}

QCoro::Task<std::optional<QList<LedgerTempList>>> lines(QString user, QString *why)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), user}};
    const QString script = QStringLiteral("GetLedgerTemp.php");
    const myAPI::ListResult<LedgerTempList> read = co_await myAPI::readListChecked<LedgerTempList>(script, f);
    if (!read) {
        if (why)
            *why = read.failure;
        co_return std::nullopt;
    }
    QList<LedgerTempList> out = *read;
    // The first claim in this order wins, so ids are compared as numbers: 9 comes before 10, where
    // text order would put "10" first. An id that is no number counts as 0.
    std::stable_sort(out.begin(), out.end(), [](const LedgerTempList &a, const LedgerTempList &b) {
        return a.recordID.toLongLong() < b.recordID.toLongLong();
    });
    co_return out;
}

QList<LedgerTempList> claimsIn(const QList<LedgerTempList> &lines, const Policy &p)
{
    QList<LedgerTempList> out;
    for (const LedgerTempList &l : lines)
        if (isClaim(l) && l.updateType == p.type && subjectOf(l) == p.subject)
            out.append(l);
    return out;
}

bool isOwn(const LedgerTempList &line, const Policy &p)
{
    return numberOf(line) == p.number;
}

QString tookWord(const QString &number)
{
    return QStringLiteral(">") + number;
}

bool isNoteOn(const LedgerTempList &line, const Policy &p)
{
    return isClaim(line) && line.updateType == p.type && wordsOf(line).contains(tookWord(p.number));
}

QCoro::Task<myAPI::WriteResult> put(Policy p, QString recordId, QString text)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), p.listUser()},
                    {QStringLiteral("sRecordID"), recordId},
                    {QStringLiteral("sDescription"), text},
                    {QStringLiteral("sAmount"), QStringLiteral("0")},
                    {QStringLiteral("sPayType"), QString()},
                    {QStringLiteral("sUpdateType"), p.type}};
    const QString script = QStringLiteral("SaveLedgerItemTemp.php");
    co_return co_await myAPI::postWrite(script, f);
}

QCoro::Task<myAPI::WriteResult> remove(QString user, QString recordId)
{
    myAPI::Fields f{{QStringLiteral("sUserName"), user}, {QStringLiteral("sRecordID"), recordId}};
    const QString script = QStringLiteral("DeleteLedgerItemTemp.php");
    co_return co_await myAPI::postWrite(script, f);
}

QCoro::Task<myAPI::WriteResult> removeAll(QString user, QList<LedgerTempList> lines)
{
    myAPI::WriteResult r;
    // After the first failure the remaining lines are passed over, so r still holds that failure
    // at the end. Lines removed before it stay removed.
    for (const LedgerTempList &l : lines)
        if (r)
            r = co_await remove(user, l.recordID);
    co_return r;
}

qint64 watch(const LedgerTempList &claim)
{
    const QString text = claim.description.trimmed();
    auto it = seenClaims().find(claim.recordID);
    // A renewed stamp changes the text, so the entry is replaced and its timer starts again from
    // zero. The text is trimmed first, so blanks around it do not count as a change.
    if (it == seenClaims().end() || it->text != text) {
        Seen fresh;
        fresh.text = text;
        fresh.since.start();
        it = seenClaims().insert(claim.recordID, fresh);
    }
    return it->since.elapsed();
}

std::optional<std::pair<QString, qint64>> seen(const QString &recordId)
{
    // Only looks the entry up: unlike watch, asking here neither adds a line nor restarts its
    // timer.
    const auto it = seenClaims().constFind(recordId);
    if (it == seenClaims().cend())
        return std::nullopt;
    return std::make_pair(it->text, it->since.elapsed());
}

void forgetSeen()
{
    seenClaims().clear();
}

// --- releases left, tried again

namespace {

const QString kReleaseKind = QStringLiteral("claim-release");

QString releaseKey(const Policy &p)
{
    // The user is resolved here, so a policy with an empty user and one naming the signed-in user
    // share a key. The retry relies on this, as its policy is rebuilt from a record holding the
    // resolved name.
    return p.type + QLatin1Char(' ') + p.number + QLatin1Char(' ') + p.subject + QLatin1Char('@') + p.listUser();
}

journal::SaveJournal releaseJournal(const Policy &p)
{
    return journal::SaveJournal(kReleaseKind, releaseKey(p));
}

// One removal of the claimer's lines and the notes naming it; false when
// any failed. `still` is asked once the list is read: a take of the same
// claim since keeps its line. It runs in the claim's turn, so no take of
// this till adopts the line between that question and the delete.
QCoro::Task<bool> removeOnce(Policy p, std::function<bool()> still = {})
{
    // Lives until the coroutine ends, so the read and the deletes share one turn. A caller already
    // holding this claim's turn must let it go before asking for a release.
    const journal::Hold held = co_await turn(p);
    QString why;
    const auto listed = co_await lines(p.listUser(), &why);
    if (!listed) {
        qDebug().noquote() << "claim:" << p.number << p.subject << "not released:" << why;
        co_return false;
    }
    // The claim was taken anew, so nothing is deleted, and this counts as success.
    if (still && !still())
        co_return true;
    QList<LedgerTempList> gone;
    // isOwn compares the number alone; passing the single line through claimsIn adds the checks on
    // type and subject. Without them, the same claimer's claim on another subject would go too.
    for (const LedgerTempList &l : *listed)
        if ((isOwn(l, p) && claimsIn({l}, p).size() == 1) || isNoteOn(l, p))
            gone.append(l);
    const myAPI::WriteResult removed = co_await removeAll(p.listUser(), gone);
    if (!removed)
        qDebug().noquote() << "claim:" << p.number << p.subject << "not released:" << removed.userMessage();
    // Gone: the release kept for it is done (still in the turn, before a
    // take waiting for it reads the list).
    else if (still)
        releaseJournal(p).forget();
    co_return bool(removed);
}

bool &retryPlanned()
{
    static bool planned = false;
    return planned;
}

QCoro::Task<> retryNow()
{
    // Cleared before the retry runs, so that releaseLeft can plan the next timer if something
    // still fails.
    retryPlanned() = false;
    co_await releaseLeft();
}

void planRetry()
{
    // One timer serves all the releases left, since each run goes through the whole list. Without
    // an application object no timer is set, and the record waits in the journal.
    if (retryPlanned() || !QCoreApplication::instance())
        return;
    retryPlanned() = true;
    QTimer::singleShot(retryAfterMs, QCoreApplication::instance(), [] { retryNow(); });
}

} // namespace

QCoro::Task<journal::Hold> turn(Policy p)
{
    co_return co_await journal::hold(releaseJournal(p));
}

QCoro::Task<bool> release(Policy p)
{
    const bool removed = co_await removeOnce(p);
    if (removed)
        co_return true;
    // Only a failed removal gets a journal. One left by an earlier failure is used again, and its
    // record is written over with the same claim.
    journal::SaveJournal j = releaseJournal(p);
    if (!j.exists())
        j.open(journal::Rule::Finish);
    journal::ClaimReleaseRecord r;
    r.type = p.type;
    r.user = p.listUser();
    r.number = p.number;
    r.subject = p.subject;
    j.put(r);
    planRetry();
    co_return false;
}

QCoro::Task<bool> releaseOnce(Policy p)
{
    co_return co_await removeOnce(p);
}

void forgetRelease(const Policy &p)
{
    // Dropping the journal also stops a retry already under way: its check after reading the list
    // finds no journal and leaves the lines alone.
    journal::SaveJournal j = releaseJournal(p);
    if (j.exists())
        j.forget();
}

QCoro::Task<int> releaseLeft()
{
    for (const QString &key : journal::SaveJournal::unfinished(kReleaseKind)) {
        journal::SaveJournal j(kReleaseKind, key);
        const journal::ClaimReleaseRecord r = j.record<journal::ClaimReleaseRecord>();
        Policy p{r.type, r.user, r.number, r.subject};
        // A new take of the same claim forgot it meanwhile: that claim stays.
        const std::function<bool()> still = [j] { return j.exists(); };
        co_await removeOnce(p, still);
    }
    // The results above are not collected, because a failed release keeps its journal and a
    // finished or forgotten one has none: counting journals gives what is left.
    const int left = releasesLeft();
    if (left > 0)
        planRetry();
    co_return left;
}

int releasesLeft()
{
    return int(journal::SaveJournal::unfinished(kReleaseKind).size());
}

} // namespace claim
