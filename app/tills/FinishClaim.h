#pragma once
// Who writes the lines and stock of a paid receipt whose till stopped
// before them. Its till, back, and a till the cashier asked to finish it
// may come to it at the same moment; both read "no lines" and both would
// write them. So each first puts a claim into the working list of the
// receipt's cashier (a zero "SIR" line naming the receipt, as a cancel's
// stock return claims it), and only the till whose claim the service lists
// first writes; the other takes its claim back and writes nothing.
//
// The till that holds the claim reads it again right before its lines and
// right before its stock: gone (taken over by another till after the claim
// stood still too long), it writes nothing more and never settles a line it
// sent without an answer by a read-back (the lines found may be the other
// till's). A claim ages on the waiting till's monotonic clock from when it
// first saw it unchanged: a till that is gone holds nobody up for ever.
// The mechanics are the claim engine's (documents/Claim.h); a release that
// fails is tried again by it.

#include "shell/NoticeText.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace finishclaim {

// A claim seen unchanged this long by a till waiting on it may be removed
// by that till. A finish holds its claim a second or two.
extern int takeOverAfterSecs;

struct Claim {
    enum class State {
        Ours,        // ours is the first claim: this till writes
        Held,        // another till's claim is first: nothing written
        TakenOver,   // ours stood and is gone: another till finished it
        Unread       // the working list could not be read or written
    };
    State state = State::Unread;
    QString holder;   // Held / TakenOver: the till holding it now ("" when none)
    QString why;      // Unread: which read or write failed
};

// Claims `receiptNo` in the working list of its cashier `cashier`, or
// reads whether the claim it put earlier (kept on disk) still stands.
QCoro::Task<Claim> take(QString receiptNo, QString cashier);
// Reads whether this till's claim is still the first, right before a write.
QCoro::Task<Claim> check(QString receiptNo, QString cashier);
// Takes this till's claim back; false when it is left to be tried again.
QCoro::Task<bool> release(QString receiptNo, QString cashier);
// This till's claim on `receiptNo` stood at some time (kept on disk).
bool stood(const QString &receiptNo);

// What the cashier is told while another till holds the receipt.
NoticeText heldText(const QString &receiptNo, const Claim &c);

// Forgets the claims seen (tests start a new shop).
void forgetSeen();

} // namespace finishclaim
