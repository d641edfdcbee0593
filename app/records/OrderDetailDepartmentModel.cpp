/*
 * Builds the JSON table of a department's order line by joining its own lenient fields with the
 * choice and option fields inherited from ChoiceOptionValues. Helpers generate the inherited
 * groups and take a lambda that decides how a missing value reads and whether the field is
 * written.
 */
#include "OrderDetailDepartmentModel.h"

const records::FieldTable<OrderDetailDepartmentModel> &OrderDetailDepartmentModel::jsonFields()
{
    using namespace records;
    using R = OrderDetailDepartmentModel;
    // Choice values and option charges read as "0" when missing; the map leaves the charges out.
    auto zeroWhenMissing = [](QString R::*m, const char *key) { return lenient(m, key, "0"); };
    // Option names pass no fallback text, unlike the choices: a "0" here would look like an option
    // of that name.
    auto emptyWhenMissing = [](QString R::*m, const char *key) { return lenient(m, key); };
    // A charge doesn't survive a round trip: "10" is left out on writing, so reading that JSON
    // back gives "0".
    auto zeroNotWritten = [](QString R::*m, const char *key) { return lenient(m, key, "0").notWritten(); };
    static const FieldTable<OrderDetailDepartmentModel> table = joinFields<OrderDetailDepartmentModel>({
        {
            lenient(&OrderDetailDepartmentModel::orderID, "OrderID"),
            lenient(&OrderDetailDepartmentModel::itemNo, "ItemNo"),
            lenient(&OrderDetailDepartmentModel::departmentID, "DepartmentID"),
            lenient(&OrderDetailDepartmentModel::productTypeID, "ProductTypeID"),
            lenient(&OrderDetailDepartmentModel::productName, "ProductName"),
            lenient(&OrderDetailDepartmentModel::orderQty, "OrderQty"),
            lenient(&OrderDetailDepartmentModel::orderPrice, "OrderPrice"),
        },
        choiceFields<OrderDetailDepartmentModel>(zeroWhenMissing),
        optionNameFields<OrderDetailDepartmentModel>(emptyWhenMissing),
        {
            lenient(&OrderDetailDepartmentModel::remark, "Remark"),
            lenient(&OrderDetailDepartmentModel::item, "Item"),
            lenient(&OrderDetailDepartmentModel::itemServ, "ItemServ"),
        },
        optionValueFields<OrderDetailDepartmentModel>(zeroNotWritten),
    });
    return table;
}

