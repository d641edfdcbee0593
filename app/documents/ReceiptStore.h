#pragma once
// What a till learned of receipts, kept across its starts: each receipt's
// kind (which never changes), once seen paid, the total it was paid at, and
// what it covers (its header's orders and till, stored once with it). Only
// facts that cannot change back are kept; a receipt in progress is not.
// An SQLite file beside the preference file (`Brontel.receipts.sqlite`),
// keyed by the shop (server and database), so two shops never mix. It is a
// cache: written without syncs, and a file that cannot be opened or read
// only costs the reads it would have saved.

#include <QList>
#include <QString>

#include <optional>

namespace receiptstore {

struct Row {
    QString docNo;
    QString updateType;
    QString paidTotal;   // the grand total seen paid (Money::postText); "" not seen paid
    QString docDate;     // old rows go: "yyyy-MM-dd HH:mm:ss"
};

// What a receipt covers, from its header.
struct Cover {
    QString docNo;
    QString docDate;   // as the list gave it: a reused number is another receipt
    QString orderNo;
    QString deviceID;
};

// The shop the current preferences point at.
QString shopKey();
// What is kept of `docNo` in `shop`; nullopt when nothing.
std::optional<Row> find(const QString &shop, const QString &docNo);
// Keeps `rows` of `shop`, in one transaction.
void keep(const QString &shop, const QList<Row> &rows);
std::optional<Cover> findCover(const QString &shop, const QString &docNo);
void keepCovers(const QString &shop, const QList<Cover> &covers);
// Forgets every shop's rows (tests).
void forgetAll();
// The file for the current preference folder.
QString fileName();

} // namespace receiptstore
