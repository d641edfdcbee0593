/*
 * Drives a counter sale from the Pay tap to the emptied cart, as a chain of coroutines that own
 * the dialogs and messages while CounterSaleReceipt stores, clears and resets. payAction gets the
 * POS number and opens the payment dialog, whose save callback runs savePOS. A stored sale then
 * starts its print and opens the receipt dialog, and that dialog's callback runs
 * closeReceiptDialog. The object is a child of the screen and can be destroyed while a coroutine
 * is suspended, so members may be touched after a co_await only once the QPointer to itself was
 * checked.
 */
#include "CounterSalePay.h"

#include "Payment.h"
#include "PaymentState.h"
#include "ReceiptNoDialog.h"
#include "documents/DocNumbers.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "shell/SnackBar.h"
#include "printing/PrintQuestion.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QWidget>

CounterSalePay::CounterSalePay(QWidget *screen, std::function<CounterSaleInput()> inputOf,
                               std::function<void()> onCleared)
    : QObject(screen), m_screen(screen), m_inputOf(std::move(inputOf)), m_onCleared(std::move(onCleared))
{
    m_receipt = new CounterSaleReceipt(this);
    connect(m_receipt, &CounterSaleReceipt::progress, this, [this](double percent) {
        if (m_screen)
            Payment::progressStep(m_screen, percent);
    });
    // These notes can concern an earlier sale, since savePOS settles leftovers first. The save
    // goes on after them, so the progress stays up.
    connect(m_receipt, &CounterSaleReceipt::unfinishedHandled, this, [this](const QString &message) {
        if (m_screen)
            showSnackBar(m_screen, message);
    });
    // Emitted before the receipt's savePOS returns false, so the message and the end of the
    // progress belong here, and the caller only reports saveFinished(false).
    connect(m_receipt, &CounterSaleReceipt::failed, this, [this](const QString &message) {
        Payment::progressDone();
        if (m_screen)
            showSnackBar(m_screen, message);
    });
}

QCoro::Task<> CounterSalePay::payAction(int saleItemCount, QString accessReceipt, QString amountDue,
                                        std::function<void()> onOpened)
{
    if (saleItemCount <= 0 || accessReceipt != QLatin1String("Y"))
        co_return;
    // One dialog for one Pay: a second tap while it opens, shows or saves does nothing.
    if (m_opening || m_payment || m_receipt->isSaving() || m_receiptDialog)
        co_return;
    // Taps still arrive while the question or the number read is suspended, and m_payment is null
    // until then. Every return below that leaves this object alive has to clear the flag first, or
    // Pay stays dead.
    m_opening = true;
    QPointer<CounterSalePay> self(this);
    const QString device = prefs::get(prefs::DeviceID);
    if (prefs::get(prefs::PosID).isEmpty()) {
        const bool yes = co_await ConfirmDialog::ask(m_screen, qtTrId("app.Warning"),
                                                     qtTrId("msg.DoYouWantCreatePosID"));
        if (!self)
            co_return;
        if (!yes) {
            m_opening = false;
            co_return;
        }
    }
    QString posId;
    QString why;
    // A failed read and an empty answer both leave posId empty and end in the same refusal; only
    // the failed read adds its reason to the message.
    try {
        posId = co_await myAPI::buildPosID(device);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "POS number:" << e.what();
        why = myAPI::readFailureMessage(e);
    }
    if (!self)
        co_return;
    // No co_await follows before doPayment, so no tap can slip in between this flag and m_payment
    // taking over the guard.
    m_opening = false;
    if (posId.isEmpty()) {
        // Receipts are numbered by the POS number: no sale without one.
        if (m_screen)
            showSnackBar(m_screen, why.isEmpty() ? qtTrId("payment.NoPosNumber")
                                                 : qtTrId("payment.NoPosNumber") + QLatin1Char(' ') + why);
        co_return;
    }
    prefs::set(prefs::PosID, posId);
    appSetting.posID = posId;
    appSetting.loadSaleConfig();
    doPayment(amountDue);
    if (onOpened)
        onOpened();
}

Payment *CounterSalePay::doPayment(const QString &amountDue)
{
    // Repeated from payAction because this method is public and can be called directly.
    if (m_payment || m_receipt->isSaving() || !m_screen)
        return nullptr;
    QPointer<CounterSalePay> self(this);
    PaymentArgs args;
    args.mode = QStringLiteral("POS");
    args.amount = amountDue;
    args.onSave = [self](const PaymentOutcome &payment) {
        if (self)
            self->savePOS(payment);
    };
    args.onCheckList = [](const PaymentOutcome &) {};   // a counter sale has no check list
    m_payment = Payment::showPayment(std::move(args), m_screen);
    return m_payment;
}

QCoro::Task<> CounterSalePay::savePOS(PaymentOutcome payment)
{
    QPointer<CounterSalePay> self(this);
    // One snapshot serves both the save and the later table reset, so changes on the screen after
    // this point reach neither.
    const CounterSaleInput input = m_inputOf ? m_inputOf() : CounterSaleInput{};
    const bool stored = co_await m_receipt->savePOS(input, payment);
    if (!self)
        co_return;
    // A failed save lowers the saving flag before it returns false. A flag still up means another
    // save is running, and that one will emit its own result.
    if (!stored) {
        if (!m_receipt->isSaving())   // not the ignored second tap
            emit saveFinished(false);
        co_return;
    }
    const QString receiptNo = m_receipt->receiptNo;
    // Not awaited: a slow or failing printer neither delays the dialog nor changes
    // saveFinished(true).
    printReceipt(receiptNo);   // beside the receipt dialog
    Payment::progressDone();
    showReceiptNoDialog(receiptNo, m_receipt->orderNo, input);
    emit saveFinished(true);
}

QCoro::Task<> CounterSalePay::printReceipt(QString receiptNo)
{
    QPointer<CounterSalePay> self(this);
    const PrintJobs::Prompts prompts = PrintQuestion::promptsOver(m_screen);
    const ReceiptPrintResult result = co_await m_receipt->doPrintReceipt(receiptNo, prompts);
    if (!self)
        co_return;
    if (result.hadPrinter && m_screen)
        showSnackBar(m_screen, result.message, result.printed);   // blue only when the printer confirmed it
    emit printFinished(result);
}

void CounterSalePay::showReceiptNoDialog(const QString &receiptNo, const QString &orderNo,
                                         const CounterSaleInput &input)
{
    QStringList lines{qtTrId("app.ReceiptNo") + QStringLiteral(" : ") + receiptNo};
    if (!orderNo.isEmpty())
        lines << qtTrId("app.OrderNo") + QStringLiteral(" : ") + orderNo;
    QPointer<CounterSalePay> self(this);
    const QString device = input.deviceID;
    const QString showKds = input.posCheckoutShowKds;
    const QString tableNo = input.tableNo;   // the sale's own table, whatever the reset picks next
    const QString order = orderNo;           // only this sale's order is closed
    // The callback is no coroutine itself: it returns closeReceiptDialog's task, which keeps its
    // own copies of the arguments, so nothing suspended reads the captures.
    m_receiptDialog = new ReceiptNoDialog(lines, [self, device, showKds, tableNo, order]() -> QCoro::Task<bool> {
        if (!self)
            return []() -> QCoro::Task<bool> { co_return true; }();
        return self->closeReceiptDialog(device, showKds, tableNo, order);
    }, m_screen);
    m_receiptDialog->open();
}

// Returns false only when the cart was not emptied. A failed reset still returns true, because its
// kept record lets finishResets try again later.
QCoro::Task<bool> CounterSalePay::closeReceiptDialog(QString deviceId, QString showKds, QString tableNo,
                                                     QString orderNo)
{
    QPointer<CounterSalePay> self(this);
    const myAPI::WriteResult cleared = co_await m_receipt->clearSale(deviceId);
    if (!self)
        co_return true;
    if (!cleared) {
        // The sale is stored; the cart must still go before the next customer.
        if (m_screen)
            showSnackBar(m_screen, cleared.userMessage());
        co_return false;
    }
    if (m_onCleared)
        m_onCleared();
    // Must follow a successful clearSale, since resetTable marks the kept record as cleared and
    // later tries then skip the cart. Success here can also mean the close was deferred behind
    // another till's unpaid order.
    const myAPI::WriteResult reset = co_await m_receipt->resetTable(showKds, tableNo, orderNo);
    if (!self)
        co_return true;
    if (!reset && m_screen)
        showSnackBar(m_screen, reset.userMessage());
    else if (reset)
        co_await m_receipt->finishResets();   // an earlier sale's, left while the service was down
    if (!self)
        co_return true;
    // Reached after a failed or deferred reset too, so it tells that the cart was emptied, not
    // that the order is closed.
    emit saleCleared();
    co_return true;
}
