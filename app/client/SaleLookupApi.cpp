#include "SaleLookupApi.h"

#include "ApiCore.h"
#include "SaleCall.h"

#include <QDebug>

namespace myAPI {

namespace {

QString s(const char *name) { return QString::fromLatin1(name); }

template <class R>
QCoro::Task<QList<R>> readAll(QString script, Fields f)
{
    const Reply reply = co_await post(script, f);
    if (!reply.ok())
        co_return QList<R>{};
    co_return readListOrThrow<R>(reply);
}

QCoro::Task<> write(QString script, Fields f)
{
    co_await post(script, f);
}

Fields sourceOnly(const QString &sourceId)
{
    Fields f;
    f.append({s("sSourceID"), sourceId});
    return f;
}

// The keys a product search row carries beside those Product keeps; they
// must still be texts when present.
const QStringList &productExtraKeys()
{
    static const QStringList keys = [] {
        QStringList k{s("BarCode"), s("Buffet")};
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
    static const records::FieldTable<ProductModel> table{
        records::strict(&ProductModel::recordID, "RecordID"),
        records::strict(&ProductModel::productName, "ProductName"),
        records::strict(&ProductModel::optionID, "OptionID"),
    };
    return table;
}

ProductModel barCodeStart()
{
    ProductModel p;
    p.status = s("A");
    p.minimumStock = s("0");
    p.productCost = s("0");
    p.discountAble = s("0");
    p.retailPrice = s("0");
    p.onHand = s("0");
    p.unitRate = s("0");
    return p;
}

} // namespace

QCoro::Task<QList<Product>> getProductList(QString typeDesc, QString search)
{
    Fields f;
    f.append({s("sProductTypeDesc"), typeDesc});
    f.append({s("sSearch"), search});
    const Reply reply = co_await post(s("GetProductSearch.php"), f);
    if (!reply.ok())
        co_return QList<Product>{};
    sale::requireKeys(reply, productExtraKeys(), KeyRule::Lenient);
    co_return readListOrThrow<Product>(reply);
}

QCoro::Task<QList<BuffetList>> getBuffetList()
{
    Fields f;
    f.append({s("sProductTypeDesc"), s("ALL")});
    f.append({s("sSearch"), QString()});
    co_return co_await readAll<BuffetList>(s("GetProductSearch.php"), f);
}

QCoro::Task<QList<ProductModel>> getProductBarCode(QString barCode)
{
    Fields f;
    f.append({s("sBarCode"), barCode});
    const Reply reply = co_await post(s("GetProductWithBarCode.php"), f);
    if (!reply.ok())
        co_return QList<ProductModel>{};
    auto list = records::readList<ProductModel>(reply.body, barCodeFields(), barCodeStart());
    if (!list)
        throw ApiError("unexpected reply: not a list of valid products");
    co_return *list;
}

QCoro::Task<QList<ProductChoice>> fetchGetProductChoices(QString productRecordId)
{
    Fields f;
    f.append({s("sRecordID"), productRecordId});
    const Reply reply = co_await post(s("GetChoice.php"), f);
    if (!reply.ok())
        co_return QList<ProductChoice>{};
    sale::requireKeys(reply, {s("Status"), s("OnHand"), s("Stock"), s("DiscountAble")}, KeyRule::Lenient);
    co_return readListOrThrow<ProductChoice>(reply);
}

QCoro::Task<QList<ProductChoiceOption>> fetchGetProductChoiceOptions(QString optionGroupId)
{
    Fields f;
    f.append({s("sRecordID"), optionGroupId});
    const Reply reply = co_await post(s("GetOptions.php"), f);
    if (!reply.ok())
        co_return QList<ProductChoiceOption>{};
    sale::requireKeys(reply, {s("OptionName"), s("Status")}, KeyRule::Lenient);
    co_return readListOrThrow<ProductChoiceOption>(reply);
}

QCoro::Task<> updateFavor(QString favor, QString productCode)
{
    Fields f;
    f.append({s("sFavor"), favor});
    f.append({s("sProductCode"), productCode});
    co_await write(s("UpdateFavorites.php"), f);
}

QCoro::Task<QList<RemarkList>> getRemarkList()
{
    Fields f;
    co_return co_await readAll<RemarkList>(s("GetRemarkList.php"), f);
}

QCoro::Task<QList<OrderTypeList>> getOrderTypeList()
{
    Fields f;
    co_return co_await readAll<OrderTypeList>(s("GetOrderTypeList.php"), f);
}

QCoro::Task<QList<CustomerModel>> getCustomerList()
{
    Fields f;
    co_return co_await readAll<CustomerModel>(s("GetCustomerActivate.php"), f);
}

QCoro::Task<QList<CustomerModel>> getDefaultCustomer()
{
    Fields f;
    co_return co_await readAll<CustomerModel>(s("GetDefaultCustomer.php"), f);
}

QCoro::Task<QList<CustomerModel>> getCustomerInfo(QString customerCode)
{
    Fields f;
    f.append({s("sCustomerCode"), customerCode});
    co_return co_await readAll<CustomerModel>(s("GetCustomer.php"), f);
}

QCoro::Task<QString> getCustomerName(QString customerCode)
{
    try {
        Fields f;
        f.append({s("sCustomerCode"), customerCode});
        const Reply reply = co_await post(s("GetCustomer.php"), f);
        if (!reply.ok())
            co_return QString();
        const QJsonArray list = readJsonListOrThrow(reply);
        if (list.isEmpty())
            co_return QString();
        co_return readKeyOrThrow(list.first().toObject(), s("CustomerName"), KeyRule::Lenient);
    } catch (const std::exception &e) {
        qDebug().noquote() << "Error getting customer name: " + QString::fromUtf8(e.what());
    }
    co_return QString();
}

QCoro::Task<QList<OrderKdsModel>> getOrderKDS(QString orderId)
{
    Fields f;
    f.append({s("sOrderID"), orderId});
    co_return co_await readAll<OrderKdsModel>(s("GetOrderKDS.php"), f);
}

QCoro::Task<> addKDS(KdsModel kds)
{
    Fields f;
    f.append({s("sOrderID"), kds.orderID});
    f.append({s("sDepartmentID"), kds.departmentID});
    f.append({s("sOrderTypeName"), kds.orderTypeName});
    f.append({s("sTableNo"), kds.tableNo});
    f.append({s("sTableName"), kds.tableName});
    f.append({s("sPersonQTY"), kds.personQTY});
    f.append({s("sOrderDate"), kds.orderDate});
    f.append({s("sUserName"), kds.userName});
    f.append({s("sTotalAmount"), kds.totalAmount});
    f.append({s("sServAll"), s("N")});
    co_await write(s("AddOrderKDS.php"), f);
}

QCoro::Task<> updateTotalCDS(QString text1, QString value1, QString text2, QString value2,
                             QString text3, QString value3)
{
    Fields f;
    f.append({s("sSourceID"), sale::deviceId()});
    f.append({s("sFooterText1"), text1});
    f.append({s("sFooterValue1"), value1});
    f.append({s("sFooterText2"), text2});
    f.append({s("sFooterValue2"), value2});
    f.append({s("sFooterText3"), text3});
    f.append({s("sFooterValue3"), value3});
    co_await write(s("UpdateTotalCDS.php"), f);
}

QCoro::Task<> activeQrCDS(QString sourceId, QString accountId, QString name, QString amount,
                          QString remark)
{
    Fields f = sourceOnly(sourceId);
    f.append({s("sAccountID"), accountId});
    f.append({s("sName"), name});
    f.append({s("sRemark"), remark});
    f.append({s("sAmount"), amount});
    co_await write(s("ActiveQrCDS.php"), f);
}

QCoro::Task<> inActiveCDS(QString sourceId)
{
    co_await write(s("InActiveQrCDS.php"), sourceOnly(sourceId));
}

QCoro::Task<> updatePaymentCDS(QString sourceId, QString docNo, QString payWith,
                               QString productAmount, QString receiveAmount, QString changeAmount)
{
    Fields f = sourceOnly(sourceId);
    f.append({s("sDocNo"), docNo});
    f.append({s("sPayWith"), payWith});
    f.append({s("sProductAmount"), productAmount});
    f.append({s("sReceiveAmount"), receiveAmount});
    f.append({s("sChangeAmount"), changeAmount});
    co_await write(s("UpdatePaymentCDS.php"), f);
}

QCoro::Task<> updateParingPosCDS(QString sourceId, QString pairingCode)
{
    Fields f = sourceOnly(sourceId);
    f.append({s("sTargetID"), QString()});
    f.append({s("sDescription"), QString()});
    f.append({s("sParingCode"), pairingCode});
    co_await write(s("UpdatePairPOSCDS.php"), f);
}

QCoro::Task<> resetParingPosCDS(QString sourceId)
{
    co_await write(s("ResetParingPOSCDS.php"), sourceOnly(sourceId));
}

} // namespace myAPI
