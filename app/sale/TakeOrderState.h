#pragma once
// The sale screen's logic, without a window. Composes the sale's context
// (SaleContext), the device's cart and its totals (CartState), the products
// offered (SaleProducts) and the kitchen-order writer (OrderWriter); holds
// the screen's view preferences, runs the start, the Order save and the way
// out, and takes the payment snapshot. The sale screen, the payment dialog,
// the table service and the previews bind to it.

#include "CartState.h"
#include "CounterSaleInput.h"
#include "OrderWriter.h"
#include "SaleContext.h"
#include "SaleProducts.h"

#include "client/ReadState.h"
#include "printing/PrintJobs.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>


class TakeOrderState : public QObject
{
    Q_OBJECT
public:
    explicit TakeOrderState(QObject *parent = nullptr);
    ~TakeOrderState() override;

    // --- Start: copies the settings, prepares the device's cart on the service
    // and loads the lists. A read that fails keeps what was held before (at
    // the start: nothing) and is noted in reads(); the screen opens.
    QCoro::Task<void> start();
    bool isStarted() const { return m_started; }

    // --- Failed reads: what could not be read, which list and why, for the
    // read-again bar; reading again reads only the reads that failed.
    ReadState *reads() { return &m_reads; }
    // What stops an Order (or a Pay, `paying`) while it could not be read:
    // the customer (its discount), the table list in POS mode (the default
    // table), and for a Pay the POS number. "" when nothing stops it.
    QString blockedByReads(bool paying) const;

    // --- The parts
    SaleContext *context() const { return m_context; }
    CartState *cart() const { return m_cart; }
    SaleProducts *products() const { return m_products; }

    // What the kitchen tickets tell the screen of their progress.
    void setPrintPrompts(PrintJobs::Prompts prompts) { m_printPrompts = std::move(prompts); }

    bool canPay() const
    {
        return m_cart->saleItemCount() > 0 && !m_cart->totalsStale() && m_context->accessReceipt()
               && blockedByReads(true).isEmpty();
    }
    // What Pay's save reads: the cart and its totals as shown, and the context.
    CounterSaleInput counterSaleInput() const;

    // --- View preferences
    QString optionView() const { return m_optionView; }
    QString layoutView() const { return m_layoutView; }
    QString viewCart() const { return m_viewCart; }
    QString slideProduct() const { return m_slideProduct; }
    bool enableTTS() const { return m_enableTTS; }
    bool showBarcodeInput() const { return m_showBarcodeInput; }
    bool showLongPressHint() const { return m_showLongPressHint; }
    void setViewCart(const QString &flag);
    void saveLayoutView(const QString &layout);
    void saveOptionView(const QString &view);
    void saveSlideProduct(const QString &flag);
    void saveEnableTTS(bool on);
    void saveShowBarcodeInput(bool on);
    void dismissLongPressHint();
    void showLongPressHintAgain();

    // --- Context changes that reprice the cart
    QCoro::Task<void> saveCustomer(QString code, QString name);
    QCoro::Task<void> saveDefaultTable(QString recordId, QString name);
    // The next sale: the context reset, the totals with the default customer's discount.
    QCoro::Task<void> resetPreference();
    // Empties the whole cart and resets the sale (after the user said yes).
    QCoro::Task<bool> clearCart();
    // Back: clears the table and persons, empties a non-empty cart. Both
    // ways out settle a counter sale left unfinished in the background
    // (CounterSaleReceipt::settleLeft).
    QCoro::Task<void> leave();
    // Back held: the next opening starts with every product.
    void leaveKeepingCart();

    // --- Kitchen order: number, header, lines, kitchen-display rows, then the
    // cart is emptied and the context reset. Stops at the first failed write
    // and keeps the cart for a retry. One save at a time. Through the save
    // journal (OrderWriter; rule: undo). The kitchen tickets start once the
    // order is stored and the save does not wait for them: each one's
    // outcome comes in ticketTold, then ticketsFinished.
    QCoro::Task<sale::OrderOutcome> saveOrder();
    // The screen's start: counter sales and orders left half stored are
    // undone, each said in unfinishedHandled.
    QCoro::Task<void> undoUnfinished();
    bool isSavingOrder() const { return m_savingOrder; }

signals:
    void started();
    void cartChanged();                 // saleItemList replaced
    void totalsChanged();               // summary() recomputed
    void totalsStaleChanged(bool stale);
    void productAdded(const QString &tileKey, bool animate);
    void speak(const QString &text);    // only while speech is on
    void writeFailed(const QString &message);
    void cartLoadFailed(const QString &message);
    void productsChanged();
    void productTypesChanged();
    void orderTypesChanged();
    void tableChanged();                // tableNo / tableName
    void personCountChanged();
    void customerChanged();             // code, name, discount percent
    void customersChanged();            // customerList
    void zoneChanged();
    void orderTableListChanged();
    void remarksChanged();
    void viewChanged();                 // view preferences
    void hintChanged(bool shown);
    void orderSavingChanged(bool saving);
    void orderStep(int percent);        // progress of a kitchen-order save
    void unfinishedHandled(const QString &message);   // a document left half stored was undone
    // A kitchen ticket of a stored order has its outcome: the text names the
    // order, the department and the printer, and says how to print it
    // again when it did not print; `done` when it printed or went out whole.
    void ticketTold(const QString &orderNo, const QString &text, bool done);
    // A ticket sent to a printer known never to confirm: said in passing.
    void ticketSent(const QString &orderNo, const QString &text);
    // A ticket of the order starts printing, or waits for a busy printer.
    void ticketPrinting(const QString &orderNo, const QString &text);
    // Every ticket of the order has its outcome.
    void ticketsFinished(const QString &orderNo, int printed, int departments);

protected:
    // Prints the kitchen tickets of a stored order, telling each outcome.
    virtual QCoro::Task<void> printOrder(QString orderNo, int departments);

private:
    void readViewSettings();
    QCoro::Task<> readWhatFailed();
    QCoro::Task<void> loadBuffets();
    QCoro::Task<void> readOne(QString key);

    SaleContext *m_context;
    CartState *m_cart;
    SaleProducts *m_products;
    OrderWriter *m_writer;

    bool m_started = false;
    ReadState m_reads{[this] { return readWhatFailed(); }};
    bool m_savingOrder = false;
    PrintJobs::Prompts m_printPrompts;

    QString m_optionView = QStringLiteral("GridView");
    QString m_layoutView = QStringLiteral("FullMenu");
    QString m_viewCart = QStringLiteral("N");
    QString m_slideProduct = QStringLiteral("Y");
    bool m_enableTTS = false;
    bool m_showBarcodeInput = false;
    bool m_showLongPressHint = false;
};
