#pragma once

#include "records/JsonRecord.h"

// A receipt row of the sales report. The map writes "UpdateType" before "DocNo".
struct ReportBillModel {
    QString status;
    QString paymentTypeDesc;
    QString docDate;
    QString docNo;
    QString updateType;
    QString sale;
    QString cost;

    static const records::FieldTable<ReportBillModel> &jsonFields();
    bool operator==(const ReportBillModel &) const = default;
};

