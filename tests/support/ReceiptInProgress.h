#pragma once
// A receipt that another till left in progress: that till posted its header
// through the client and was stopped before its payment. For tests that link
// the app.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "ServiceFixture.h"

#include "client/BillApi.h"
#include "documents/DocNumbers.h"
#include "documents/ReceiptStates.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "shell/PreferenceStore.h"

#include <QString>

namespace brontel::test {

// The other till's device; the service names it by its point-of-sale title.
inline const QString kStoppedTill = QStringLiteral("TILLB");

// Posts receipt `docNo` of `total` for `user` as till TILLB would, and no
// payment: the till stopped there. Answers that till's title ("POS02"), ""
// when a post failed. What this app read of receipts is forgotten, as a new
// app run would.
inline QString leaveReceiptInProgress(const QString &docNo, const QString &total, const QString &user,
                                      const QString &updateType = QStringLiteral("RECEIPT"))
{
    receiptstates::forgetRead();
    const UndoOnExit device = changedPreference(prefs::DeviceID, kStoppedTill);
    const QString title = run(myAPI::buildPosID(kStoppedTill)).value.value_or(QString()).isEmpty()
                              ? QString()
                              : run(myAPI::getPosID(kStoppedTill)).value.value_or(QString());
    BillHeaderModel h;
    h.docNo = docNo;
    h.updateType = updateType;
    h.orderType = QStringLiteral("1");
    h.paymentType = QStringLiteral("1");   // cash, as the till meant to take it
    h.tableNo = QStringLiteral("1");
    h.userID = user;
    h.productAmount = total;
    h.allowDiscountAmount = total;
    h.totalAfterDiscount = total;
    h.taxType = QStringLiteral("N");
    h.productAmountAfterServiceCharge = total;
    h.receiveAmount = total;
    h.grandTotalAmount = total;
    h.changeAmount = QStringLiteral("0");
    const auto stored = run(myAPI::addBillHeader(h));
    if (!stored.value || !stored.value->ok())
        return QString();
    return title;
}

// The stopped till comes back and stores the payment in full.
inline bool payReceiptInProgress(const QString &docNo, const QString &total,
                                 const QString &updateType = QStringLiteral("RECEIPT"))
{
    const UndoOnExit device = changedPreference(prefs::DeviceID, kStoppedTill);
    BillPaymentModel p;
    p.updateType = updateType;
    p.docNo = docNo;
    p.itemNo = QStringLiteral("1");
    p.payType = QStringLiteral("CS");
    p.description = QStringLiteral("Cash");
    p.payAmount = total;
    const auto stored = run(myAPI::addBillPayment(p));
    return stored.value && stored.value->ok();
}

} // namespace brontel::test
