/*
 * Keeps one payment entirely as text, so `payAmount` must be converted before it can be added up.
 */
#pragma once

#include "records/JsonRecord.h"

// One payment of a bill.
struct BillPaymentModel {
    QString updateType;
    QString payType;
    QString description;
    QString docNo;
    QString itemNo;
    QString payAmount;
    QString referNo;

    static const records::FieldTable<BillPaymentModel> &jsonFields();
    bool operator==(const BillPaymentModel &) const = default;
};

