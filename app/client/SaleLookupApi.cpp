/*
 * Reads what the sale screen offers (products, choices, options, remarks, order types, customers)
 * and writes to the kitchen and customer displays. A call builds a field list, posts it to one
 * script and converts the JSON reply into records. Where a reply carries keys the record does not
 * keep, the call first checks those keys and only then converts the rows, so a malformed reply
 * throws before a list is returned. The small field builders are shared by calls that must send
 * the same request or start with the same field.
 */
#include "SaleLookupApi.h"

#include "ApiCore.h"
#include "CallHelpers.h"

#include <QDebug>

namespace myAPI {

namespace {

// The common start of the customer-display requests whose caller names the terminal; they append
// their own fields to the returned list.
Fields sourceOnly(const QString &sourceId)
{
    Fields f;
    f.append(detail::field("sSourceID", sourceId));
    return f;
}

// The keys a product search row carries beside those Product keeps; they
// must still be texts when present.
const QStringList &productExtraKeys()
{
    // Built once, on first use, by the lambda: BarCode and Buffet, then OptionName1 to OptionName6
    // and OptionValue1 to OptionValue6, 14 keys in all.
    static const QStringList keys = [] {
        QStringList k{QStringLiteral("BarCode"), QStringLiteral("Buffet")};
        for (int i = 1; i <= 6; ++i)
            k << QStringLiteral("OptionName%1").arg(i);
        for (int i = 1; i <= 6; ++i)
            k << QStringLiteral("OptionValue%1").arg(i);
        return k;
    }();
    return keys;
}

// The partial product of a bar-code look-up: three keys read, the rest fixed.
const records::FieldTable<ProductModel> &barCodeFields()
{
    // Kept apart from the record's usual fields because this look-up fills only part of a
    // ProductModel. Whatever is not listed here comes from barCodeStart, so a key added here no
    // longer needs a fixed value there.
    static const records::FieldTable<ProductModel> table{
        records::strict(&ProductModel::recordID, "RecordID"),
        records::strict(&ProductModel::productName, "ProductName"),
        records::strict(&ProductModel::optionID, "OptionID"),
    };
    return table;
}

// The starting value for each row of the look-up. The figures are the text "0" so that code
// turning them into numbers gets zero instead of failing on an empty text; they do not mean that
// the product is free or out of stock.
ProductModel barCodeStart()
{
    ProductModel p;
    p.status = QStringLiteral("A");
    p.minimumStock = QStringLiteral("0");
    p.productCost = QStringLiteral("0");
    p.discountAble = QStringLiteral("0");
    p.retailPrice = QStringLiteral("0");
    p.onHand = QStringLiteral("0");
    p.unitRate = QStringLiteral("0");
    return p;
}

} // namespace

QCoro::Task<QList<Product>> getProductList(QString typeDesc, QString search)
{
    Fields f;
    f.append(detail::field("sProductTypeDesc", typeDesc));
    f.append(detail::field("sSearch", search));
    const Reply reply = co_await postRead(QStringLiteral("GetProductSearch.php"), f);
    // The reply is gone through twice: this pass only checks the keys Product drops, the next one
    // builds the records. A row without "Buffet" passes, while one where it is a number throws.
    detail::requireKeys(reply, productExtraKeys(), KeyRule::Lenient);
    co_return readListOrThrow<Product>(reply);
}

namespace {
// The buffet switches come from the ordinary product search, asked for type "ALL". Both buffet
// calls use this one builder, so they differ only in how they report a failure.
Fields buffetListFields()
{
    Fields f;
    f.append(detail::field("sProductTypeDesc", QStringLiteral("ALL")));
    f.append(detail::field("sSearch", QString()));
    return f;
}

Fields customerFields(const QString &customerCode)
{
    Fields f;
    f.append(detail::field("sCustomerCode", customerCode));
    return f;
}
} // namespace

QCoro::Task<QList<BuffetList>> getBuffetList()
{
    co_return co_await detail::readList<BuffetList>(QStringLiteral("GetProductSearch.php"), buffetListFields());
}

QCoro::Task<ListResult<BuffetList>> getBuffetListChecked()
{
    co_return co_await readListChecked<BuffetList>(QStringLiteral("GetProductSearch.php"), buffetListFields());
}

QCoro::Task<QList<ProductModel>> getProductBarCode(QString barCode)
{
    Fields f;
    f.append(detail::field("sBarCode", barCode));
    const Reply reply = co_await postRead(QStringLiteral("GetProductWithBarCode.php"), f);
    // The general list reader is not used because this call brings its own field table and
    // starting value.
    auto list = records::readList<ProductModel>(reply.body, barCodeFields(), barCodeStart());
    // This tests whether the reply could be read, not whether it has rows: a readable reply
    // without products returns an empty list, and only an unreadable one throws, naming the
    // script.
    if (!list)
        throw unreadableReply("unexpected reply: not a list of valid products", reply.script);
    co_return *list;
}

QCoro::Task<QList<ProductChoice>> fetchGetProductChoices(QString productRecordId)
{
    Fields f;
    f.append(detail::field("sRecordID", productRecordId));
    const Reply reply = co_await postRead(QStringLiteral("GetChoice.php"), f);
    // These four keys are checked but not kept, as ProductChoice has no member for them. Anyone
    // adding one to the record should move its key from here to the field table.
    detail::requireKeys(reply, {QStringLiteral("Status"), QStringLiteral("OnHand"), QStringLiteral("Stock"), QStringLiteral("DiscountAble")}, KeyRule::Lenient);
    co_return readListOrThrow<ProductChoice>(reply);
}

// The group's id travels as sRecordID, the same field name that carries a product's record id in
// fetchGetProductChoices, so the two ids are easily swapped without any error here.
QCoro::Task<QList<ProductChoiceOption>> fetchGetProductChoiceOptions(QString optionGroupId)
{
    Fields f;
    f.append(detail::field("sRecordID", optionGroupId));
    const Reply reply = co_await postRead(QStringLiteral("GetOptions.php"), f);
    detail::requireKeys(reply, {QStringLiteral("OptionName"), QStringLiteral("Status")}, KeyRule::Lenient);
    co_return readListOrThrow<ProductChoiceOption>(reply);
}

QCoro::Task<WriteResult> updateFavor(QString favor, QString productCode)
{
    Fields f;
    f.append(detail::field("sFavor", favor));
    f.append(detail::field("sProductCode", productCode));
    co_return co_await detail::write(QStringLiteral("UpdateFavorites.php"), f);
}

QCoro::Task<QList<RemarkList>> getRemarkList()
{
    co_return co_await detail::readList<RemarkList>(QStringLiteral("GetRemarkList.php"));
}

QCoro::Task<QList<OrderTypeList>> getOrderTypeList()
{
    co_return co_await detail::readList<OrderTypeList>(QStringLiteral("GetOrderTypeList.php"));
}

QCoro::Task<QList<CustomerModel>> getCustomerList()
{
    co_return co_await detail::readList<CustomerModel>(QStringLiteral("GetCustomerActivate.php"));
}

QCoro::Task<QList<CustomerModel>> getDefaultCustomer()
{
    co_return co_await detail::readList<CustomerModel>(QStringLiteral("GetDefaultCustomer.php"));
}

QCoro::Task<QList<CustomerModel>> getCustomerInfo(QString customerCode)
{
    co_return co_await detail::readList<CustomerModel>(QStringLiteral("GetCustomer.php"), customerFields(customerCode));
}

QCoro::Task<ListResult<CustomerModel>> getCustomerInfoChecked(QString customerCode)
{
    co_return co_await readListChecked<CustomerModel>(QStringLiteral("GetCustomer.php"), customerFields(customerCode));
}

QCoro::Task<QString> getCustomerName(QString customerCode)
{
    Fields f;
    f.append(detail::field("sCustomerCode", customerCode));
    const QString script = QStringLiteral("GetCustomer.php");
    const Reply reply = co_await postRead(script, f);
    // Only the first row counts. An empty list means no such customer and gives an empty text; a
    // row without the name key is tolerated too, so an empty result does not prove that the
    // customer is unknown. A reply that is not a list throws.
    co_return readingOf(script, [&reply] {
        const QJsonArray list = readJsonListOrThrow(reply);
        return list.isEmpty() ? QString()
                              : readKeyOrThrow(list.first().toObject(), QStringLiteral("CustomerName"), KeyRule::Lenient);
    });
}

QCoro::Task<QList<OrderKdsModel>> getOrderKDS(QString orderId)
{
    Fields f;
    f.append(detail::field("sOrderID", orderId));
    co_return co_await detail::readList<OrderKdsModel>(QStringLiteral("GetOrderKDS.php"), f);
}

QCoro::Task<WriteResult> addKDS(KdsModel kds)
{
    Fields f;
    f.append(detail::field("sOrderID", kds.orderID));
    f.append(detail::field("sDepartmentID", kds.departmentID));
    f.append(detail::field("sOrderTypeName", kds.orderTypeName));
    f.append(detail::field("sTableNo", kds.tableNo));
    f.append(detail::field("sTableName", kds.tableName));
    f.append(detail::field("sPersonQTY", kds.personQTY));
    f.append(detail::field("sOrderDate", kds.orderDate));
    f.append(detail::field("sUserName", kds.userName));
    f.append(detail::field("sTotalAmount", kds.totalAmount));
    // Fixed for a new kitchen order and not taken from the KdsModel, so a caller cannot set it.
    f.append(detail::field("sServAll", QStringLiteral("N")));
    co_return co_await detail::write(QStringLiteral("AddOrderKDS.php"), f);
}

// The terminal's own device id is filled in here, whereas the calls below take the source id from
// the caller. They concern the same terminal only if the caller passes that same id.
QCoro::Task<WriteResult> updateTotalCDS(QString text1, QString value1, QString text2, QString value2,
                             QString text3, QString value3)
{
    Fields f;
    f.append(detail::field("sSourceID", detail::deviceId()));
    f.append(detail::field("sFooterText1", text1));
    f.append(detail::field("sFooterValue1", value1));
    f.append(detail::field("sFooterText2", text2));
    f.append(detail::field("sFooterValue2", value2));
    f.append(detail::field("sFooterText3", text3));
    f.append(detail::field("sFooterValue3", value3));
    co_return co_await detail::write(QStringLiteral("UpdateTotalCDS.php"), f);
}

QCoro::Task<WriteResult> activeQrCDS(QString sourceId, QString accountId, QString name, QString amount,
                          QString remark)
{
    Fields f = sourceOnly(sourceId);
    f.append(detail::field("sAccountID", accountId));
    f.append(detail::field("sName", name));
    f.append(detail::field("sRemark", remark));
    f.append(detail::field("sAmount", amount));
    co_return co_await detail::write(QStringLiteral("ActiveQrCDS.php"), f);
}

QCoro::Task<WriteResult> inActiveCDS(QString sourceId)
{
    co_return co_await detail::write(QStringLiteral("InActiveQrCDS.php"), sourceOnly(sourceId));
}

QCoro::Task<WriteResult> updatePaymentCDS(QString sourceId, QString docNo, QString payWith,
                               QString productAmount, QString receiveAmount, QString changeAmount)
{
    Fields f = sourceOnly(sourceId);
    f.append(detail::field("sDocNo", docNo));
    f.append(detail::field("sPayWith", payWith));
    f.append(detail::field("sProductAmount", productAmount));
    f.append(detail::field("sReceiveAmount", receiveAmount));
    f.append(detail::field("sChangeAmount", changeAmount));
    co_return co_await detail::write(QStringLiteral("UpdatePaymentCDS.php"), f);
}

// Posts directly with postWrite, as resetParingPosCDS does, so that the caller's options, such as
// a shorter time-out, reach the request. Target and description go out as empty fields instead of
// being left out.
QCoro::Task<WriteResult> updateParingPosCDS(QString sourceId, QString pairingCode, PostOptions options)
{
    Fields f = sourceOnly(sourceId);
    f.append(detail::field("sTargetID", QString()));
    f.append(detail::field("sDescription", QString()));
    f.append(detail::field("sParingCode", pairingCode));
    co_return co_await postWrite(QStringLiteral("UpdatePairPOSCDS.php"), f, options);
}

QCoro::Task<WriteResult> resetParingPosCDS(QString sourceId, PostOptions options)
{
    co_return co_await postWrite(QStringLiteral("ResetParingPOSCDS.php"), sourceOnly(sourceId), options);
}

} // namespace myAPI
