#pragma once

#include "records/JsonRecord.h"

// A receipt of a shift to close.
struct PrepareCloseShiftModel {
    QString status;
    QString docDate;
    QString docNo;
    QString sale;
    QString cost;
    QString paymentTypeDesc;

    static const records::FieldTable<PrepareCloseShiftModel> &jsonFields();
    bool operator==(const PrepareCloseShiftModel &) const = default;
};

