// Each record's reading rules and map form, as the screens and the print
// layer rely on them: which keys fail a read, which are defaults, which keys
// the map writes, under which names and in which order.

#include "records/AllOrderAmount.h"
#include "records/BankMasterModel.h"
#include "records/BestSeatModel.h"
#include "records/BillDetailModel.h"
#include "records/BillFormatModel.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/CloudList.h"
#include "records/CostSaleModel.h"
#include "records/CouponModel.h"
#include "records/CustomerModel.h"
#include "records/DailySale.h"
#include "records/DailySaleModel.h"
#include "records/DepartmentModel.h"
#include "records/DepartmentPrinterModel.h"
#include "records/DepartmentProductTypeModel.h"
#include "records/LedgerListDetailModel.h"
#include "records/LedgerListModel.h"
#include "records/ListViewModel.h"
#include "records/MenuListModel.h"
#include "records/MerchantInfoModel.h"
#include "records/OptionItemModel.h"
#include "records/OptionModel.h"
#include "records/OrderDetailDepartmentModel.h"
#include "records/OrderDetailModel.h"
#include "records/OrderFormatModel.h"
#include "records/OrderGroupItemModel.h"
#include "records/OrderHeaderModel.h"
#include "records/OrderKdsModel.h"
#include "records/OrderListModel.h"
#include "records/OrderTableModel.h"
#include "records/OrderTransModel.h"
#include "records/OwnerModel.h"
#include "records/PaymentProviderModel.h"
#include "records/PaymentTypeModel.h"
#include "records/PrepareCloseShiftModel.h"
#include "records/PrinterBrandModel.h"
#include "records/PrinterDepartmentCheckModel.h"
#include "records/PrinterListModel.h"
#include "records/PrinterModel.h"
#include "records/ProductBestSellerModel.h"
#include "records/ProductModel.h"
#include "records/ProductTypeModel.h"
#include "records/ReceiptItemModel.h"
#include "records/ReceiptListModel.h"
#include "records/ReceiptPrinterModel.h"
#include "records/ReportBillModel.h"
#include "records/SecurePaymentLinkModel.h"
#include "records/ServerInfoModel.h"
#include "records/StockDetailModel.h"
#include "records/StockHeaderModel.h"
#include "records/ViewListPaymentGroupModel.h"
#include "records/ZoneTableModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

namespace {

using Reader = std::function<std::optional<records::OrderedMap>(const QByteArray &)>;
using KeyList = std::function<QStringList()>;

// Hides the record type behind plain functions, so that test rows can pick a record by its name in
// a string. kindOf fills in all three for one type.
struct Kind {
    Reader read;      // one object -> its ordered map, or nullopt
    KeyList readKeys; // every key the reader reads, each with a text value
    std::function<QString(const QByteArray &)> selfCheck; // "" when a full row reads back key for key
};

template<class R>
Kind kindOf()
{
    Kind k;
    // The lambda captures nothing, as the type R is fixed when the template is instantiated. A
    // failed read stays apart from a record with an empty map by giving nullopt.
    k.read = [](const QByteArray &json) -> std::optional<records::OrderedMap> {
        const auto r = records::readObject<R>(json);
        if (!r)
            return std::nullopt;
        return records::toMap(*r);
    };
    // Uses the input name of each field, which may differ from the name the map writes. Fields
    // marked NotRead are left out, so a row built from these keys holds only what the reader looks
    // at.
    k.readKeys = [] {
        QStringList keys;
        for (const auto &f : R::jsonFields()) {
            if (f.rule != records::Rule::NotRead)
                keys << QString(f.key);
        }
        return keys;
    };
    // Relies on the rows made by fullRow, where each value is the name of its own key. Two fields
    // bound to each other's keys would then show the wrong text.
    k.selfCheck = [](const QByteArray &row) -> QString {
        const auto r = records::readObject<R>(row);
        if (!r)
            return QStringLiteral("row does not read");
        const records::OrderedMap map = records::toMap(*r);
        for (const auto &f : R::jsonFields()) {
            // These fields cannot carry their own key as text: unwritten ones have no map entry,
            // constants show a fixed text, NotRead ones were not in the row, and DateTime holds a
            // real date.
            if (!f.written || f.writeConstant || f.rule == records::Rule::NotRead || f.key == "DateTime")
                continue;
            // Looks the entry up by its written name but compares the value with the read name. In
            // ReceiptListModel, for example, the entry "ProductItem" must hold the text "Item".
            const auto it = std::find_if(map.begin(), map.end(),
                                         [&](const auto &kv) { return kv.first == f.outputKey(); });
            // The end check comes first, because a field missing from the map leaves nothing to
            // dereference.
            if (it == map.end() || it->second.toString() != QString(f.key))
                return QString(f.key) + QStringLiteral(" does not carry its own value");
        }
        // Puts the same row into a list twice. Both elements must equal the record read alone, so
        // the list route may neither mix up rows nor leave out fields.
        const auto list = records::readList<R>("[" + row + "," + row + "]");
        if (!list || list->size() != 2 || list->at(0) != *r || list->at(1) != *r)
            return QStringLiteral("a list of two rows does not read as two records");
        // A null QString counts as empty, which everyRecordReadsAFullRow takes as success.
        return {};
    };
    return k;
}

// The registry that links the record names in the test rows to their types. A record gets the
// full-row test only by being listed here, and the spelling must match the rows exactly, as
// lookups are by text.
const QHash<QString, Kind> &kinds()
{
    // Built on the first call and then shared by all tests. QHash has no fixed order, so code that
    // needs one has to sort the keys itself.
    static const QHash<QString, Kind> all{
        {"AllOrderAmount", kindOf<AllOrderAmount>()},
        {"BankMasterModel", kindOf<BankMasterModel>()},
        {"BestSeatModel", kindOf<BestSeatModel>()},
        {"BillDetailModel", kindOf<BillDetailModel>()},
        {"BillFormatModel", kindOf<BillFormatModel>()},
        {"BillHeaderModel", kindOf<BillHeaderModel>()},
        {"BillPaymentModel", kindOf<BillPaymentModel>()},
        {"CloudList", kindOf<CloudList>()},
        {"CostSaleModel", kindOf<CostSaleModel>()},
        {"CouponModel", kindOf<CouponModel>()},
        {"CustomerModel", kindOf<CustomerModel>()},
        {"DailySale", kindOf<DailySale>()},
        {"DailySaleModel", kindOf<DailySaleModel>()},
        {"DepartmentModel", kindOf<DepartmentModel>()},
        {"DepartmentPrinterModel", kindOf<DepartmentPrinterModel>()},
        {"DepartmentProductTypeModel", kindOf<DepartmentProductTypeModel>()},
        {"LedgerListDetailModel", kindOf<LedgerListDetailModel>()},
        {"LedgerListModel", kindOf<LedgerListModel>()},
        {"ListViewModel", kindOf<ListViewModel>()},
        {"MenuListModel", kindOf<MenuListModel>()},
        {"MerchantInfoModel", kindOf<MerchantInfoModel>()},
        {"OptionItemModel", kindOf<OptionItemModel>()},
        {"OptionModel", kindOf<OptionModel>()},
        {"OrderDetailDepartmentModel", kindOf<OrderDetailDepartmentModel>()},
        {"OrderDetailModel", kindOf<OrderDetailModel>()},
        {"OrderFormatModel", kindOf<OrderFormatModel>()},
        {"OrderGroupItemModel", kindOf<OrderGroupItemModel>()},
        {"OrderHeaderModel", kindOf<OrderHeaderModel>()},
        {"OrderKdsModel", kindOf<OrderKdsModel>()},
        {"OrderListModel", kindOf<OrderListModel>()},
        {"OrderTableModel", kindOf<OrderTableModel>()},
        {"OrderTransModel", kindOf<OrderTransModel>()},
        {"OwnerModel", kindOf<OwnerModel>()},
        {"PaymentProviderModel", kindOf<PaymentProviderModel>()},
        {"PaymentTypeModel", kindOf<PaymentTypeModel>()},
        {"PrepareCloseShiftModel", kindOf<PrepareCloseShiftModel>()},
        {"PrinterBrandModel", kindOf<PrinterBrandModel>()},
        {"PrinterDepartmentCheckModel", kindOf<PrinterDepartmentCheckModel>()},
        {"PrinterListModel", kindOf<PrinterListModel>()},
        {"PrinterModel", kindOf<PrinterModel>()},
        {"ProductBestSellerModel", kindOf<ProductBestSellerModel>()},
        {"ProductModel", kindOf<ProductModel>()},
        {"ProductTypeModel", kindOf<ProductTypeModel>()},
        {"ReceiptItemModel", kindOf<ReceiptItemModel>()},
        {"ReceiptListModel", kindOf<ReceiptListModel>()},
        {"ReceiptPrinterModel", kindOf<ReceiptPrinterModel>()},
        {"ReportBillModel", kindOf<ReportBillModel>()},
        {"SecurePaymentLinkModel", kindOf<SecurePaymentLinkModel>()},
        {"ServerInfoModel", kindOf<ServerInfoModel>()},
        {"StockDetailModel", kindOf<StockDetailModel>()},
        {"StockHeaderModel", kindOf<StockHeaderModel>()},
        {"ViewListPaymentGroupModel", kindOf<ViewListPaymentGroupModel>()},
        {"ZoneTableModel", kindOf<ZoneTableModel>()},
    };
    return all;
}

// A complete row as (key, raw JSON value) pairs: every key the record reads,
// its value the key itself ("DateTime" a real date and time).
using RawRow = QList<QPair<QString, QByteArray>>;

// Builds the starting point that rowWith then edits. The name must be in kinds(): an unknown one
// gives an empty Kind, and calling its readKeys would throw std::bad_function_call.
RawRow fullRow(const QString &record)
{
    RawRow row;
    for (const QString &k : kinds().value(record).readKeys()) {
        // The key name is no date, and the printer record refuses a DateTime it cannot parse, so
        // this one key gets a real value.
        const QString v = k == u"DateTime" ? QStringLiteral("2024-03-01 10:15:00") : k;
        // Stored as raw JSON with its quotes, for example "RecordID" including the quote marks.
        // Nothing is escaped, which works as long as the keys need no escaping.
        row.append({k, '"' + v.toUtf8() + '"'});
    }
    return row;
}

// Writes the object by hand because QJsonObject would sort the keys and lose the written form of
// numbers such as 150.0. An empty row gives {}.
QByteArray bytesOf(const RawRow &row)
{
    QByteArray out = "{";
    for (const auto &[k, v] : row) {
        // A size above 1 means that a pair already follows the opening brace, so the first pair
        // gets no comma in front.
        if (out.size() > 1)
            out += ',';
        out += '"' + k.toUtf8() + "\":" + v;
    }
    return out + '}';
}

// A full row with edits: "Key=json" sets the key to that raw JSON value (so
// numbers keep their written form), "-Key" removes it, "{}" empties the row.
QByteArray rowWith(const QString &record, const QStringList &edits)
{
    // The edits are applied from left to right, so "{}" has to come before the keys that should
    // remain. {"{}", "RecordID=\"1\""} gives an object with RecordID alone.
    RawRow row = fullRow(record);
    for (const QString &e : edits) {
        if (e == u"{}") {
            row.clear();
            continue;
        }
        const bool remove = e.startsWith(u'-');
        // Splits at the first '=', so the JSON value may contain further ones. An edit that
        // removes a key has no '=' and ignores this index.
        const qsizetype eq = e.indexOf(u'=');
        const QString key = remove ? e.mid(1) : e.left(eq);
        // The old pair goes first in both cases, so setting a key replaces it and never leaves it
        // in the row twice. The new pair lands at the end, and removing a key that is not there
        // changes nothing.
        row.removeIf([&](const auto &kv) { return kv.first == key; });
        if (!remove)
            row.append({key, e.mid(eq + 1).toUtf8()});
    }
    return bytesOf(row);
}

// Gives map values a text form the expectations can name. Absent, empty and date values each look
// different: "null", "" and "dt:" followed by the ISO form.
QString shown(const QVariant &v)
{
    // An absent field is held in the map as an invalid QVariant. Its toString() would give "", the
    // same as an empty text, so it must be caught before the last line.
    if (!v.isValid())
        return QStringLiteral("null");
    // The prefix proves that the map holds a real QDateTime and not a text that looks like one.
    // 2024-03-01 10:15:00 shows as dt:2024-03-01T10:15:00.000.
    if (v.typeId() == QMetaType::QDateTime)
        return QStringLiteral("dt:") + v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

} // namespace

// The tests with a _data partner drive the records by name through kinds(), while the others build
// typed records directly to check what cannot be put into a row.
class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void everyRecordReadsAFullRow_data();
    void everyRecordReadsAFullRow();
    void readAndMap_data();
    void readAndMap();
    void mapKeyOrder_data();
    void mapKeyOrder();
    void constantsInPlaceOfFields();
    void barCodeProductIsPartial();
    void bankListReply_data();
    void bankListReply();
    void equalListAndDepartmentMaps();
    void providerText();
};

// Makes one row per registered record, so a new entry in kinds() is covered without touching this
// test.
void TestRecords::everyRecordReadsAFullRow_data()
{
    QTest::addColumn<QString>("record");
    QStringList names = kinds().keys();
    // QHash may order its keys differently from run to run, and sorting keeps the test output
    // stable.
    names.sort();
    for (const QString &n : names)
        QTest::newRow(qPrintable(n)) << n;
}

void TestRecords::everyRecordReadsAFullRow()
{
    // A full row reads, every field carries its own key's value, and a list
    // of two such rows gives two records in order.
    QFETCH(QString, record);
    // On a const hash, operator[] returns a copy, and binding it to a const reference keeps it
    // alive until the end of the function.
    const Kind &k = kinds()[record];
    const QByteArray row = bytesOf(fullRow(record));
    const QString problem = k.selfCheck(row);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The same row that has just been read must fail once it is wrapped in a list, so the object
    // reader does not unwrap a single element.
    QVERIFY(!k.read("[" + row + "]")); // a list is not an object
    // The quotes inside the row are not escaped, so the text ends at the first of them and the
    // rest is stray input. The read must fail and not pick out the object.
    QVERIFY(!k.read("\"" + row + "\""));
}

// Each row starts from a full row of the record, changes a few keys and names just the map entries
// that matter. Entries it does not name are not compared, so complete key lists are left to
// mapKeyOrder.
void TestRecords::readAndMap_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("edits");  // changes to a full row (see rowWith)
    QTest::addColumn<QStringList>("expect"); // "Key=text", "Key=null", "!Key" (not in the map), or {"FAIL"}

    // Must be the whole expectation, because readAndMap compares the list as one and does not look
    // for FAIL among other entries.
    const QStringList fail{"FAIL"};
    // Keeps the table below to one call per case: the label, the record name, the edits and the
    // expected entries.
    auto row = [](const char *name, const char *record, QStringList edits, QStringList expect) {
        QTest::newRow(name) << QString::fromLatin1(record) << edits << expect;
    };

    // Bill header: everything converted, never fails.
    row("header: number", "BillHeaderModel", {"GrandTotalAmount=150"}, {"GrandTotalAmount=150"});
    row("header: fraction", "BillHeaderModel", {"GrandTotalAmount=150.5"}, {"GrandTotalAmount=150.5"});
    // The value goes into the row as raw text, so the reader does see 150.0 and not 150, and the
    // ".0" has to survive.
    row("header: whole with point", "BillHeaderModel", {"GrandTotalAmount=150.0"}, {"GrandTotalAmount=150.0"});
    row("header: boolean", "BillHeaderModel", {"GrandTotalAmount=true"}, {"GrandTotalAmount=true"});
    row("header: missing note", "BillHeaderModel", {"-Note"}, {"Note="});
    // With an empty object each missing converted key falls back to "", so even a reply without a
    // single known key gives a usable header.
    row("header: no keys at all", "BillHeaderModel", {"{}"}, {"Status=", "TableName=", "DMY="});
    // Bill line and payment: strict.
    row("line: number quantity", "BillDetailModel", {"Qty=2"}, fail);
    row("line: no OptionID", "BillDetailModel", {"-OptionID"}, fail);
    row("line: null remark", "BillDetailModel", {"Remark=null"}, fail);
    // An unknown key is skipped whatever its value is, here a list, and does not find its way into
    // the map.
    row("payment: extra key ignored", "BillPaymentModel", {"Extra=[1,2]"}, {"PayAmount=PayAmount", "!Extra"});
    row("payment: missing refer", "BillPaymentModel", {"-ReferNo"}, fail);
    // Payment type: read "PaymentGateway", written "paymentGateway".
    row("payment type: gateway renamed", "PaymentTypeModel", {"PaymentGateway=\"PaySolution\""},
        {"paymentGateway=PaySolution", "!PaymentGateway"});
    row("payment type: no gateway", "PaymentTypeModel", {"-PaymentGateway"}, fail);
    // The written name is not accepted for reading, so the map of a payment type cannot be fed
    // back to the reader unchanged.
    row("payment type: lower-case gateway only", "PaymentTypeModel",
        {"-PaymentGateway", "paymentGateway=\"PaySolution\""}, fail);
    // Layouts: lenient "".
    row("layout: missing footer", "BillFormatModel", {"-FooterText3"}, {"FooterText3=", "DocType=DocType"});
    // Lenient forgives a missing or null value, not a wrong kind: a number still fails the layout.
    row("layout: number footer", "BillFormatModel", {"FooterText3=1"}, fail);
    // One key is enough for a layout, and the others come out as "".
    row("layout: only DocType", "BillFormatModel", {"{}", "DocType=\"RECEIPT80\""},
        {"DocType=RECEIPT80", "LogoPrint=", "OpenDrawer=", "PrintReceiptAuto="});
    row("ticket layout: null size", "OrderFormatModel", {"ItemTextSize=null"}, {"ItemTextSize="});
    row("ticket layout: boolean", "OrderFormatModel", {"Print2Lang=true"}, fail);
    // Orders.
    row("order header: no BillNo", "OrderHeaderModel", {"-BillNo"}, fail);
    row("order header: number persons", "OrderHeaderModel", {"PersonQTY=4"}, fail);
    row("department line: no option charge", "OrderDetailDepartmentModel", {"-OptionValue3"}, {"!OptionValue3"});
    // Shows two defaults in one record: a missing choice value becomes "0" and a missing remark
    // becomes "".
    row("department line: no choice", "OrderDetailDepartmentModel", {"-ChoiceValue2", "-Remark"},
        {"ChoiceValue2=0", "Remark="});
    // The option charges are left out of the map, yet they are still checked on reading, so one
    // sent as a number fails the line.
    row("department line: number charge", "OrderDetailDepartmentModel", {"OptionValue3=10"}, fail);
    row("department line: charges not written", "OrderDetailDepartmentModel", {},
        {"!OptionValue1", "!OptionValue6", "OptionName1=OptionName1"});
    // "box" is read into the record, but the map writes a fixed empty text under OrderUnit.
    // OrderQty shows that ordinary fields of the same record still carry their value.
    row("order line: unit written empty", "OrderDetailModel", {"OrderUnit=\"box\""},
        {"OrderUnit=", "ProductUrl=", "PrintNode=", "ItemServ=", "ProductTypeID=", "OrderQty=OrderQty"});
    // CustomerCode may be missing while Total_Amount in the next row may not, so the rules differ
    // from field to field within this record.
    row("table: no customer", "OrderTableModel", {"-CustomerCode"}, {"CustomerCode="});
    row("table: no total", "OrderTableModel", {"-Total_Amount"}, fail);
    row("table: underscore keys kept", "OrderTableModel", {"Total_Amount=\"120.00\""}, {"Total_Amount=120.00"});
    // Two keys change their name on the way out: PersonQTY becomes PersonQty and DocDate becomes
    // OrderDate, and the old names must not show up as well.
    row("order list: renamed keys", "OrderTransModel", {"PersonQTY=\"2\"", "DocDate=\"2024-03-01\""},
        {"PersonQty=2", "OrderDate=2024-03-01", "!PersonQTY", "!DocDate"});
    // Keys are matched with their case, so the spelling used in the map does not stand in for the
    // one the reader expects.
    row("order list: PersonQty spelt as written", "OrderTransModel", {"-PersonQTY", "PersonQty=\"2\""}, fail);
    row("kitchen row: number count", "OrderKdsModel", {"ProductCount=3"}, fail);
    row("group item: missing Qty", "OrderGroupItemModel", {"-Qty"}, fail);
    row("order preview: null remark", "OrderListModel", {"Remark=null"}, fail);
    // Printers.
    row("printer: no name", "PrinterModel", {"-PrintName"}, {"PrintName=null", "RecordID=RecordID"});
    // Missing and null both end as an absent field, while the empty text in the next row stays a
    // present one. The map keeps them apart as null and "".
    row("printer: null name", "PrinterModel", {"PrintName=null"}, {"PrintName=null"});
    row("printer: empty name", "PrinterModel", {"PrintName=\"\""}, {"PrintName="});
    row("printer: number name", "PrinterModel", {"PrintName=5"}, fail);
    row("printer: no record id", "PrinterModel", {"-RecordID"}, fail);
    // Most printer keys may be absent, but DateTime is required and must parse: missing, empty and
    // wordy dates all fail the read.
    row("printer: no date", "PrinterModel", {"-DateTime"}, fail);
    row("printer: empty date", "PrinterModel", {"DateTime=\"\""}, fail);
    row("printer: word date", "PrinterModel", {"DateTime=\"soon\""}, fail);
    row("printer: date value", "PrinterModel", {"DateTime=\"2024-03-01 10:15:00\""},
        {"DateTime=dt:2024-03-01T10:15:00.000"});
    // Two keys are enough for a printer, and a date without a time satisfies DateTime. The rest
    // are written as null, not dropped.
    row("printer: only the required keys", "PrinterModel", {"{}", "RecordID=\"1\"", "DateTime=\"2024-03-01\""},
        {"RecordID=1", "DeviceID=null", "DriverID=null"});
    // The reader wants I_BlueTooth and the map writes I-BlueTooth, so the hyphenated spelling
    // alone does not read.
    row("brand: hyphen key only", "PrinterBrandModel", {"-I_BlueTooth", "I-BlueTooth=\"Y\""}, fail);
    row("brand: written with hyphen", "PrinterBrandModel", {"I_BlueTooth=\"Y\""},
        {"I-BlueTooth=Y", "!I_BlueTooth", "I_USB=I_USB"});
    row("department printer: null", "DepartmentPrinterModel", {"Type=null"}, fail);
    row("printer list: number size", "PrinterListModel", {"PaperSize=80"}, fail);
    row("receipt printer: extra key", "ReceiptPrinterModel", {"ReferDesc=\"LAN\""}, {"!ReferDesc"});
    row("printer tick: number", "PrinterDepartmentCheckModel", {"SelectCheck=1"}, fail);
    // Gateway.
    row("merchant: cloud id trimmed", "MerchantInfoModel", {"cloudID=\"  kq47208 \\t\""}, {"cloudID=kq47208"});
    row("merchant: number cloud id", "MerchantInfoModel", {"cloudID=12345"}, {"cloudID=12345"});
    // ApiKey is the first choice and apiKey only the fallback. With both present the lower-case
    // one is ignored, and it is not written under its own name either.
    row("merchant: both api keys", "MerchantInfoModel", {"ApiKey=\"upper\"", "apiKey=\"lower\""},
        {"ApiKey=upper", "!apiKey"});
    row("merchant: lower api key only", "MerchantInfoModel", {"-ApiKey", "apiKey=\"lower\""}, {"ApiKey=lower"});
    // Null counts as missing, so the fallback key is used. An empty ApiKey, as in the next row,
    // counts as a value and stops the search.
    row("merchant: null api key", "MerchantInfoModel", {"ApiKey=null", "apiKey=\"lower\""}, {"ApiKey=lower"});
    row("merchant: empty api key is taken", "MerchantInfoModel", {"ApiKey=\"\"", "apiKey=\"lower\""}, {"ApiKey="});
    row("merchant: no api key", "MerchantInfoModel", {"-ApiKey"}, {"ApiKey="});
    row("merchant: no keys", "MerchantInfoModel", {"{}"}, {"status=", "authKey=", "ApiKey="});
    // A missing payValue stays absent and is written as null, whereas a missing merchant key is
    // written as "".
    row("link: no pay value", "SecurePaymentLinkModel", {"-payValue"}, {"payValue=null", "refNo=refNo"});
    // The number is converted to text, so this field accepts what strict would refuse and still
    // keeps absence apart from an empty text.
    row("link: number pay value", "SecurePaymentLinkModel", {"payValue=150"}, {"payValue=150"});
    row("link: null pay value", "SecurePaymentLinkModel", {"payValue=null"}, {"payValue=null"});
    // Catalogue.
    row("product: no favourites", "ProductModel", {"-Favorites"}, fail);
    // The same key behaves differently in two records: a coupon without Favorites reads with "",
    // while a product without it fails.
    row("coupon: no favourites", "CouponModel", {"-Favorites"}, {"Favorites="});
    row("coupon: number price", "CouponModel", {"Price=20"}, fail);
    row("coupon: null price", "CouponModel", {"Price=null"}, {"Price="});
    row("product type: null", "ProductTypeModel", {"Flag=null"}, fail);
    row("option: number", "OptionModel", {"RecordID=1"}, fail);
    row("option item: missing charge", "OptionItemModel", {"-Charge"}, fail);
    row("department: missing sort", "DepartmentModel", {"-SortID"}, fail);
    row("department type: boolean", "DepartmentProductTypeModel", {"SelectCheck=true"}, fail);
    row("list row: missing status", "ListViewModel", {"-Status"}, fail);
    // Shop, users, accounts.
    row("shop: no CloseOrder", "OwnerModel", {"-CloseOrder"}, fail);
    row("shop: number tax rate", "OwnerModel", {"TaxRate=7"}, fail);
    row("shop: snake keys kept", "OwnerModel", {"pos_checkout_show_kds=\"Y\""},
        {"pos_checkout_show_kds=Y", "logo_header=logo_header"});
    row("customer: number discount", "CustomerModel", {"DiscountPercent=10"}, fail);
    // The bank fields are converted, so a numeric id is accepted and becomes the text "12".
    row("bank: number id", "BankMasterModel", {"id=12"}, {"id=12"});
    row("bank: no keys", "BankMasterModel", {"{}"}, {"id=", "name="});
    row("provider: no image", "PaymentProviderModel", {"-image"}, {"image="});
    // Null is treated like a missing key here and becomes "", not an absent value.
    row("provider: null description", "PaymentProviderModel", {"description=null"}, {"description="});
    row("zone table: missing tick", "ZoneTableModel", {"-SelectCheck"}, fail);
    row("server info: number", "ServerInfoModel", {"sysTime=1015"}, fail);
    row("menu: missing image", "MenuListModel", {"-AppImage"}, fail);
    // The reply may carry more keys than the record knows, of any kind. They neither fail the read
    // nor reach the map.
    row("shop list: extra keys", "CloudList", {"ri_owner=\"x\"", "rg_extra=1"},
        {"rg_remark=rg_remark", "!ri_owner", "!rg_extra"});
    row("shop list: null database", "CloudList", {"ri_database=null"}, fail);
    // Reports.
    row("month total: date and sale only", "DailySaleModel", {"{}", "DATE=\"2024-03\"", "SALE=\"10.00\""},
        {"DocDate=null", "DATE=2024-03", "SALE=10.00", "COST=null"});
    // DocDate is written but not read for this record, so the map shows null even when the reply
    // sends a value.
    row("month total: DocDate not read", "DailySaleModel", {"DocDate=\"2024-03-01\""}, {"DocDate=null"});
    row("day total: number sale", "DailySale", {"SALE=100"}, fail);
    // Unlike the month total, this record does read DocDate, so the full row's value comes through
    // while the missing COST is null.
    row("day total: absent cost", "DailySale", {"-COST"}, {"COST=null", "DocDate=DocDate"});
    row("open orders: missing", "AllOrderAmount", {"{}"}, {"OrderAmount=null"});
    row("open orders: number", "AllOrderAmount", {"OrderAmount=5"}, fail);
    row("cost: null", "CostSaleModel", {"COST=null"}, {"COST=null"});
    row("best seat: number total", "BestSeatModel", {"TotalAmount=5"}, fail);
    row("report bill: missing cost", "ReportBillModel", {"-COST"}, fail);
    row("best seller: missing picture", "ProductBestSellerModel", {"-ProductImageFile"}, fail);
    // A missing amount is kept as null and not as "0" or "", so it stays apart from a real zero.
    // In the next row a number still fails, because optional does not convert.
    row("cash book: absent income", "LedgerListModel", {"-Income"}, {"Income=null"});
    row("cash book: number cash", "LedgerListModel", {"Cash=0"}, fail);
    row("cash line: absent amount", "LedgerListDetailModel", {"Amount=null"}, {"Amount=null"});
    // TableName is read but left out of the map. The next row shows that it is required all the
    // same, so a reply without it fails.
    row("receipt header: no table name", "ReceiptItemModel", {}, {"!TableName", "TableNo=TableNo"});
    row("receipt header: table name required", "ReceiptItemModel", {"-TableName"}, fail);
    row("receipt line: item renamed", "ReceiptListModel", {"Item=\"2\""}, {"ProductItem=2", "!Item"});
    // ProductItem is only the written name. Without Item the row fails, even though the value is
    // there under the other key.
    row("receipt line: ProductItem not read", "ReceiptListModel", {"-Item", "ProductItem=\"2\""}, fail);
    // PaymentTypeDesc falls back to "", while SALE in the next row must be a text: 12.5 without
    // quotes fails.
    row("shift row: no payment text", "PrepareCloseShiftModel", {"-PaymentTypeDesc"}, {"PaymentTypeDesc="});
    row("shift row: number sale", "PrepareCloseShiftModel", {"SALE=12.5"}, fail);
    row("payment group: absent", "ViewListPaymentGroupModel", {"-PayType"}, {"PayType=null"});
    row("payment group: boolean", "ViewListPaymentGroupModel", {"SALE=false"}, fail);
}

// Builds the edited row, reads it through the record's Kind and checks the named entries of the
// map. The JSON itself is the failure message, so a failing case shows the input it used.
void TestRecords::readAndMap()
{
    QFETCH(QString, record);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expect);
    // Has to come before rowWith, because fullRow would call an empty function for a name that is
    // not registered.
    QVERIFY(kinds().contains(record));
    const QByteArray json = rowWith(record, edits);
    const auto map = kinds()[record].read(json);
    if (expect == QStringList{"FAIL"}) {
        QVERIFY2(!map, json.constData());
        // Leaves only the current row, as Qt Test calls this function again for the next one.
        // There is no map to look into after a failed read.
        return;
    }
    QVERIFY2(map, json.constData());
    // The map is a list of pairs. The hash allows lookup by key, and the check before each insert
    // is needed because a second insert would silently replace the first value.
    QHash<QString, QVariant> byKey;
    for (const auto &kv : *map) {
        QVERIFY2(!byKey.contains(kv.first), qPrintable(kv.first)); // each key once
        byKey.insert(kv.first, kv.second);
    }
    for (const QString &e : expect) {
        if (e.startsWith(u'!')) {
            QVERIFY2(!byKey.contains(e.mid(1)), qPrintable(e));
            continue;
        }
        const qsizetype eq = e.indexOf(u'=');
        const QString key = e.left(eq);
        // This check cannot be dropped: value() on a missing key gives an invalid QVariant, which
        // shown() turns into "null", so a key left out of the map would pass a "Key=null"
        // expectation.
        QVERIFY2(byKey.contains(key), qPrintable(key));
        QCOMPARE(shown(byKey.value(key)), e.mid(eq + 1));
    }
}

// Each row gives the complete list of written keys in order, under the names the map uses, so an
// added, dropped, renamed or moved key shows up here.
void TestRecords::mapKeyOrder_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("keys");

    // Holds the twelve option keys with name and value alternating: OptionName1, OptionValue1,
    // OptionName2 and so on up to OptionValue6.
    QStringList optsAlt;
    for (int i = 1; i <= 6; ++i)
        optsAlt << QStringLiteral("OptionName%1").arg(i) << QStringLiteral("OptionValue%1").arg(i);

    QTest::newRow("department printer: paper size before type") << "DepartmentPrinterModel"
        << QStringList{"Brand", "PrintName", "PrinterType", "PaperSize", "Type", "PrintAddress", "MacAddress",
                       "PrinterID", "DepartmentID", "DeviceID", "SelectCheck", "DepartmentName"};
    QTest::newRow("report bill: type before number") << "ReportBillModel"
        << QStringList{"Status", "PaymentTypeDesc", "DocDate", "UpdateType", "DocNo", "SALE", "COST"};
    // TableName is missing from this list on purpose, as the record reads it but does not write
    // it.
    QTest::newRow("receipt header: own order, no table name") << "ReceiptItemModel"
        << QStringList{"Status", "UpdateType", "DocNo", "TableNo", "DocDate", "GrandTotalAmount", "ProductAmount",
                       "AllowDiscountAmount", "UserID", "CustomerCode", "DiscountPercent", "DiscountAmount",
                       "TotalAfterDiscount", "ServiceCharge", "ServiceAmount", "TaxType", "TaxRate", "TaxAmount",
                       "PaymentType"};
    QTest::newRow("payment group: date first, sale last") << "ViewListPaymentGroupModel"
        << QStringList{"DocDate", "DATE", "PayType", "Description", "SALE"};
    // DocDate leads the list although this record does not read it, so the map holds more keys
    // than the input row of this case.
    QTest::newRow("month total") << "DailySaleModel" << QStringList{"DocDate", "DATE", "SALE", "COST"};
    QTest::newRow("order list renamed") << "OrderTransModel"
        << QStringList{"OrderStatus", "OrderID", "TableNo", "PersonQty", "TableName", "OrderDate", "CustomerCode",
                       "UserName", "OrderAmount", "OrderTypeName", "CustomerName"};
    // The coupon writes its three choice levels and then its three lists, while the product in the
    // next row alternates level and list. The two orders are not interchangeable.
    QTest::newRow("coupon: levels before lists") << "CouponModel"
        << QStringList{"RecordID", "Item", "ProductTypeID", "ProductTypeName", "ProductCode", "BarCode",
                       "MinimumStock", "RetailPrice", "ProductCost", "ProductName", "ProductImageFile",
                       "DiscountAble", "SelfOrder", "Stock", "Price", "Cost", "ChoiceValue1", "ChoiceValue2",
                       "ChoiceValue3", "ChoiceStatus", "OptionID", "Favorites", "ChoiceLevel1", "ChoiceLevel2",
                       "ChoiceLevel3", "ChoiceList1", "ChoiceList2", "ChoiceList3", "Rank", "UnitDisplay"};
    QTest::newRow("product: levels and lists alternate") << "ProductModel"
        << QStringList{"Status", "RecordID", "ProductCode", "BarCode", "MinimumStock", "ProductName",
                       "ProductImageFile", "ProductTypeID", "ProductCost", "NetPrice", "DiscountAble",
                       "ProductBestSale", "RetailPrice", "SelfOrder", "Buffet", "Rank", "OnHand", "Stock", "UST",
                       "StockType", "UnitMeasure", "UnitDisplay", "UnitRate", "ChoiceStatus", "OptionID",
                       "Favorites", "ChoiceLevel1", "ChoiceList1", "ChoiceLevel2", "ChoiceList2", "ChoiceLevel3",
                       "ChoiceList3"};
    // Only the option names appear. The charges OptionValue1 to OptionValue6 are read but not
    // written.
    QTest::newRow("department line: names then remark") << "OrderDetailDepartmentModel"
        << QStringList{"OrderID", "ItemNo", "DepartmentID", "ProductTypeID", "ProductName", "OrderQty",
                       "OrderPrice", "ChoiceValue1", "ChoiceValue2", "ChoiceValue3", "OptionName1", "OptionName2",
                       "OptionName3", "OptionName4", "OptionName5", "OptionName6", "Remark", "Item", "ItemServ"};
    // The option part alternates name and value here, unlike the department line above, so it is
    // spliced in from optsAlt between the choice values and the remark.
    QTest::newRow("receipt line: item as product item") << "ReceiptListModel"
        << (QStringList{"ProductCode", "ProductItem", "ProductName", "UnitCost", "UnitPrice", "Qty", "DiscountAble",
                        "Buffet", "ChoiceValue1", "ChoiceValue2", "ChoiceValue3"}
            + optsAlt + QStringList{"Remark", "Stock"});
    QTest::newRow("brand: hyphenated bluetooth") << "PrinterBrandModel"
        << QStringList{"RecordID", "Description", "DriverID", "DeviceType", "I_ShareNetwork", "I_USB",
                       "I-BlueTooth", "I_Ethernet", "I_WIFI", "I_Width"};
    QTest::newRow("shop list") << "CloudList" << QStringList{"rg_remark", "ri_database", "ri_name"};
    // The last key starts with a small letter: that is the written form of the PaymentGateway key
    // the reader expects.
    QTest::newRow("payment type") << "PaymentTypeModel"
        << QStringList{"Status", "RecordID", "Description", "AccountID", "SmsNo", "Sender", "AccountName",
                       "Remark", "Type", "SortID", "QrCode", "paymentGateway"};
    QTest::newRow("merchant") << "MerchantInfoModel"
        << QStringList{"status", "provider", "merchantID", "cloudID", "registerDate", "merchantName",
                       "contactPerson", "email", "phone", "networkSite", "secretKey", "ApiKey", "authKey"};
    QTest::newRow("printer") << "PrinterModel"
        << QStringList{"RecordID", "DeviceID", "Status", "PrinterType", "Type", "PaperSize", "PrintName",
                       "ShareName", "PrintAddress", "MacAddress", "SerialNo", "Description", "ImageIcon",
                       "PrintMode", "Brand", "Model", "IMEI", "DateTime", "PrintOrder", "PrintReceipt",
                       "AlarmBuzzer", "DefaultPrinter", "BrandID", "DriverID"};
}

// Feeds the keys backwards, so a map that merely copied the order of the input would come out
// reversed and fail.
void TestRecords::mapKeyOrder()
{
    QFETCH(QString, record);
    QFETCH(QStringList, keys);
    // Read from a row whose keys come in reverse order: the map keeps its own order.
    QStringList readKeys = kinds()[record].readKeys();
    QByteArray json = "{";
    // Counts down to 0 with a signed index. With an unsigned one the condition i >= 0 would always
    // hold and the loop would run past the start.
    for (qsizetype i = readKeys.size() - 1; i >= 0; --i) {
        const QString value = readKeys[i] == u"DateTime" ? QStringLiteral("2024-03-01") : readKeys[i];
        json += '"' + readKeys[i].toUtf8() + "\":\"" + value.toUtf8() + '"';
        // Index 0 is written last, so it is the one pair without a comma after it.
        if (i)
            json += ',';
    }
    json += '}';
    const auto map = kinds()[record].read(json);
    QVERIFY2(map, json.constData());
    QStringList got;
    for (const auto &kv : *map)
        got << kv.first;
    // Compares the whole lists, so the number of keys, their names and their order all have to
    // match.
    QCOMPARE(got, keys);
}

// Some fields are written as a fixed text whatever the record holds. Comparing the exact bytes
// also pins the key order and shows that the fixed entries are written and not skipped.
void TestRecords::constantsInPlaceOfFields()
{
    // The values are assigned by position, in the order the fields are declared, so moving a field
    // in the record would shift them. Every field is filled, which makes the replaced ones easy to
    // tell.
    StockHeaderModel h{"I", "SDP", "S0001", "2024-03-01", "2024-03-01", "10:15", "R0009", "cashier", "DEV1",
                       "01/03/2024", "2024/03/01"};
    // Status "I" goes out as "A", and the three dates and times together with DMY and YMD go out
    // as "" although they are set. DocType, DocNo, DocRefer, UserName and DeviceID keep their
    // values.
    QCOMPARE(records::toJsonBytes(h),
             QByteArray("{\"Status\":\"A\",\"DocType\":\"SDP\",\"DocNo\":\"S0001\",\"DocDate\":\"\","
                        "\"SystemDate\":\"\",\"DocTime\":\"\",\"DocRefer\":\"R0009\",\"UserName\":\"cashier\","
                        "\"DeviceID\":\"DEV1\",\"DMY\":\"\",\"YMD\":\"\"}"));
    QCOMPARE(h.status, QStringLiteral("I")); // the record itself is untouched

    // Starts with an empty status, which must still be written as "A". The other ten fields carry
    // their own values here, so Status is the only fixed text in this record.
    StockDetailModel d{"", "SDP", "S0001", "1", "42", "1", "ข้าวผัด", "5", "1", "20", "50"};
    QCOMPARE(records::toJsonBytes(d),
             QByteArray("{\"Status\":\"A\",\"DocType\":\"SDP\",\"DocNo\":\"S0001\",\"Item\":\"1\","
                        "\"ProductID\":\"42\",\"ProductItem\":\"1\",\"Description\":\"ข้าวผัด\",\"BefQty\":\"5\","
                        "\"Qty\":\"1\",\"Cost\":\"20\",\"Price\":\"50\"}"));
    QCOMPARE(records::toJson(d).size(), 11);

    OrderDetailModel line;
    line.orderUnit = QStringLiteral("plate");
    line.productTypeID = QStringLiteral("3");
    line.orderQty = QStringLiteral("2");
    const QJsonObject o = records::toJson(line);
    // Counts the fields that were never set too, so a default record still writes its full set of
    // keys.
    QCOMPARE(o.size(), 32);
    // A missing key would also give an empty text here. The count above and the "order line: unit
    // written empty" case, which checks that the key exists, cover that side.
    QCOMPARE(o.value("OrderUnit").toString(), QString());
    QCOMPARE(o.value("ProductTypeID").toString(), QString());
    // An ordinary field next to the fixed ones, to show that the record's values do get through.
    QCOMPARE(o.value("OrderQty").toString(), QStringLiteral("2"));
}

// Reads a product with a reduced field table and a prepared start record. Fields outside the table
// keep what the start record holds, whatever the reply says about them.
void TestRecords::barCodeProductIsPartial()
{
    // Starts from a full product row in which the other keys hold their own names. If the reduced
    // table read one of them, that name would turn up in the record and break the comparison
    // below.
    const QByteArray body = "[" + rowWith(QStringLiteral("ProductModel"),
        {"RecordID=\"42\"", "ProductName=\"ชาเย็น\"", "OptionID=\"0\""}) + "]";
    const auto list = records::readList<ProductModel>(body, ProductModel::barCodeFields(), ProductModel::barCodeStart());
    QVERIFY(list);
    QCOMPARE(list->size(), 1);
    // Built in two steps: the three values taken from the reply, then those of the start record,
    // which are status "A" and six amounts set to "0". The remaining fields stay as
    // default-constructed.
    ProductModel expected;
    expected.status = "A";
    expected.recordID = "42";
    expected.productName = "ชาเย็น";
    expected.optionID = "0";
    expected.minimumStock = expected.productCost = expected.discountAble = "0";
    expected.retailPrice = expected.onHand = expected.unitRate = "0";
    // Compares complete records, so a field that should have stayed empty is checked as well.
    QCOMPARE(list->first(), expected);

    // Only those three keys matter to it.
    QVERIFY(records::readList<ProductModel>("[{\"RecordID\":\"1\",\"ProductName\":\"a\",\"OptionID\":\"0\"}]",
                                            ProductModel::barCodeFields(), ProductModel::barCodeStart()));
    // RecordID as a number fails the list, so the reduced table does not convert numbers to text.
    QVERIFY(!records::readList<ProductModel>("[{\"RecordID\":1,\"ProductName\":\"a\",\"OptionID\":\"0\"}]",
                                             ProductModel::barCodeFields(), ProductModel::barCodeStart()));
}

// The count doubles as the verdict: -1 stands for a failed read, which keeps it apart from an
// empty list that reads well and has 0 elements.
void TestRecords::bankListReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: fails

    QTest::newRow("empty list") << QByteArray("[]") << 0;
    // Covers both forms of id: the number 12 becomes "12", and the text "014" keeps its leading
    // zero. The second bank lacks a name and has a null sender, neither of which fails the read.
    QTest::newRow("two banks") << QByteArray("[{\"id\":12,\"name\":\"KBank\"},{\"id\":\"014\",\"sender\":null}]") << 2;
    QTest::newRow("object instead of list") << QByteArray("{\"id\":\"1\"}") << -1;
    // The first element is good, but the text after it makes the whole reply fail instead of
    // giving one bank.
    QTest::newRow("element not an object") << QByteArray("[{\"id\":\"1\"},\"2\"]") << -1;
    QTest::newRow("not json") << QByteArray("Not Found") << -1;
}

void TestRecords::bankListReply()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    const auto banks = bankMasterModelFromJson(body);
    // An unset result is mapped to -1, so failure and size are checked in one comparison.
    QCOMPARE(banks ? int(banks->size()) : -1, count);
    // Only the "two banks" row expects 2, so the indexes below exist and the values can be fixed
    // here instead of in a data column.
    if (count == 2) {
        QCOMPARE(banks->at(0).id, QStringLiteral("12"));
        QCOMPARE(banks->at(0).name, QStringLiteral("KBank"));
        QCOMPARE(banks->at(1).id, QStringLiteral("014"));
        QCOMPARE(banks->at(1).sender, QString());
    }
}

// The two types are filled with the same values by position and must give the same keys in the
// same order, so a list row can be written in place of a department. A change to the table of one
// would break this.
void TestRecords::equalListAndDepartmentMaps()
{
    const ListViewModel row{"A", "7", "ครัวร้อน", "2"};
    const DepartmentModel dept{"A", "7", "ครัวร้อน", "2"};
    // The map comparison includes the order of the keys, which the QJsonObject comparison in the
    // next line does not see.
    QCOMPARE(records::toMap(row), records::toMap(dept));
    QCOMPARE(records::toJson(row), records::toJson(dept));
}

void TestRecords::providerText()
{
    const PaymentProviderModel p{"PaySolution", "Pay Solution", "paysolution.png"};
    // The text names the provider and the description but not the image, so the third value given
    // above must not appear in it.
    QCOMPARE(p.toString(), QStringLiteral("PaymentProviderModel(provider: PaySolution, description: Pay Solution)"));
}

// Needs no display, as it runs under a QCoreApplication. The .moc include has to follow the class,
// whose Q_OBJECT code it contains.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
