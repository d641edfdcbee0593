/*
 * Holds a department as four plain texts, with no way to mark one as absent.
 */
#pragma once

#include "records/JsonRecord.h"

// A kitchen department.
struct DepartmentModel {
    QString status;
    QString recordID;
    QString description;
    QString sortID;

    static const records::FieldTable<DepartmentModel> &jsonFields();
    bool operator==(const DepartmentModel &) const = default;
};

