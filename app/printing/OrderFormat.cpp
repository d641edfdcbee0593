/*
 * Supplies the two tables that turn the shared layout editor into the one for kitchen tickets: the
 * rows to draw and the fields to load and save. They are joined by key alone, so a key used in a
 * row has to be in the field list as well, or its control would never get a loaded value and its
 * edits would never be posted. The base class does the building, loading and saving.
 */
#include "OrderFormat.h"

namespace {

using Kind = LayoutFormState::Kind;
using Row = LayoutFormDialog::Row;

QList<Row> rows()
{
    // The list's order is the order on screen. The ids are only marked here and are translated in
    // addRow(), when the dialog is built. The LogoPrint row also brings in the logo preview and
    // its upload button.
    return {
        {QT_TRID_NOOP("printsetup.Logo"), "LogoPrint", {}, {}, nullptr, false},
        {nullptr, {}, "OrderText", "OrderTextSize", QT_TRID_NOOP("printsetup.OrderCaption"), false},
        {nullptr, {}, "OrderNoText", "OrderNoSize", QT_TRID_NOOP("printsetup.OrderNoCaption"), false},
        {nullptr, {}, "DateText", "DateTextSize", QT_TRID_NOOP("printsetup.DateCaption"), false},
        {nullptr, {}, "UserText", "UserTextSize", QT_TRID_NOOP("printsetup.UserCaption"), false},
        {nullptr, "DeviceIDPrint", "DeviceIDText", "DeviceIDTextSize", QT_TRID_NOOP("printsetup.DeviceCaption"), false},
        {nullptr, {}, "DepartmentText", "DepartmentTextSize", QT_TRID_NOOP("printsetup.DepartmentCaption"), false},
        {nullptr, {}, "TableNoText", "TableNoTextSize", QT_TRID_NOOP("printsetup.TableCaption"), false},
        {QT_TRID_NOOP("printsetup.CustomerName"), "CustomerTextPrint", {}, "CustomerTextSize", nullptr, true},
        {nullptr, {}, "TotalText", {}, QT_TRID_NOOP("printsetup.TotalCaption"), false},
    };
}

} // namespace

LayoutFormState::FormDef OrderFormat::formDef()
{
    LayoutFormState::FormDef s;
    s.docKind = QStringLiteral("ORDER");
    s.loadScript = QStringLiteral("GetOrderFormat.php");
    s.saveScript = QStringLiteral("SaveOrderFormat.php");
    s.logName = QStringLiteral("order format");
    s.needsServer = true;
    // The first name is the key in the load reply, the second goes into the save request, and one
    // cannot be derived from the other: DeviceIDPrint is posted as sSerialNoTextPrint.
    s.fields = {
        {"LogoPrint", "sLogoPrint", Kind::Flag},
        {"DeviceIDPrint", "sSerialNoTextPrint", Kind::Flag},
        {"CustomerTextPrint", "sCustomerPrint", Kind::Flag},
        {"OrderTextSize", "sOrderTextSize", Kind::Size},
        {"OrderNoSize", "sOrderNoSize", Kind::Size},
        {"DateTextSize", "sDateTextSize", Kind::Size},
        {"UserTextSize", "sUserTextSize", Kind::Size},
        {"DeviceIDTextSize", "sSerialNoTextSize", Kind::Size},
        {"DepartmentTextSize", "sDepartmentTextSize", Kind::Size},
        {"TableNoTextSize", "sTableNoTextSize", Kind::Size},
        {"CustomerTextSize", "sCustomerTextSize", Kind::Size},
        {"OrderText", "sOrderText", Kind::Text},
        {"OrderNoText", "sOrderNoText", Kind::Text},
        {"DateText", "sDateText", Kind::Text},
        {"UserText", "sUserText", Kind::Text},
        {"DeviceIDText", "sSerialNoText", Kind::Text},
        {"DepartmentText", "sDepartmentText", Kind::Text},
        {"TableNoText", "sTableNoText", Kind::Text},
        // The ticket prints this caption before the total: stored with the rest.
        {"TotalText", "sTotalText", Kind::Text},
    };
    return s;
}

// Both tables come from functions that need no object, so they can be passed to the base class
// before this one is constructed.
OrderFormat::OrderFormat(const QString &paperSize, QWidget *parent)
    : LayoutFormDialog(formDef(), qtTrId("printsetup.OrderTitle"), rows(), parent)
{
    Q_UNUSED(paperSize);
    setObjectName(QStringLiteral("OrderFormat"));
}
