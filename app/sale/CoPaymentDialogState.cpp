/*
 * Decides which split payment rows are allowed and when they cover the amount due. Each change of
 * the rows ends in doSumPayment, which renews the sum that the next add and the final save compare
 * against, and then tells the listeners.
 */
#include "CoPaymentDialogState.h"


CoPaymentDialogState::CoPaymentDialogState(QString description, QString amount,
                                           QList<PaymentTypeModel> types, QObject *parent)
    : QObject(parent), selectedDescription(std::move(description)), paymentTypes(std::move(types)),
      amountDue(Money::parseOrZero(amount))
{
}

void CoPaymentDialogState::setError(const char *id)
{
    showError = id != nullptr;
    errorText = id ? qtTrId(id) : QString();
    emit errorChanged();
}

bool CoPaymentDialogState::doAddPayment(const QString &amountText)
{
    if (amountText.trimmed().isEmpty())
        return false;
    const Money amount = Money::parseOrZero(amountText);
    if (amount <= Money())
        return false;
    setError(nullptr);
    // With 100 due and 60 entered, 50 is refused because only 40 remains, while exactly 40 passes.
    if (amount > amountDue - sumAmount) {
        setError("app.OverPaid");
        return false;
    }
    for (int i = 0; i < paymentTypes.size(); ++i)
        if (paymentTypes.at(i).description == selectedDescription)
            matchedIndex = i;
    int existing = -1;
    for (int i = 0; i < coPayments.size(); ++i)
        if (coPayments.at(i).description == selectedDescription)
            existing = i;
    // A type that already has a row gets its amount replaced, not added to.
    if (existing >= 0) {
        coPayments[existing].amount = amount;
    } else if (matchedIndex >= 0 && matchedIndex < paymentTypes.size()) {
        const PaymentTypeModel &t = paymentTypes.at(matchedIndex);
        myAPI::CoPayment row;
        row.recordID = t.recordID;
        row.description = t.description;
        row.amount = amount;
        row.type = t.type;
        row.accountID = t.accountID;
        coPayments.append(row);
    } else {
        return false;
    }
    doSumPayment();
    return true;
}

void CoPaymentDialogState::doSumPayment()
{
    Money sum;
    for (const myAPI::CoPayment &p : coPayments)
        sum += p.amount;
    // Stored before the signal, so listeners read the new sum.
    sumAmount = sum;
    emit rowsChanged();
}

void CoPaymentDialogState::updateItem(int row, const QString &amountText)
{
    if (row < 0 || row >= coPayments.size())
        return;
    // The amount is not compared with the amount due here; the equality test in save stops rows
    // that come to too much.
    const Money amount = Money::parseOrZero(amountText);
    if (amount <= Money())
        coPayments.removeAt(row);
    else
        coPayments[row].amount = amount;
    doSumPayment();
}

bool CoPaymentDialogState::save()
{
    setError(nullptr);
    // The empty check matters when nothing is due: without it, a sum of 0 would match and no rows
    // would be saved.
    if (coPayments.isEmpty() || sumAmount != amountDue) {
        setError("app.ReceiveMoneyNotEnough");
        return false;
    }
    return true;
}
