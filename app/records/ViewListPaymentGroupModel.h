#pragma once

#include "records/JsonRecord.h"

// A period's total for one payment group or order type. The map has its own key order.
struct ViewListPaymentGroupModel {
    std::optional<QString> sale;
    std::optional<QString> description;
    std::optional<QString> date;
    std::optional<QString> payType;
    std::optional<QString> docDate;

    static const records::FieldTable<ViewListPaymentGroupModel> &jsonFields();
    bool operator==(const ViewListPaymentGroupModel &) const = default;
};

