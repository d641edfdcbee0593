/*
 * Maps the secure-link reply to JSON keys through one shared table. Each entry is of the
 * converting kind that allows absence, matching the optional text members of the struct.
 */
#include "SecurePaymentLinkModel.h"

const records::FieldTable<SecurePaymentLinkModel> &SecurePaymentLinkModel::jsonFields()
{
    using namespace records;
    // The keys start in lower case and keep inner capitals, as in "userEMail" and "postBackURL";
    // JSON keys are case-sensitive, so a change of case would make the field count as absent.
    static const FieldTable<SecurePaymentLinkModel> table{
        convertedOrAbsent(&SecurePaymentLinkModel::merchant, "merchant"),
        convertedOrAbsent(&SecurePaymentLinkModel::payValue, "payValue"),
        convertedOrAbsent(&SecurePaymentLinkModel::orderDetail, "orderDetail"),
        convertedOrAbsent(&SecurePaymentLinkModel::expireDate, "expireDate"),
        convertedOrAbsent(&SecurePaymentLinkModel::userEMail, "userEMail"),
        convertedOrAbsent(&SecurePaymentLinkModel::userTelNo, "userTelNo"),
        convertedOrAbsent(&SecurePaymentLinkModel::postBackURL, "postBackURL"),
        convertedOrAbsent(&SecurePaymentLinkModel::returnURL, "returnURL"),
        convertedOrAbsent(&SecurePaymentLinkModel::remark, "remark"),
        convertedOrAbsent(&SecurePaymentLinkModel::monthInstallment, "monthInstallment"),
        convertedOrAbsent(&SecurePaymentLinkModel::bankInstallment, "bankInstallment"),
        convertedOrAbsent(&SecurePaymentLinkModel::oneTime, "oneTime"),
        convertedOrAbsent(&SecurePaymentLinkModel::refNo, "refNo"),
    };
    return table;
}

