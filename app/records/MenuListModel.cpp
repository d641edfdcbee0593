/*
 * Ties a home-menu entry's texts to their JSON keys; "AppTranSlate" has a capital S, and a tidier
 * spelling would be a different key.
 */
#include "MenuListModel.h"

const records::FieldTable<MenuListModel> &MenuListModel::jsonFields()
{
    using namespace records;
    static const FieldTable<MenuListModel> table{
        strict(&MenuListModel::appGroup, "AppGroup"),
        strict(&MenuListModel::appCode, "AppCode"),
        strict(&MenuListModel::appTranSlate, "AppTranSlate"),
        strict(&MenuListModel::appImage, "AppImage"),
    };
    return table;
}

