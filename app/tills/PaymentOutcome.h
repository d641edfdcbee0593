#pragma once
// What the payment dialog hands to its save and check-list callbacks, and
// the arguments it is made with.

#include "client/SaleReplyRecords.h"

#include <QList>
#include <QString>

#include <functional>

struct PaymentOutcome {
    QList<myAPI::CoPayment> coPayments;   // the split rows; empty unless a split was saved
    QString typeRecordId;                 // "0" after a saved split
    QString typeCode;
    QString typeDescription;              // "app.CoPay" after a saved split
    QString receivedAmount;               // decimal text: 200 -> "200.0"
    QString gatewayProvider;
    QString gatewayReference;
    bool operator==(const PaymentOutcome &) const = default;
};

using PaymentCallback = std::function<void(const PaymentOutcome &)>;

struct PaymentArgs {
    QString mode = QStringLiteral("POS");   // "POS" (counter sale) or "RECEIPT" (table bill)
    QString amount;                         // the amount due as decimal text
    PaymentCallback onSave;
    PaymentCallback onCheckList;            // called only in "RECEIPT" mode
};
