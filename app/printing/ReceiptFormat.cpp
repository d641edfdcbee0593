/*
 * Describes one form, used for receipts, counter-sale bills and check lists, and leaves its
 * running to LayoutFormDialog. Two tables have to agree: formDef() names each value with its
 * request field and kind, and receiptRows() lays out the editor's rows by those same names. The
 * document type picks the window title and goes into the definition as docKind; rows, fields and
 * scripts are the same for the three.
 */
#include "ReceiptFormat.h"

namespace {

using Kind = LayoutFormState::Kind;
using Row = LayoutFormDialog::Row;

// Any type other than RECEIPT and POS gets the check list title, an empty or unknown one included.
QString titleOf(const QString &docType)
{
    if (docType == QLatin1String("RECEIPT"))
        return qtTrId("printsetup.ReceiptTitle");
    if (docType == QLatin1String("POS"))
        return qtTrId("printsetup.PosTitle");
    return qtTrId("printsetup.CheckTitle");
}

// A row starts with a caption id or null, then come the keys of its flag, its text and its size,
// left empty where it has none. A key has to be among the fields of formDef() with the fitting
// kind: the phone row uses PhoneTextPrint as Flag, PhoneText as Text and PhoneTextSize as Size.
// Some flags stand in two rows, such as ReceiptNoTextPrint in a heading and in the line below it,
// so both refer to one value.
QList<Row> receiptRows()
{
    return {
        {QT_TRID_NOOP("printsetup.Logo"), "LogoPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.OwnerName"), {}, "OwnerName", "OwnerNameSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.AddressHeading"), "AddressPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Address1"), {}, "Address", "AddressSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.Address2"), {}, "Address2", {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Address3"), {}, "Address3", {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Phone"), "PhoneTextPrint", "PhoneText", "PhoneTextSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.ReceiptTextHeading"), "ReceiptTextPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.ReceiptText1"), {}, "ReceiptText", "ReceiptTextSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.ReceiptText2"), {}, "ReceiptText2", {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.ReceiptNoHeading"), "ReceiptNoTextPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.ReceiptNo"), "ReceiptNoTextPrint", "ReceiptNoText", "ReceiptNoTextSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.DateTime"), "DateTextPrint", "DateText", "DateTextSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.CashierHeading"), "CashierTextPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Cashier"), "CashierTextPrint", "CashierText", "CashierTextSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.MachineHeading"), "SerialNoTextPrint", {}, {}, nullptr, false},
        {nullptr, "SerialNoTextPrint", "SerialNoText", "SerialNoTextSize", QT_TRID_NOOP("printsetup.MachineHeading"), false},
        {QT_TRID_NOOP("printsetup.Customer"), "CustomerPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.TableHeading"), "TableNoTextPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Table"), "TableNoTextPrint", "TableNoText", "TableNoTextSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.FooterHeading"), "FooterTextPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Footer1"), {}, "FooterText", "FooterTextSize", nullptr, false},
        {QT_TRID_NOOP("printsetup.Footer2"), {}, "FooterText2", {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Footer3"), {}, "FooterText3", {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.TotalCaption"), {}, "TotalAmountText", {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.EcoPrint"), "EcoPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.QrCode"), "QrPrint", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.Buzzer"), "AlarmBuzzer", {}, {}, nullptr, false},
        {QT_TRID_NOOP("printsetup.CashDrawer"), "OpenDrawer", {}, {}, nullptr, false},
    };
}

} // namespace

LayoutFormState::FormDef ReceiptFormat::formDef(const QString &docType)
{
    LayoutFormState::FormDef s;
    s.docKind = docType;
    s.loadScript = QStringLiteral("GetBillFormat.php");
    s.saveScript = QStringLiteral("SaveBillFormat.php");
    s.logName = QStringLiteral("receipt format");
    // Not all fields have a row: OwnerNamePrint, CustomerSize, QrPrintText and DiscountText, for
    // instance, belong to the form but are not offered by receiptRows().
    const QStringList flags{"LogoPrint", "OwnerNamePrint", "AddressPrint", "PhoneTextPrint", "ReceiptTextPrint",
                            "ReceiptNoTextPrint", "DateTextPrint", "CashierTextPrint", "SerialNoTextPrint",
                            "CustomerPrint", "TableNoTextPrint", "FooterTextPrint", "AlarmBuzzer", "OpenDrawer",
                            "EcoPrint", "QrPrint"};
    const QStringList sizes{"OwnerNameSize", "AddressSize", "PhoneTextSize", "ReceiptTextSize", "ReceiptNoTextSize",
                            "DateTextSize", "CashierTextSize", "SerialNoTextSize", "CustomerSize",
                            "TableNoTextSize", "FooterTextSize"};
    const QStringList texts{"OwnerName", "Address", "Address2", "Address3", "PhoneText", "ReceiptText",
                            "ReceiptText2", "ReceiptNoText", "DateText", "CashierText", "SerialNoText",
                            "TableNoText", "FooterText", "FooterText2", "FooterText3", "TotalAmountText",
                            "DiscountText", "AmountText", "ChargeText", "TaxText", "GrandTotalAmountText",
                            "ReceiptAmountText", "ChangeAmountText", "PayWithCreditText", "PayWithOtherText"};
    // The request name is the key with an s in front, so LogoPrint becomes sLogoPrint; renaming a
    // key changes the request too.
    auto add = [&s](const QString &key, Kind kind) { s.fields.append({key, QStringLiteral("s") + key, kind}); };
    for (const QString &k : flags)
        add(k, Kind::Flag);
    // The list keeps the order of adding: 16 flags, this text, 11 sizes and 25 texts, 53 fields in
    // all.
    add(QStringLiteral("QrPrintText"), Kind::Text);
    for (const QString &k : sizes)
        add(k, Kind::Size);
    for (const QString &k : texts)
        add(k, Kind::Text);
    return s;
}

// The base class takes its whole definition before this object is built, so formDef() is static
// and the title and rows come from free functions. paperSize has no effect on the form.
ReceiptFormat::ReceiptFormat(const QString &paperSize, const QString &docType, QWidget *parent)
    : LayoutFormDialog(formDef(docType), titleOf(docType), receiptRows(), parent)
{
    Q_UNUSED(paperSize);
    setObjectName(QStringLiteral("ReceiptFormat"));
}
