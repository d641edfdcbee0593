/*
 * Ties the JSON keys of the selling-side replies to the members of the records. Each record has
 * one table, built on the first call of its jsonFields and then shared by reference for the rest
 * of the run; the list readers go through it to fill a row. A strict entry demands its key as a
 * text, while a lenient one also accepts a key that is missing or null. Changing an entry from
 * lenient to strict can therefore make replies fail that were accepted before.
 */
#include "SaleReplyRecords.h"

namespace myAPI {

// Every entry is lenient, so a row with gaps still loads and code using a SaleItem has to cope
// with empty texts, in the quantity and price as well. A new member stays empty until it has an
// entry here; the numbered groups run to 3 for choices and to 6 for options.
const records::FieldTable<SaleItem> &SaleItem::jsonFields()
{
    using namespace records;
    using R = SaleItem;
    static const FieldTable<R> table{
        lenient(&R::recordID, "RecordID"),
        lenient(&R::productID, "ProductID"),
        lenient(&R::productItem, "ProductItem"),
        lenient(&R::productName, "ProductName"),
        lenient(&R::qty, "Qty"),
        lenient(&R::unitPrice, "UnitPrice"),
        lenient(&R::productCost, "ProductCost"),
        lenient(&R::stock, "Stock"),
        lenient(&R::discountAble, "DiscountAble"),
        lenient(&R::choiceLevel1, "ChoiceLevel1"),
        lenient(&R::choiceLevel2, "ChoiceLevel2"),
        lenient(&R::choiceLevel3, "ChoiceLevel3"),
        lenient(&R::choiceValue1, "ChoiceValue1"),
        lenient(&R::choiceValue2, "ChoiceValue2"),
        lenient(&R::choiceValue3, "ChoiceValue3"),
        lenient(&R::optionID, "OptionID"),
        lenient(&R::optionName1, "OptionName1"),
        lenient(&R::optionName2, "OptionName2"),
        lenient(&R::optionName3, "OptionName3"),
        lenient(&R::optionName4, "OptionName4"),
        lenient(&R::optionName5, "OptionName5"),
        lenient(&R::optionName6, "OptionName6"),
        lenient(&R::optionValue1, "OptionValue1"),
        lenient(&R::optionValue2, "OptionValue2"),
        lenient(&R::optionValue3, "OptionValue3"),
        lenient(&R::optionValue4, "OptionValue4"),
        lenient(&R::optionValue5, "OptionValue5"),
        lenient(&R::optionValue6, "OptionValue6"),
        lenient(&R::remark, "Remark"),
    };
    return table;
}

// The member called name is filled from "ProductName". The search row's bar code, buffet and
// option keys have no entry; getProductList checks them separately, so a key added here should
// leave productExtraKeys.
const records::FieldTable<Product> &Product::jsonFields()
{
    using namespace records;
    using R = Product;
    static const FieldTable<R> table{
        lenient(&R::recordID, "RecordID"),
        lenient(&R::productCode, "ProductCode"),
        lenient(&R::name, "ProductName"),
        lenient(&R::productImageFile, "ProductImageFile"),
        lenient(&R::productTypeID, "ProductTypeID"),
        lenient(&R::productTypeName, "ProductTypeName"),
        lenient(&R::price, "Price"),
        lenient(&R::cost, "Cost"),
        lenient(&R::stock, "Stock"),
        lenient(&R::discountAble, "DiscountAble"),
        lenient(&R::choiceLevel1, "ChoiceLevel1"),
        lenient(&R::choiceLevel2, "ChoiceLevel2"),
        lenient(&R::choiceLevel3, "ChoiceLevel3"),
        lenient(&R::optionID, "OptionID"),
        lenient(&R::remark, "Remark"),
        lenient(&R::favorites, "Favorites"),
    };
    return table;
}

// Only the record id is required, since a choice without it could not be referred to later. Names,
// prices and stock limits may be missing and are then empty texts, not "0".
const records::FieldTable<ProductChoice> &ProductChoice::jsonFields()
{
    using namespace records;
    using R = ProductChoice;
    static const FieldTable<R> table{
        strict(&R::recordID, "RecordID"),
        lenient(&R::productName, "ProductName"),
        lenient(&R::item, "Item"),
        lenient(&R::optionID, "OptionID"),
        lenient(&R::choiceName1, "ChoiceName1"),
        lenient(&R::choiceValue1, "ChoiceValue1"),
        lenient(&R::choiceName2, "ChoiceName2"),
        lenient(&R::choiceValue2, "ChoiceValue2"),
        lenient(&R::choiceName3, "ChoiceName3"),
        lenient(&R::choiceValue3, "ChoiceValue3"),
        lenient(&R::cost, "Cost"),
        lenient(&R::price, "Price"),
        lenient(&R::barCode, "BarCode"),
        lenient(&R::minimumStock, "MinimumStock"),
    };
    return table;
}

// The id is required, but a missing charge leaves an empty text, which code adding up charges must
// treat as no charge.
const records::FieldTable<ProductChoiceOption> &ProductChoiceOption::jsonFields()
{
    using namespace records;
    using R = ProductChoiceOption;
    static const FieldTable<R> table{
        strict(&R::recordID, "RecordID"),
        lenient(&R::description, "Description"),
        lenient(&R::charge, "Charge"),
    };
    return table;
}

const records::FieldTable<TableList> &TableList::jsonFields()
{
    using namespace records;
    using R = TableList;
    static const FieldTable<R> table{
        strict(&R::status, "Status"),
        strict(&R::recordID, "RecordID"),
        strict(&R::description, "Description"),
    };
    return table;
}

// Filled from the same product search rows as Product, with all but two keys ignored. "Buffet" is
// strict here but lenient in getProductList, so a row without it is accepted there and refused
// here.
const records::FieldTable<BuffetList> &BuffetList::jsonFields()
{
    using namespace records;
    using R = BuffetList;
    static const FieldTable<R> table{
        strict(&R::recordID, "RecordID"),
        strict(&R::buffet, "Buffet"),
    };
    return table;
}

// Both descriptions are required, although the ledger captions are built from referDesc alone;
// referDescThai plays no part in them.
const records::FieldTable<ReferCodeList> &ReferCodeList::jsonFields()
{
    using namespace records;
    using R = ReferCodeList;
    static const FieldTable<R> table{
        strict(&R::referType, "ReferType"),
        strict(&R::referCode, "ReferCode"),
        strict(&R::referDesc, "ReferDesc"),
        strict(&R::referDescThai, "ReferDescThai"),
    };
    return table;
}

namespace {
// Serves the records that consist of an id and a description. A member pointer belongs to one
// type, so the table is made anew for each R, and a type lacking recordID or description does not
// compile.
template <class R>
records::FieldTable<R> idAndDescription()
{
    using namespace records;
    return FieldTable<R>{
        strict(&R::recordID, "RecordID"),
        strict(&R::description, "Description"),
    };
}
} // namespace

const records::FieldTable<RemarkList> &RemarkList::jsonFields()
{
    using namespace records;
    // The helper returns a table by value; the static keeps it alive, so the reference handed out
    // stays valid. Returning the helper's result directly would leave that reference dangling.
    static const FieldTable<RemarkList> table = idAndDescription<RemarkList>();
    return table;
}

const records::FieldTable<OrderTypeList> &OrderTypeList::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderTypeList> table = idAndDescription<OrderTypeList>();
    return table;
}

const records::FieldTable<TableReferList> &TableReferList::jsonFields()
{
    using namespace records;
    static const FieldTable<TableReferList> table = idAndDescription<TableReferList>();
    return table;
}

// Has the same shape as the three records before it but its own table, so if one of these replies
// gains a key, that type can get its own list of entries without touching the others.
const records::FieldTable<MoveTableList> &MoveTableList::jsonFields()
{
    using namespace records;
    static const FieldTable<MoveTableList> table = idAndDescription<MoveTableList>();
    return table;
}

} // namespace myAPI
