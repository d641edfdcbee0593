/*
 * Ties the members of the stock records to the JSON keys of the service's replies. Each
 * jsonFields() builds its table once, on the first call, and returns a reference that stays good
 * for the rest of the run. The reading itself is done by the records helpers from these tables, so
 * a new member stays unfilled until it gets an entry here. Key names do not always match member
 * names, and the same key can feed different members in different records.
 */
#include "StockReplyRecords.h"

const records::FieldTable<StockProductRow> &StockProductRow::jsonFields()
{
    using namespace records;
    // "Description" fills the product type's name here, not the product's own text, and
    // "ProductImageFile" is the file name StockProductModel appends to its picture base.
    // ProductNameFull is the one entry made with convertedOrAbsent.
    static const FieldTable<StockProductRow> table{
        converted(&StockProductRow::productTypeName, "Description"),
        convertedOrAbsent(&StockProductRow::productNameFull, "ProductNameFull"),
        converted(&StockProductRow::productName, "ProductName"),
        converted(&StockProductRow::productImage, "ProductImageFile"),
        converted(&StockProductRow::productTypeID, "ProductTypeID"),
        converted(&StockProductRow::recordID, "RecordID"),
        converted(&StockProductRow::productID, "ProductID"),
        converted(&StockProductRow::item, "Item"),
        converted(&StockProductRow::cost, "Cost"),
        converted(&StockProductRow::price, "Price"),
        converted(&StockProductRow::barCode, "BarCode"),
        converted(&StockProductRow::onHand, "OnHand"),
        converted(&StockProductRow::minimumStock, "MinimumStock"),
    };
    return table;
}

const records::FieldTable<ProductTypeEntry> &ProductTypeEntry::jsonFields()
{
    using namespace records;
    // The type's id comes from "RecordID"; loadProductTypes() puts it in the ids list and the
    // description beside it in labels.
    static const FieldTable<ProductTypeEntry> table{
        converted(&ProductTypeEntry::productType, "RecordID"),
        converted(&ProductTypeEntry::description, "Description"),
    };
    return table;
}

const records::FieldTable<StockTempLine> &StockTempLine::jsonFields()
{
    using namespace records;
    // The item number is under "ProductItem" here, while StockProductRow and ChoiceBarCodeRow read
    // theirs from "Item".
    static const FieldTable<StockTempLine> table{
        converted(&StockTempLine::recordID, "RecordID"),
        converted(&StockTempLine::productID, "ProductID"),
        converted(&StockTempLine::productItem, "ProductItem"),
        converted(&StockTempLine::productName, "ProductName"),
        converted(&StockTempLine::qty, "Qty"),
        converted(&StockTempLine::cost, "Cost"),
        converted(&StockTempLine::price, "Price"),
    };
    return table;
}

const records::FieldTable<ChoiceBarCodeRow> &ChoiceBarCodeRow::jsonFields()
{
    using namespace records;
    // The three choice values have a numbered key each, so each needs its own entry.
    static const FieldTable<ChoiceBarCodeRow> table{
        converted(&ChoiceBarCodeRow::recordID, "RecordID"),
        converted(&ChoiceBarCodeRow::item, "Item"),
        converted(&ChoiceBarCodeRow::cost, "Cost"),
        converted(&ChoiceBarCodeRow::price, "Price"),
        converted(&ChoiceBarCodeRow::productName, "ProductName"),
        converted(&ChoiceBarCodeRow::choiceValue1, "ChoiceValue1"),
        converted(&ChoiceBarCodeRow::choiceValue2, "ChoiceValue2"),
        converted(&ChoiceBarCodeRow::choiceValue3, "ChoiceValue3"),
    };
    return table;
}

const records::FieldTable<ChoiceItemRow> &ChoiceItemRow::jsonFields()
{
    using namespace records;
    // Holds stock and prices alone, with no key naming the item, so a row cannot be told apart by
    // its own content.
    static const FieldTable<ChoiceItemRow> table{
        converted(&ChoiceItemRow::onHand, "OnHand"),
        converted(&ChoiceItemRow::cost, "Cost"),
        converted(&ChoiceItemRow::price, "Price"),
    };
    return table;
}

const records::FieldTable<StockMovement> &StockMovement::jsonFields()
{
    using namespace records;
    // BefQty and Qty stay text until StockMovementDelegate turns them into numbers and derives the
    // quantity after. DocDate and DocTime are separate keys, drawn on separate rows of the tile.
    static const FieldTable<StockMovement> table{
        converted(&StockMovement::docType, "DocType"),
        converted(&StockMovement::docNo, "DocNo"),
        converted(&StockMovement::docRefer, "DocRefer"),
        converted(&StockMovement::docDate, "DocDate"),
        converted(&StockMovement::docTime, "DocTime"),
        converted(&StockMovement::userName, "UserName"),
        converted(&StockMovement::befQty, "BefQty"),
        converted(&StockMovement::qty, "Qty"),
        converted(&StockMovement::cost, "Cost"),
        converted(&StockMovement::price, "Price"),
    };
    return table;
}

const records::FieldTable<StockTransRow> &StockTransRow::jsonFields()
{
    using namespace records;
    // The date comes under "DMY", unlike the "DocDate" of a StockMovement, so the two records
    // cannot share a table.
    static const FieldTable<StockTransRow> table{
        converted(&StockTransRow::status, "Status"),
        converted(&StockTransRow::docType, "DocType"),
        converted(&StockTransRow::docNo, "DocNo"),
        converted(&StockTransRow::docRefer, "DocRefer"),
        converted(&StockTransRow::dmy, "DMY"),
        converted(&StockTransRow::userName, "UserName"),
    };
    return table;
}

const records::FieldTable<StockTransLine> &StockTransLine::jsonFields()
{
    using namespace records;
    // Here "Description" fills the member of the same name, whereas in StockProductRow that key
    // fills productTypeName.
    static const FieldTable<StockTransLine> table{
        converted(&StockTransLine::item, "Item"),
        converted(&StockTransLine::description, "Description"),
        converted(&StockTransLine::qty, "Qty"),
        converted(&StockTransLine::cost, "Cost"),
        converted(&StockTransLine::price, "Price"),
    };
    return table;
}
