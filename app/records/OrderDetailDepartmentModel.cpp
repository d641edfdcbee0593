#include "OrderDetailDepartmentModel.h"

const records::FieldTable<OrderDetailDepartmentModel> &OrderDetailDepartmentModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderDetailDepartmentModel> table{
        lenient(&OrderDetailDepartmentModel::orderID, "OrderID"),
        lenient(&OrderDetailDepartmentModel::itemNo, "ItemNo"),
        lenient(&OrderDetailDepartmentModel::departmentID, "DepartmentID"),
        lenient(&OrderDetailDepartmentModel::productTypeID, "ProductTypeID"),
        lenient(&OrderDetailDepartmentModel::productName, "ProductName"),
        lenient(&OrderDetailDepartmentModel::orderQty, "OrderQty"),
        lenient(&OrderDetailDepartmentModel::orderPrice, "OrderPrice"),
        lenient(&OrderDetailDepartmentModel::choiceValue1, "ChoiceValue1", "0"),
        lenient(&OrderDetailDepartmentModel::choiceValue2, "ChoiceValue2", "0"),
        lenient(&OrderDetailDepartmentModel::choiceValue3, "ChoiceValue3", "0"),
        lenient(&OrderDetailDepartmentModel::optionName1, "OptionName1"),
        lenient(&OrderDetailDepartmentModel::optionName2, "OptionName2"),
        lenient(&OrderDetailDepartmentModel::optionName3, "OptionName3"),
        lenient(&OrderDetailDepartmentModel::optionName4, "OptionName4"),
        lenient(&OrderDetailDepartmentModel::optionName5, "OptionName5"),
        lenient(&OrderDetailDepartmentModel::optionName6, "OptionName6"),
        lenient(&OrderDetailDepartmentModel::remark, "Remark"),
        lenient(&OrderDetailDepartmentModel::item, "Item"),
        lenient(&OrderDetailDepartmentModel::itemServ, "ItemServ"),
        lenient(&OrderDetailDepartmentModel::optionValue1, "OptionValue1", "0").notWritten(),
        lenient(&OrderDetailDepartmentModel::optionValue2, "OptionValue2", "0").notWritten(),
        lenient(&OrderDetailDepartmentModel::optionValue3, "OptionValue3", "0").notWritten(),
        lenient(&OrderDetailDepartmentModel::optionValue4, "OptionValue4", "0").notWritten(),
        lenient(&OrderDetailDepartmentModel::optionValue5, "OptionValue5", "0").notWritten(),
        lenient(&OrderDetailDepartmentModel::optionValue6, "OptionValue6", "0").notWritten(),
    };
    return table;
}

