#pragma once
// Calls that leave the shop's service: the maker's account and payment
// scripts and the online payment gateway's secure-link service.

#include "records/BankMasterModel.h"
#include "records/CloudList.h"
#include "records/MerchantInfoModel.h"
#include "records/PaymentProviderModel.h"
#include "records/SecurePaymentLinkModel.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "ApiCore.h"

namespace myAPI {

// Where the maker's scripts live: the maker's server + "/kxSec/Scripts/".
// The shop's ServerName is never used for them.
QString makerScriptsUrl();
// The gateway's secure-link address (base + its fixed path).
QString securePaymentLinkUrl();
// The base of the gateway's payment pages (merchant / amount / detail follow).
QString paymentPageUrl();
QString supportEMail();
QString supportTelNo();

// The shop's merchant record with the gateway; the reply carries keys and is never logged.
QCoro::Task<QList<MerchantInfoModel>> getMerchantInfo(QString merchantId);
QCoro::Task<WriteResult> updatePaymentReceiptNo(QString receiptNo, QString referenceNo, QString cloudId,
                                     QString recordStatus, QString amount);
QCoro::Task<QList<BankMasterModel>> getBankList(QString language);
QCoro::Task<QList<PaymentProviderModel>> getPaymentProviderList(QString language);
// The shop databases of the device's owner.
QCoro::Task<QList<CloudList>> getCloudList();

// Asks the gateway for a payment link, once; nothing on any failure,
// a lost reply included (never throws).
// The merchant key goes only into the request header and is never logged.
QCoro::Task<std::optional<SecurePaymentLinkModel>> securePaymentLink(QString merchant, QString merchantKey,
                                                                     QString amount, QString referenceNo);

} // namespace myAPI
