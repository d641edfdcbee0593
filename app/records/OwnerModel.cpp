/*
 * Ties the shop record's texts to their JSON keys, from address and tax data to payment, order and
 * printing settings. The fields are all strict, and each key is spelled out because the keys
 * follow no single style: "TaxRate" starts with a capital, "mPOS" doesn't, and "logo_header" uses
 * an underscore.
 */
#include "OwnerModel.h"

// Each call returns the same static table, which describes the members of OwnerModel and holds no
// shop data itself.
const records::FieldTable<OwnerModel> &OwnerModel::jsonFields()
{
    using namespace records;
    // A new setting needs both a member in OwnerModel and an entry here; a member without an entry
    // still compiles but has no JSON key.
    static const FieldTable<OwnerModel> table{
        strict(&OwnerModel::ownerID, "OwnerID"),
        strict(&OwnerModel::name, "Name"),
        strict(&OwnerModel::branch, "Branch"),
        strict(&OwnerModel::address1, "Address1"),
        strict(&OwnerModel::address2, "Address2"),
        strict(&OwnerModel::zipCode, "ZipCode"),
        strict(&OwnerModel::phone, "Phone"),
        strict(&OwnerModel::fax, "Fax"),
        strict(&OwnerModel::email, "Email"),
        strict(&OwnerModel::taxID, "TaxID"),
        strict(&OwnerModel::taxRate, "TaxRate"),
        strict(&OwnerModel::taxType, "TaxType"),
        strict(&OwnerModel::docTitle, "DocTitle"),
        strict(&OwnerModel::currencyType, "CurrencyType"),
        strict(&OwnerModel::docNo, "DocNo"),
        strict(&OwnerModel::mPOS, "mPOS"),
        strict(&OwnerModel::mPOSMerchant, "mPOSMerchant"),
        strict(&OwnerModel::promptPayNo, "PromptPayNo"),
        strict(&OwnerModel::promptPayName, "PromptPayName"),
        strict(&OwnerModel::logoHeader, "logo_header"),
        strict(&OwnerModel::dateFormat, "DateFormat"),
        strict(&OwnerModel::serviceCharge, "ServiceCharge"),
        strict(&OwnerModel::serviceChargeType, "ServiceChargeType"),
        strict(&OwnerModel::selfOrder, "SelfOrder"),
        strict(&OwnerModel::ip, "IP"),
        strict(&OwnerModel::closeOrder, "CloseOrder"),
        strict(&OwnerModel::posCheckoutShowKds, "pos_checkout_show_kds"),
        strict(&OwnerModel::posPrintOrder, "pos_print_order"),
        strict(&OwnerModel::receiptMixItem, "ReceiptMixItem"),
        strict(&OwnerModel::openDrawer, "OpenDrawer"),
        strict(&OwnerModel::orderShowTable, "OrderShowTable"),
        strict(&OwnerModel::crossPrintOrder, "CrossPrintOrder"),
        strict(&OwnerModel::crossPrintReceipt, "CrossPrintReceipt"),
    };
    return table;
}

