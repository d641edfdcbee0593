#pragma once
// The split payment's logic: rows of a payment type and an amount that must
// add up to the amount due, to the satang.

#include "client/SaleReplyRecords.h"
#include "records/PaymentTypeModel.h"

#include <QList>
#include <QObject>
#include <QString>

class CoPaymentDialogState : public QObject
{
    Q_OBJECT
public:
    CoPaymentDialogState(QString selectedDescription, QString amount, QList<PaymentTypeModel> paymentTypes,
                         QObject *parent = nullptr);

    QString selectedDescription;
    QList<PaymentTypeModel> paymentTypes;
    QList<myAPI::CoPayment> coPayments;
    int matchedIndex = 0;
    Money sumAmount;
    Money amountDue;
    bool showError = false;
    QString errorText;

    // Add: a new row of the chosen type, or the type's row replaced. An empty
    // or zero amount does nothing; more than what remains is refused.
    bool doAddPayment(const QString &amountText);
    void doSumPayment();
    // The row editor's save: 0 or empty removes the row, anything else replaces its amount.
    void updateItem(int row, const QString &amountText);
    // True when the rows add up to the amount due; otherwise the error shows.
    bool save();

signals:
    void rowsChanged();
    void errorChanged();

private:
    void setError(const char *id);
};
