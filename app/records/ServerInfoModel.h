#pragma once

#include "records/JsonRecord.h"

// The service's current date and time, as it formats them.
struct ServerInfoModel {
    QString sysDate;
    QString sysTime;

    static const records::FieldTable<ServerInfoModel> &jsonFields();
    bool operator==(const ServerInfoModel &) const = default;
};

