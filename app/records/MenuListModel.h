#pragma once

#include "records/JsonRecord.h"

// An entry of a home-menu list; its caption is the translation of "menu." + `appTranSlate`.
struct MenuListModel {
    QString appGroup;
    QString appCode;
    QString appTranSlate;
    QString appImage;

    static const records::FieldTable<MenuListModel> &jsonFields();
    bool operator==(const MenuListModel &) const = default;
};

