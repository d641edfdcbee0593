/*
 * Carries a payment from the amount due to the caller's save, with keypadMode as the state that
 * the steps check. In Receive the keypad edits displayValue; a Pay with enough money turns it into
 * the received amount and the change and moves to ChangeAmount, and the next Pay collects an
 * outcome and calls onSave. Pay-with, a split, a QR type and an online type reach ChangeAmount by
 * their own routes. The payment types must have loaded first, because Pay ignores taps in Receive
 * until then. Network calls are coroutines that may outlive the object, so they check it, or a
 * shared closed flag, after waiting.
 */
#include "PaymentState.h"

#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/PromptPay.h"
#include "client/SaleLookupApi.h"
#include "shell/AppSetting.h"
#include "shell/Decimal.h"
#include "shell/PreferenceStore.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>

#include <cmath>

namespace {

// The entry as a number, or nothing for a lone or second point.
bool isNumber(const QString &text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d);
}

// Unlike isNumber this gives a usable value for everything: "12.5" is 12.5, while "." or an empty
// text is 0.
double paymentNumberOf(const QString &text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

} // namespace

PaymentState::PaymentState(PaymentArgs a, QObject *parent)
    : QObject(parent), args(std::move(a)),
      keys({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("⌫"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("C"),
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString(),
            QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"), QStringLiteral(".")})
{
    m_gateway = new GatewayPayment(this);
    // An amount that cannot be parsed becomes zero. The normalised text matters, because calcPad
    // compares displayValue with amountDue as text to tell an untouched display from a typed one.
    amountDue = Money::parseOrZero(args.amount).postText();
    displayValue = amountDue;
    guideText = qtTrId("app.ReceiptAmountGuide");
    displayCaption = qtTrId("app.ProductAmount");
}

QCoro::Task<> PaymentState::doInitial()
{
    // The object may be deleted while the list is loading, so members are touched after the wait
    // only if this pointer still holds.
    QPointer<PaymentState> self(this);
    dateTime = QLocale(QLocale::English).toString(QDateTime::currentDateTime(),
                                                   QStringLiteral("ddd, d MMM yyyy-MM-dd H:m:s"));
    const PreferenceStore settings;
    deviceID = settings.get(prefs::DeviceID);
    posID = settings.get(prefs::PosID);
    const auto types = co_await myAPI::readListChecked<PaymentTypeModel>(QStringLiteral("GetPaymentTypeList.php"),
                                                                         myAPI::Fields{});
    if (!self)
        co_return;
    // Set after a failure too: typesLoaded says the answer has arrived, loadFailed says which
    // kind. Pay needs both to tell "still waiting" from "failed" and from "no types set up".
    typesLoaded = true;
    loadFailed = !types.has_value();
    paymentTypes = types.value_or(QList<PaymentTypeModel>{});
    selectedIndex = 0;
    if (!paymentTypes.isEmpty()) {
        paymentTypeID = paymentTypes.first().recordID;
        paymentTypeDescription = paymentTypes.first().description;
        paymentTypeCode = paymentTypes.first().type;
    }
    createPaymentTypeDropdown(paymentTypes);
    emit selectionChanged();
    if (paymentTypes.isEmpty())
        emit message(qtTrId(loadFailed ? "payment.PaymentTypesNotLoaded" : "payment.NoPaymentTypes"));
}

void PaymentState::createPaymentTypeDropdown(const QList<PaymentTypeModel> &types)
{
    paymentTypeItems.clear();
    for (const PaymentTypeModel &t : types)
        paymentTypeItems << t.description;
    defaultPaymentDescription = types.isEmpty() ? QString() : types.first().description;
    emit paymentTypesChanged();
}

// A null captionId clears the caption. No signal is sent here, so callers emit displayChanged
// themselves once their other fields are set.
void PaymentState::setDisplay(const QString &value, const char *guideId, const char *captionId)
{
    displayValue = value;
    guideText = qtTrId(guideId);
    displayCaption = captionId ? qtTrId(captionId) : QString();
}

// Saving is tested separately because numberKeyAccepts refuses keys only in ChangeAmount and would
// let them through during a save.
void PaymentState::calcPad(const QString &key)
{
    if (isSaving() || !numberKeyAccepts(key, keypadMode))
        return;
    const int length = int(displayValue.size());
    if (key == QLatin1String("C")) {
        // C leaves ChangeAmount and restores the amount due. In Receive it toggles: "50" becomes
        // "0", and a second C brings back the amount due.
        if (keypadMode == ChangeAmount) {
            keypadMode = Receive;
            setDisplay(amountDue, "app.ReceiptAmountGuide", "app.ProductAmount");
        } else if (displayValue == QLatin1String("0")) {
            setDisplay(amountDue, "app.ReceiptAmountGuide", "app.ProductAmount");
        } else {
            setDisplay(QStringLiteral("0"), "app.ReceiptAmountGuide", nullptr);
        }
    } else if (key == QStringLiteral("⌫")) {
        // Removing the last character leaves "0" instead of an empty display, so "57" goes to "5"
        // and then to "0".
        if (length >= 2)
            displayValue.chop(1);
        else if (length == 1)
            displayValue = QStringLiteral("0");
    } else if (key == QLatin1String("0") || key == QLatin1String("00") || key == QLatin1String("000")) {
        // Zeros are added whole or not at all, up to 12 characters: "000" needs a display of at
        // most 9. They are also refused while the value is zero, so "0" never grows into "000".
        const int limit = 12 - int(key.size());
        if (length <= limit && isNumber(displayValue) && paymentNumberOf(displayValue) > 0)
            displayValue += key;
    } else if (key.size() == 1 && (key.at(0).isDigit() || key == QLatin1String("."))) {
        if (length <= 12) {
            // The first digit replaces an untouched amount: with "120.00" due, 5 gives "5" and a
            // following 0 gives "50". A point may start the entry or appear twice; Pay ignores
            // such text until it reads as a number.
            if (displayValue == QLatin1String("0") || displayValue == amountDue)
                displayValue = key;
            else
                displayValue += key;
        }
    } else {
        return;   // the blank key
    }
    emit displayChanged();
}

// Reads displayValue as the money received and then overwrites it with the change, so a caller
// must put the received amount there first. Running it twice in a row would take the change for
// money received. With 120.00 due, "500" gives a change of "380.00".
void PaymentState::doCalcChangeAmount()
{
    receivedAmount = Money::parseOrZero(displayValue);
    changeAmount = receivedAmount - Money::parseOrZero(amountDue);
    displayValue = changeAmount.postText();
    guideText = qtTrId("app.PayAgainToSave");
    displayCaption = qtTrId("app.ChangeAmount");
}

PaymentState::PayStep PaymentState::pay()
{
    if (keypadMode == Receive) {
        if (!isNumber(displayValue) || !typesLoaded)
            return PayStep::Ignored;   // not a number yet, or the payment types still on their way
        if (paymentTypes.isEmpty()) {
            // A receipt needs a payment type to name what was paid with.
            guideText = qtTrId(loadFailed ? "payment.PaymentTypesNotLoaded" : "payment.NoPaymentTypes");
            displayCaption.clear();
            emit displayChanged();
            return PayStep::NotEnough;
        }
        // Compared in satang: 0.1 + 0.2 is not short of 0.30.
        if (Money::parseOrZero(displayValue) >= Money::parseOrZero(amountDue)) {
            keypadMode = ChangeAmount;
            doCalcChangeAmount();
            emit displayChanged();
            return PayStep::ChangeShown;
        }
        guideText = qtTrId("app.MoneyNotEnough");
        displayCaption.clear();
        emit displayChanged();
        return PayStep::NotEnough;
    }
    if (keypadMode == ChangeAmount) {
        // Checked before the mode changes, so a refused save leaves the dialog in ChangeAmount and
        // Pay can be tapped again.
        if (!gatewayAllowsSave()) {
            // An online payment whose page the cashier never saw is not a payment.
            const char *why = m_gateway->isRunning() ? "payment.GatewayRunning"
                              : coPayments.isEmpty()  ? "payment.GatewayNotConfirmed"
                                                      : "payment.GatewayNotInSplit";
            guideText = qtTrId(why);
            emit displayChanged();
            emit message(guideText);
            return PayStep::Ignored;
        }
        // Any mode text other than Receive and ChangeAmount counts as saving. It is set before the
        // signals and the callback, so a tap arriving during them falls through to Ignored.
        keypadMode = qtTrId("app.Save");
        guideText = keypadMode;
        displayCaption = keypadMode;
        // The outcome and the callback are copied to locals first, because saveRequested closes
        // the dialog and this object may go with it. Nothing after the signal reads a member.
        const PaymentOutcome values = outcome();
        const PaymentCallback onSave = args.onSave;
        QPointer<PaymentState> self(this);
        emit displayChanged();
        emit saveRequested();   // the dialog closes and shows the first progress step
        if (onSave)
            onSave(values);
        return PayStep::Saved;
    }
    return PayStep::Ignored;   // saving: a second tap saves nothing more
}

// True means the request was accepted, even when no callback is set. Nothing changes here, so the
// dialog's payment goes on as it was.
bool PaymentState::checkList()
{
    if (args.mode != QLatin1String("RECEIPT") || isSaving() || !commandKeyAccepts(false, keypadMode))
        return false;
    if (args.onCheckList)
        args.onCheckList(outcome());
    return true;
}

// A copy of the current choice. The received amount is the one doCalcChangeAmount last stored, not
// what is being typed now.
PaymentOutcome PaymentState::outcome() const
{
    PaymentOutcome o;
    o.coPayments = coPayments;
    o.typeRecordId = paymentTypeID;
    o.typeCode = paymentTypeCode;
    o.typeDescription = paymentTypeDescription;
    o.receivedAmount = myAPI::defaultDecimalText(receivedAmount);
    o.gatewayProvider = gatewayProvider;
    o.gatewayReference = gatewayReference;
    return o;
}

bool PaymentState::doPayWith()
{
    if (isSaving() || !commandKeyAccepts(false, keypadMode))
        return false;
    if (paymentTypes.isEmpty()) {
        emit message(qtTrId(loadFailed ? "payment.PaymentTypesNotLoaded" : "payment.NoPaymentTypes"));
        return false;
    }
    // A reference from an earlier online payment must not be saved with the newly chosen type.
    forgetGateway();
    selectedIndex = 0;
    choiceIndex = 0;
    paymentTypeID = paymentTypes.first().recordID;
    paymentTypeDescription = paymentTypes.first().description;
    paymentTypeCode = paymentTypes.first().type;
    keypadMode = ChangeAmount;
    // The exact amount replaces anything typed, so the calculation below stores it as received and
    // shows a change of zero.
    displayValue = amountDue;
    doCalcChangeAmount();
    emit selectionChanged();
    emit displayChanged();
    return true;
}

bool PaymentState::doCoPayment()
{
    return doPayWith();
}

// The rows replace any earlier split, and type ID "0" marks the payment as split instead of naming
// one type. The received amount is not touched and stays as the last calculation left it.
void PaymentState::saveCoPayment(const QList<myAPI::CoPayment> &rows)
{
    forgetGateway();
    coPayments = rows;
    keypadMode = ChangeAmount;
    paymentTypeID = QStringLiteral("0");
    paymentTypeDescription = qtTrId("app.CoPay");
    emit selectionChanged();
    emit displayChanged();
}

// Null when the index fits no entry, as with an empty list. The pointer refers into paymentTypes,
// so it must not be kept across a change of that list.
const PaymentTypeModel *PaymentState::selectedType() const
{
    if (selectedIndex < 0 || selectedIndex >= paymentTypes.size())
        return nullptr;
    return &paymentTypes.at(selectedIndex);
}

// The first two letters of the type decide what follows: "AP" starts an online payment, "QR" and
// "QM" show a code, and others are only selected. An index outside the list changes nothing.
void PaymentState::selectPaymentType(int index)
{
    if (index < 0 || index >= paymentTypes.size())
        return;
    forgetGateway();
    selectedIndex = index;
    const PaymentTypeModel &t = paymentTypes.at(index);
    paymentTypeID = t.recordID;
    paymentTypeDescription = t.description;
    paymentTypeCode = t.type;
    emit selectionChanged();
    const QString kind = t.type.left(2);
    if (kind == QLatin1String("AP")) {
        // Not awaited: the call returns while the online payment is still running, and its result
        // arrives later through gatewayFinished.
        doPaymentGateway(t.paymentGateway, t.accountID, amountDue);
        return;
    }
    if (kind != QLatin1String("QR") && kind != QLatin1String("QM"))
        return;
    keypadMode = ChangeAmount;
    emit displayChanged();
    if (kind == QLatin1String("QR")) {
        // Speech gets a whole number, so 120.50 is spoken as 121, while the QR is built from the
        // unrounded amount.
        speechProductAmount(QString::number(std::llround(paymentNumberOf(amountDue))));
        qrPayload = myAPI::genQrCode(t.accountID, paymentNumberOf(amountDue));
    } else {
        // A "QM" type brings its own stored payload, so the amount due is not put into it here.
        qrPayload = t.qrCode;
    }
    qrCode = t.type;
    emit qrRequested(qrPayload, qrCode);
}

QCoro::Task<> PaymentState::showQrOnCustomerDisplay()
{
    QPointer<PaymentState> self(this);
    const PaymentTypeModel *t = selectedType();
    if (!t || *m_closed)
        co_return;
    // All that is needed after the waits is copied now. The list entry and this object may be gone
    // by then, while the shared flag stays alive with the coroutine.
    const PaymentTypeModel type = *t;
    const QString device = deviceID;
    const QString amount = amountDueText();
    const std::shared_ptr<bool> closed = m_closed;
    // The close's clearing goes first, so the new QR is the one that stays.
    const myAPI::WriteResult cleared = co_await myAPI::inActiveCDS(device);
    if (!cleared)
        qDebug().noquote() << "customer display not cleared:" << cleared.userMessage();
    // Closed meanwhile, or already paid and saving: no QR for this bill any more.
    if (*closed || !self || self->isSaving())
        co_return;
    const myAPI::WriteResult shown = co_await myAPI::activeQrCDS(device, type.accountID, type.accountName, amount,
                                                                 type.remark);
    if (!shown)
        qDebug().noquote() << "customer display QR not shown:" << shown.userMessage();
    if (*closed) {
        // The cashier closed the payment while the QR was on its way: its
        // clearing may have landed first, so clear once more.
        const myAPI::WriteResult again = co_await myAPI::inActiveCDS(device);
        if (!again)
            qDebug().noquote() << "customer display not cleared:" << again.userMessage();
    }
}

// The arguments are taken by value because the coroutine keeps using them after the caller's
// references may have ended.
QCoro::Task<> PaymentState::doPaymentGateway(QString provider, QString merchantId, QString amount)
{
    QPointer<PaymentState> self(this);
    const GatewayResult result = co_await m_gateway->doPaymentGateway(provider, merchantId, amount);
    if (!self)
        co_return;
    // An empty reference from the gateway keeps the previous one instead of erasing it.
    referenceNo = m_gateway->referenceNo.isEmpty() ? referenceNo : m_gateway->referenceNo;
    gatewayFinished(result);
}

// Handles a result that may come late: it is dropped when the payment is saving, was closed, or no
// longer has an "AP" type selected.
void PaymentState::gatewayFinished(const GatewayResult &result)
{
    if (isSaving() || *m_closed)
        return;
    const PaymentTypeModel *t = selectedType();
    if (!t || !t->type.startsWith(QLatin1String("AP")))
        return;   // another type was chosen meanwhile
    if (result.pageShown()) {
        // The cashier saw the page: Pay saves the exact payment. What the
        // page reported is said, and decides nothing.
        gatewayProvider = result.provider;
        gatewayReference = result.reference;
        keypadMode = ChangeAmount;
        // The amount due counts as received, which gives a change of zero.
        displayValue = amountDue;
        doCalcChangeAmount();
        // Set after doCalcChangeAmount, which writes a guide of its own and would replace this
        // one.
        guideText = qtTrId(result.pageReport == QLatin1String("PAID")     ? "payment.GatewayPaidPressPay"
                           : result.pageReport == QLatin1String("FAILED") ? "payment.PageReportedFailedCheck"
                                                                          : "payment.PageClosedCheckThenPay");
        emit displayChanged();
        if (result.pageReport == QLatin1String("FAILED"))
            emit message(guideText);
        return;
    }
    // No page: the "AP" choice goes, the amount due is back for another way.
    forgetGateway();
    // Falls back to the first type, the same start as doInitial, so that Pay does not stay blocked
    // by an online type without a reference.
    selectedIndex = 0;
    if (!paymentTypes.isEmpty()) {
        paymentTypeID = paymentTypes.first().recordID;
        paymentTypeDescription = paymentTypes.first().description;
        paymentTypeCode = paymentTypes.first().type;
    }
    keypadMode = Receive;
    setDisplay(amountDue, "app.ReceiptAmountGuide", "app.ProductAmount");
    // Replaces the guide setDisplay has just written, so the cashier reads why the online payment
    // did not go ahead.
    guideText = result.message;
    emit selectionChanged();
    emit displayChanged();
    emit message(result.message);
}

// A split with any "AP" part is refused. A single "AP" payment needs both provider and reference,
// which gatewayFinished stores once the page has been shown.
bool PaymentState::gatewayAllowsSave() const
{
    for (const myAPI::CoPayment &part : coPayments)
        if (part.type.startsWith(QLatin1String("AP")))
            return false;
    // Must come before the test of paymentTypeCode: saveCoPayment leaves that code at the earlier
    // single type, which says nothing about the split.
    if (!coPayments.isEmpty())
        return true;
    if (!paymentTypeCode.startsWith(QLatin1String("AP")))
        return true;
    return !gatewayReference.isEmpty() && !gatewayProvider.isEmpty();
}

void PaymentState::forgetGateway()
{
    gatewayProvider.clear();
    gatewayReference.clear();
}

// The flag is set before anything else, so a showQrOnCustomerDisplay still waiting sees the close
// and either stops or clears the display again.
void PaymentState::closeDialog()
{
    *m_closed = true;
    // The device is a parameter, not a capture: the lambda object ends with this statement, while
    // its coroutine's parameters live until the request finishes.
    [](QString device) -> QCoro::Task<> {
        const myAPI::WriteResult r = co_await myAPI::inActiveCDS(device);
        if (!r)
            qDebug().noquote() << "customer display not cleared:" << r.userMessage();
    }(deviceID);
    emit closeRequested();
}

// Only ChangeAmount locks the number keys, with C left as the way back to typing.
bool PaymentState::numberKeyAccepts(const QString &key, const QString &mode)
{
    return key == QLatin1String("C") || mode != ChangeAmount;
}

// Pay is accepted in every mode; pay itself ignores taps during a save.
bool PaymentState::commandKeyAccepts(bool isPay, const QString &mode)
{
    return isPay || mode != ChangeAmount;
}

QString PaymentState::amountDueText() const
{
    return myAPI::defaultDecimalText(Money::parseOrZero(amountDue));
}

void PaymentState::speechProductAmount(const QString &amount)
{
    if (!appSetting.enableTTS)
        return;
    emit speak(qtTrId("app.ProductAmount") + QLatin1Char(' ') + amount + QLatin1Char(' ') + qtTrId("app.Baht")
               + QStringLiteral(" ,  ") + qtTrId("app.ScanToPay"));
}
