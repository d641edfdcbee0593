/*
 * Carries a whole print layout as text, switches and sizes included, so each value has to be
 * interpreted where it is used. Many parts of the bill come as a group of a print switch, a
 * wording and a size.
 */
#pragma once

#include "records/JsonRecord.h"

// The print layout of a bill (receipt, counter-sale bill or check list) for
// one document type and paper width. Switches are on only for "1"; sizes are
// "S" to "XXL"; `printReceiptAuto` "N" means ask before printing.
struct BillFormatModel {
    QString docType;
    QString logoPrint;
    QString ownerNamePrint;
    QString ownerName;
    QString ownerNameSize;
    QString addressPrint;
    // The three address lines share one switch and one size.
    QString address;
    QString address2;
    QString address3;
    QString addressSize;
    QString phoneTextPrint;
    QString phoneText;
    QString phoneTextSize;
    QString zipCodeTextPrint;
    QString zipCodeText;
    QString zipCodeTextSize;
    QString receiptTextPrint;
    QString receiptText;
    QString receiptText2;
    QString receiptText3;
    QString receiptTextSize;
    QString receiptNoTextPrint;
    QString receiptNoText;
    QString receiptNoTextSize;
    QString dateTextPrint;
    QString dateText;
    QString dateTextSize;
    QString cashierTextPrint;
    QString cashierText;
    QString cashierTextSize;
    QString serialNoTextPrint;
    QString serialNoText;
    QString serialNoTextSize;
    // Has a switch and a size but no wording field, unlike the note below.
    QString customerPrint;
    QString customerSize;
    QString notePrint;
    QString noteText;
    QString noteSize;
    QString tableNoTextPrint;
    QString tableNoText;
    QString tableNoTextSize;
    // From here to `payWithOtherText` there are only wordings, with no switch or size of their
    // own.
    QString totalAmountText;
    QString discountText;
    QString amountText;
    QString chargeText;
    QString taxText;
    QString grandTotalAmountText;
    QString receiptAmountText;
    QString changeAmountText;
    QString payWithCreditText;
    QString payWithOtherText;
    QString footerTextPrint;
    QString footerText;
    QString footerText2;
    QString footerText3;
    QString footerTextSize;
    QString alarmBuzzer;
    QString openDrawer;
    QString qrCodePrint;
    QString qrCodeLink;
    QString qty1NotPrint;
    QString printReceiptAuto;

    static const records::FieldTable<BillFormatModel> &jsonFields();
    // Compares the raw text, so "0" and an empty switch make two layouts unequal although both
    // mean off.
    bool operator==(const BillFormatModel &) const = default;
};

