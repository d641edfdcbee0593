#pragma once
// Which of a table's orders are paid, as every till can tell from the
// service alone: a standing receipt ("A") names the orders it covers in its
// header's OrderNo (sorted, joined with ","). The service has no lock, so two
// tills may store a receipt for the same orders; whoever stored one reads the
// table's standing receipts back and keeps it only when it is the sole one
// covering its orders or strictly the earliest of them by the service's
// DocDate. Receipts stored in the same second all lose. Every till reaches the
// same verdict from the same rows, and of two writers at most one reads back
// before the other's header is there: that one's header is the earlier.

#include "records/OrderTransModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace paidorders {

// A standing receipt and the orders it covers.
struct Receipt {
    QString docNo;
    QString docDate;    // the service's, "yyyy-MM-dd HH:mm:ss"
    QString deviceID;
    QString tableNo;
    QStringList orders;
    bool operator==(const Receipt &) const = default;
};

// The OrderNo of a receipt covering `orders`, and back.
QString orderNoOf(QStringList orders);
QStringList ordersIn(const QString &orderNo);

// The earliest of some DocDate texts ("" when there is none).
QString earliest(const QStringList &docDates);

// The standing receipts of `tableNo` stored at or after `since` (a DocDate;
// "" for the whole day before) that cover any of `orders`, and those of
// other tables stored in the last two minutes (a save under way whose orders
// were moved away names the table they were paid at); nullopt when the
// service could not be read. One list read of the receipts since that day,
// then one header read per receipt kept by those rules.
QCoro::Task<std::optional<QList<Receipt>>> covering(QString tableNo, QStringList orders, QString since);

// Of the open orders `open`, those a standing receipt covers (the
// receipts' orders), or nullopt when they could not be read.
QCoro::Task<std::optional<QList<Receipt>>> coveringOpen(QString tableNo, QList<OrderTransModel> open);

// The orders any of `receipts` covers.
QStringList coveredBy(const QList<Receipt> &receipts);

// The verdict on the receipt `own` among the standing receipts covering its
// orders (own included once its header stands).
enum class Verdict {
    Won,       // the only one, or strictly the earliest: it stands
    Lost,      // another is earlier, or one was stored in the same second
    Unknown    // own is not among them: its header is not there (yet)
};
struct Race {
    Verdict verdict = Verdict::Unknown;
    // The earliest other receipt (where the table was paid), when there is one.
    std::optional<Receipt> first;
    // Lost to one stored in the same second (which loses too).
    bool sameMoment = false;
};
Race raceOf(const QList<Receipt> &receipts, const QString &own);

// What the cashier of a bill that was not kept is told: where the table's
// orders were paid instead (receipt and till), or that another till stored
// one in the same second and both must be paid again.
QString whereItWasPaid(const Race &race);
// The same for the earliest of `receipts` (a bill refused before it was stored).
QString whereItWasPaid(const QList<Receipt> &receipts);

// The open orders of a table with the day they were stored; nullopt when
// they could not be read.
QCoro::Task<std::optional<QList<OrderTransModel>>> openOrders(QString tableNo);

// The table's name as the table list has it (the number when it has none or
// the list could not be read).
QCoro::Task<QString> tableNameOf(QString tableNo);

} // namespace paidorders
