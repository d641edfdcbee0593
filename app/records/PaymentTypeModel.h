#pragma once

#include "records/JsonRecord.h"

// A payment type of the shop. `type` is the type code: "CS" cash, "CR" card,
// "AP" online gateway, "QR" PromptPay QR, "QM" stored QR code, others plain named types.
struct PaymentTypeModel {
    QString status;
    QString recordID;
    QString description;
    QString accountID;
    QString smsNo;
    QString sender;
    QString accountName;
    QString remark;
    QString type;
    QString sortID;
    QString qrCode;
    QString paymentGateway;

    static const records::FieldTable<PaymentTypeModel> &jsonFields();
    bool operator==(const PaymentTypeModel &) const = default;
};

