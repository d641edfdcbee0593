#include "CoPaymentDialogState.h"

#include <cmath>

namespace {
double numberOf(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}
} // namespace

CoPaymentDialogState::CoPaymentDialogState(QString description, QString amount,
                                           QList<PaymentTypeModel> types, QObject *parent)
    : QObject(parent), selectedDescription(std::move(description)), paymentTypes(std::move(types)),
      amountDue(numberOf(amount))
{
}

long long CoPaymentDialogState::cents(double amount)
{
    return std::llround(amount * 100.0);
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
    const double amount = numberOf(amountText);
    if (cents(amount) <= 0)
        return false;
    setError(nullptr);
    if (cents(amount) > cents(amountDue) - cents(sumAmount)) {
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
    // Summed in cents: the rows' texts have at most two decimals.
    long long sum = 0;
    for (const myAPI::CoPayment &p : coPayments)
        sum += cents(p.amount);
    sumAmount = double(sum) / 100.0;
    emit rowsChanged();
}

void CoPaymentDialogState::updateItem(int row, const QString &amountText)
{
    if (row < 0 || row >= coPayments.size())
        return;
    const double amount = amountText.trimmed().isEmpty() ? 0.0 : numberOf(amountText);
    if (cents(amount) <= 0)
        coPayments.removeAt(row);
    else
        coPayments[row].amount = amount;
    doSumPayment();
}

bool CoPaymentDialogState::save()
{
    setError(nullptr);
    if (coPayments.isEmpty() || cents(sumAmount) != cents(amountDue)) {
        setError("app.ReceiveMoneyNotEnough");
        return false;
    }
    return true;
}
