#pragma once
// Stores a table's kitchen order through the save journal (the steps of
// OrderSteps: number, header, lines, kitchen-display rows), its kitchen
// tickets recorded in the commit that ends it. Rule: undo. A failed order
// is cancelled at once or, when that fails too, before the next order is
// stored or by the sale screen's next start. One a stopped run left is
// settled at the app's start: finished when every line is stored, else
// cancelled (told with its table and dishes).

#include "SaleSummary.h"

#include "client/SaleReplyRecords.h"
#include "documents/SaveJournal.h"
#include "shell/NoticeText.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "records/OrderKdsModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class SaleContext;

namespace sale {

// What became of an Order.
struct OrderOutcome {
    enum class Status {
        Saved,          // stored; the kitchen tickets follow (TakeOrderState::ticketTold)
        Busy,           // a save is running: nothing done
        EmptyCart,      // nothing to order
        StaleTotals,    // the totals could not be worked out: reload first
        NotRead,        // what the order needs could not be read: read again first
        NoOrderNumber,  // the service gave no number: nothing stored
        Failed          // a write failed: message says which; the cart is kept
    };
    Status status = Status::Failed;
    QString orderNo;
    int departments = 0;     // kitchen departments of the order
    QString message;         // what to show for a refusal or a failure
    bool cartKept = false;   // stored, but the cart could not be emptied
};

} // namespace sale

class OrderWriter : public QObject
{
    Q_OBJECT
public:
    explicit OrderWriter(QObject *parent = nullptr);

    static const QString kOrderJournalKind;

    // The records of an order, without its number (each step puts it in).
    static OrderHeaderModel orderHeaderDraft(const SaleContext &context, const sale::SaleSummary &totals);
    static QList<OrderDetailModel> orderLinesDraft(const QList<myAPI::SaleItem> &rows);

    // Settles the orders earlier saves or runs left half stored, reading
    // each one's state on the service first: one whose every line is stored
    // (that no save gave up on, and not cancelled on the service) is
    // finished, its tickets recorded with its end and printed through the
    // till's queue; any other is cancelled (one cancelled there already is
    // told as withdrawn), unless a receipt covers it meanwhile (billed:
    // kept as it stands). False when one could not be settled yet (it stays
    // recorded). With `tell`, each is said in unfinishedTold.
    QCoro::Task<bool> settleUnfinishedOrders(bool tell);
    // Saved with the number and the kitchen departments; NoOrderNumber or
    // Failed (with what to show) after the half-stored order was taken back.
    // Throws myAPI::ApiError as the journal's steps do.
    QCoro::Task<sale::OrderOutcome> store(OrderHeaderModel header, QList<OrderDetailModel> lines,
                                          QList<myAPI::TableList> tables);
    // A failure of the order last stored.
    sale::OrderOutcome failed(const QString &message) const;

    QString orderNo() const { return m_orderNo; }
    // Why the last settleUnfinishedOrders left one: the till's disk, or the
    // read of the order's state that failed; "" for the service.
    QString undoFailure() const { return m_undoFailure; }
    // The kitchen-display rows of the order last stored.
    const QList<OrderKdsModel> &orderKdsList() const { return m_orderKdsList; }

signals:
    // An order left half stored was finished, cancelled, or found billed;
    // `takeAgain`: cancelled, so someone has to take it again.
    void unfinishedTold(const NoticeText &message, bool takeAgain = false);

private:
    enum class Settled { Done, Kept };
    // The held order finished or undone by what its journal holds. A
    // `leftover` of an earlier save or run is finished when every line is
    // stored, and kept when billed meanwhile; else it is undone.
    QCoro::Task<Settled> settle(journal::SaveJournal j, bool leftover, bool tell);
    QCoro::Task<Settled> finish(journal::SaveJournal j, bool tell);

    QString m_orderNo;
    QString m_undoFailure;
    QList<OrderKdsModel> m_orderKdsList;
};
