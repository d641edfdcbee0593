#pragma once
// The device's cart as the service keeps it: its rows, each change posted and
// read back, and the totals worked out from the rows and the sale's rates
// (shown on the customer display too). Reads the sale's context for the
// device, the rates and the customer's name; changes nothing of it.

#include "OrderItemOption.h"
#include "SaleSummary.h"

#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class SaleContext;

class CartState : public QObject
{
    Q_OBJECT
public:
    // `context` outlives the cart (both belong to the sale screen's state).
    explicit CartState(const SaleContext &context, QObject *parent = nullptr);

    const QList<myAPI::SaleItem> &saleItemList() const { return m_saleItemList; }
    int saleItemCount() const { return int(m_saleItemList.size()); }
    // Which products count as buffet in the totals.
    const QList<myAPI::BuffetList> &buffetList() const { return m_buffetList; }
    void setBuffetList(const QList<myAPI::BuffetList> &list) { m_buffetList = list; }

    // --- Totals of the cart as last loaded
    const sale::SaleSummary &summary() const { return m_summary; }
    // True when the last cart could not be read or priced: Pay and Order
    // must wait for a reload that succeeds rather than offer old amounts.
    bool totalsStale() const { return m_totalsStale; }
    // What Pay hands to the payment dialog as the amount due.
    QString grandTotal() const { return m_summary.grandTotal; }
    // Runs the totals again over the rows held (the rates changed).
    void runSaleSummary();

    // --- Changes. Every change is posted, then the rows are read again and the
    // totals rerun. Changes run one after another, so an add always decides
    // between a new row and a repeat on the rows its predecessor left.
    // False when the change did not reach the service or was refused
    // (writeFailed carries the message).
    QCoro::Task<bool> addProductToSaleItemList(myAPI::Product product, std::optional<myAPI::ProductChoice> choice,
                                               std::optional<OrderItemOption> options, int choiceIndex,
                                               QString qty, QString price, QString remark, QString tileKey = {});
    QCoro::Task<bool> updateOrderItem(myAPI::SaleItem row, QString item, QString qty, QStringList choiceValues,
                                      QStringList optionNames, QStringList optionValues, QString unitPrice,
                                      QString remark);
    // A line already on its way out is not posted again (false at once).
    QCoro::Task<bool> deleteOrderItem(myAPI::SaleItem row);
    // True from a delete's start until the service answered it.
    bool isDeleting(const QString &recordId) const { return m_deleting.contains(recordId); }
    // Empties the whole cart and reads it back.
    QCoro::Task<bool> clear();
    QCoro::Task<bool> loadSaleItem();
    // A product the grid adds at once (no choice rows, no options, a price above 0).
    static bool isProductExtend(const myAPI::Product &product);

    // A sale starts with an empty cart: emptied on the service, its table prepared.
    QCoro::Task<void> startEmpty();

    // --- For a save that holds the cart from its checks to the cart emptied:
    // one holder at a time, the others wait.
    QCoro::Task<void> acquire();
    void release();
    // Reads the rows and reruns the totals; the caller holds the cart.
    QCoro::Task<bool> reloadLocked();
    // Empties the cart on the service without reading it back; the next add
    // starts a new row.
    QCoro::Task<myAPI::WriteResult> empty();

signals:
    void cartChanged();                 // saleItemList replaced
    void totalsChanged();               // summary() recomputed
    void totalsStaleChanged(bool stale);
    void adding(const QString &productName);   // an add is about to be posted
    void added(const QString &tileKey);        // an add was stored
    void writeFailed(const QString &message);
    void cartLoadFailed(const QString &message);
    void cartIdle();                    // a holder let the cart go

private:
    // After a change was posted under the cart lock: reports a refusal, reads
    // the cart back (after a refusal too when asked), runs `onReadBack` when
    // the stored change was read back, and lets the next change go.
    QCoro::Task<bool> settleChange(myAPI::WriteResult result, bool readAnyway,
                                   std::function<void()> onReadBack = {});
    // A whole number above 0; otherwise writeFailed says so.
    bool quantityAccepted(const QString &qty);
    void forgetSignature();
    void setStale(bool stale);
    QString cartTable() const;

    const SaleContext &m_context;
    bool m_busy = false;
    bool m_totalsStale = false;
    QList<myAPI::SaleItem> m_saleItemList;
    QList<myAPI::BuffetList> m_buffetList;
    sale::SaleSummary m_summary;

    // The last add: the 17 texts that make a repeat, and the row it went to.
    QStringList m_lastSignature;
    QString m_lastRowId;
    QSet<QString> m_deleting;
};
