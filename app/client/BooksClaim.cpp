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
           && stored::same(line.amount, QStringLiteral("0"));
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

} // namespace booksclaim
