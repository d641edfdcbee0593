#include "TakeOrderState.h"
#include "CounterSaleReceipt.h"
#include "OrderSteps.h"
#include "client/SaveJournal.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "client/DocNumbers.h"
#include "client/SaleLookupApi.h"
#include "printing/PrintOrder.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>
#include <QUuid>

#include <functional>

#include <qcoro/qcorosignal.h>

using myAPI::Product;
using myAPI::SaleItem;
using sale::OrderOutcome;

namespace {

// A read whose failure leaves the screen with an empty value (the service
// down, a refusal, a reply that cannot be read).
template <class T>
QCoro::Task<T> orEmpty(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &e) {
        qDebug().noquote() << "sale read failed:" << e.what();
        co_return T{};
    }
}

QString cartTable(const QString &deviceId) { return QStringLiteral("_sit_") + deviceId; }

QStringList signatureOf(const QString &productId, const QString &item, const QStringList &choices,
                        const QStringList &names, const QStringList &values, const QString &remark)
{
    return QStringList{productId, item} + choices + names + values + QStringList{remark};
}

QString nameOr(const QStringList &l, int i, const QString &fallback)
{
    return i < l.size() ? l.at(i) : fallback;
}

} // namespace

TakeOrderState::TakeOrderState(QObject *parent) : QObject(parent) {}

TakeOrderState::~TakeOrderState() = default;

// --- start

QCoro::Task<void> TakeOrderState::start()
{
    QPointer<TakeOrderState> self(this);
    appSetting.loadSystemConfig();
    appSetting.loadSaleConfig();
    m_userName = appSetting.userName;
    m_deviceID = appSetting.deviceID;
    m_accessReceipt = appSetting.accessReceipt;
    m_accessOrder = appSetting.accessOrder;
    m_posID = appSetting.posID;
    m_orderShowTable = appSetting.orderShowTable;

    m_showBarcodeInput = appSetting.showBarcodeInput;
    m_enableTTS = appSetting.enableTTS;
    m_saleMode = appSetting.mode;
    m_sleDefaultTableNo = appSetting.defaultTableNo;
    m_tableNo = appSetting.tableNo;
    m_tableName = appSetting.tableName;
    m_customerCode = appSetting.customerCode;
    m_customerName = appSetting.customerName;
    m_personCount = appSetting.personQty;
    m_zoneID = appSetting.zoneID;
    m_zoneDesc = appSetting.zoneDesc;
    m_slideProduct = appSetting.slideProduct;
    m_productType = appSetting.productType.isEmpty() ? QStringLiteral("ALL") : appSetting.productType;
    m_productTypeDesc = m_productType;
    m_optionView = appSetting.optionView;
    m_layoutView = appSetting.layoutView;
    m_viewCart = m_layoutView == QLatin1String("HalfMenu") ? QStringLiteral("Y") : QStringLiteral("N");
    m_rates.discountPercent = appSetting.discountPercent;
    m_serviceChargeText = appSetting.serviceCharge;
    m_rates.serviceCharge = sale::readDecimal(appSetting.serviceCharge).value_or(0.0);
    m_rates.taxType = appSetting.taxType;
    m_rates.taxRateText = appSetting.taxRate;
    m_showLongPressHint = !prefs::get(prefs::hasClosedTakeOrderLongPressHint);
    emit hintChanged(m_showLongPressHint);
    emit viewChanged();
    emit tableChanged();
    emit personCountChanged();
    emit customerChanged();
    emit zoneChanged();

    // A sale always starts with an empty cart.
    co_await acquireCart();
    if (!self)
        co_return;
    const myAPI::WriteResult emptied = co_await myAPI::truncateFile(cartTable(m_deviceID));
    if (!self)
        co_return;
    if (!emptied.ok())
        emit writeFailed(emptied.userMessage());
    co_await myAPI::buildSaleTemp();
    if (!self)
        co_return;
    releaseCart();

    // What a closed screen, app or crash left half stored is undone now.
    co_await undoUnfinished();
    if (!self)
        co_return;

    const QString posId = co_await orEmpty(myAPI::getPosID(m_deviceID));
    if (!self)
        co_return;
    if (!posId.isEmpty())
        m_posID = posId;

    co_await loadTypes();
    if (!self)
        co_return;
    m_buffetList = co_await orEmpty(myAPI::getBuffetList());
    if (!self)
        co_return;
    co_await loadOrderTypes();
    if (!self)
        co_return;
    m_tableList = co_await orEmpty(myAPI::getTableDefaultList());
    if (!self)
        co_return;
    getDefaultTable();

    // The customer is known before anything prices or stores the sale.
    if (!m_customerCode.isEmpty()) {
        co_await loadCustomerInfo(m_customerCode);
    } else {
        co_await loadDefaultCustomer();
        if (!self)
            co_return;
        prefs::set(prefs::DiscountPercent, m_rates.discountPercent);
        prefs::set(prefs::CustomerCode, m_customerCode);
        prefs::set(prefs::CustomerName, m_customerName);
    }
    if (!self)
        co_return;

    co_await loadProduct(m_productType, QString());
    if (!self)
        co_return;
    co_await loadSaleItem();
    if (!self)
        co_return;
    co_await loadOrderTable(m_zoneID, m_orderShowTable);
    if (!self)
        co_return;
    co_await loadCustomerList();
    if (!self)
        co_return;
    co_await doGetRemarkList();
    if (!self)
        co_return;
    m_started = true;
    emit started();
}

QCoro::Task<void> TakeOrderState::loadTypes()
{
    QPointer<TakeOrderState> self(this);
    myAPI::Fields f;
    const auto rows = co_await myAPI::readListChecked<myAPI::OrderTypeList>(QStringLiteral("GetProductType.php"), f);
    if (!self)
        co_return;
    m_productTypeList.clear();
    if (rows) {
        m_productTypeList.append({QStringLiteral("0"), qtTrId("app.ALL"), QStringLiteral("ALL")});
        m_productTypeList.append({QStringLiteral("0"), qtTrId("app.Favorites"), QStringLiteral("FAVORITES")});
        for (const auto &r : *rows)
            m_productTypeList.append({r.recordID, r.description, r.description});
        m_productTypeList.append({QStringLiteral("0"), qtTrId("app.Discount"), QStringLiteral("DISCOUNT")});
    }
    m_productTypeDesc.clear();
    for (const auto &t : m_productTypeList) {
        if (t.productType == m_productType) {
            m_productTypeDesc = t.description;
            break;
        }
    }
    emit productTypesChanged();
}

QCoro::Task<void> TakeOrderState::loadOrderTypes()
{
    QPointer<TakeOrderState> self(this);
    const auto types = co_await orEmpty(myAPI::getOrderTypeList());
    if (!self)
        co_return;
    m_orderTypeList = types;
    // The order stored is the order type shown.
    if (!types.isEmpty()) {
        m_orderTypeDesc = types.first().description;
        m_orderTypeID = types.first().recordID;
    }
    emit orderTypesChanged();
}

QCoro::Task<void> TakeOrderState::doGetRemarkList()
{
    QPointer<TakeOrderState> self(this);
    const auto remarks = co_await orEmpty(myAPI::getRemarkList());
    if (!self)
        co_return;
    m_remarkList = remarks;
    emit remarksChanged();
}

void TakeOrderState::getDefaultTable()
{
    if (m_saleMode == QLatin1String("ORDER"))
        return;
    if (m_tableList.isEmpty())
        return;
    const QString wanted = isPosMode() ? m_sleDefaultTableNo : m_tableNo;
    QString no, name;
    for (const auto &t : m_tableList) {
        if (wanted.isEmpty()) {
            if (t.status == QLatin1String("D")) {
                no = t.recordID;
                name = t.description;
            }
        } else if (t.recordID == wanted) {
            no = t.recordID;
            name = t.description;
        }
    }
    if (wanted.isEmpty() && !no.isEmpty()) {
        m_sleDefaultTableNo = no;
        prefs::set(prefs::DefaultTableNo, no);
    }
    m_tableNo = no;
    m_tableName = name;
    emit tableChanged();
}

QString TakeOrderState::getTableName(const QString &tableNo) const
{
    for (const auto &t : m_tableList)
        if (t.recordID == tableNo)
            return t.description;
    return {};
}

// --- the cart

QCoro::Task<void> TakeOrderState::acquireCart()
{
    QPointer<TakeOrderState> self(this);
    while (self && m_cartBusy)
        co_await qCoro(this, &TakeOrderState::cartIdle);
    if (self)
        m_cartBusy = true;
}

void TakeOrderState::releaseCart()
{
    m_cartBusy = false;
    emit cartIdle();
}

void TakeOrderState::forgetSignature()
{
    m_lastSignature.clear();
    m_lastRowId.clear();
}

void TakeOrderState::setStale(bool stale)
{
    if (m_totalsStale == stale)
        return;
    m_totalsStale = stale;
    emit totalsStaleChanged(stale);
}

QCoro::Task<bool> TakeOrderState::settleChange(myAPI::WriteResult result, bool readAnyway,
                                               std::function<void()> onReadBack)
{
    QPointer<TakeOrderState> self(this);
    if (!result.ok())
        emit writeFailed(result.userMessage());
    bool readBack = false;
    if (result.ok() || readAnyway) {
        readBack = co_await reloadCartLocked();
        if (!self)
            co_return false;
        if (readBack && result.ok() && onReadBack && !m_saleItemList.isEmpty())
            onReadBack();
    }
    releaseCart();
    co_return readBack;
}

QCoro::Task<bool> TakeOrderState::loadSaleItem()
{
    QPointer<TakeOrderState> self(this);
    co_await acquireCart();
    if (!self)
        co_return false;
    const bool ok = co_await reloadCartLocked();
    if (self)
        releaseCart();
    co_return ok;
}

QCoro::Task<bool> TakeOrderState::reloadCartLocked()
{
    QPointer<TakeOrderState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sDeviceID"), m_deviceID});
    const auto rows = co_await myAPI::readListChecked<SaleItem>(QStringLiteral("GetSaleItemTemp.php"), f);
    if (!self)
        co_return false;
    if (!rows) {
        // What is on screen may no longer be the cart: no amount is offered.
        setStale(true);
        emit cartLoadFailed(qtTrId("sale.CartNotLoaded"));
        co_return false;
    }
    m_saleItemList = *rows;
    emit cartChanged();
    runSaleSummary();
    co_return !m_totalsStale;
}

void TakeOrderState::runSaleSummary()
{
    const auto s = sale::doSaleSummary(sale::summaryLines(m_saleItemList, m_buffetList), m_rates);
    if (!s) {
        setStale(true);
        return;
    }
    m_summary = *s;
    setStale(false);
    emit totalsChanged();
    // The customer display follows; its failure is not the sale's.
    const QString v1 = sale::numberText(s->productAmount);
    const QString t2 = sale::discountText(*s);
    const QString v2 = sale::numberText(s->discountAmount);
    const QString t3 = sale::taxText(*s, m_rates);
    const QString v3 = sale::numberText(s->grandTotalValue);
    [](QString t1, QString v1, QString t2, QString v2, QString t3, QString v3) -> QCoro::Task<void> {
        const myAPI::WriteResult r = co_await myAPI::updateTotalCDS(t1, v1, t2, v2, t3, v3);
        if (!r.ok())
            qDebug().noquote() << "customer display not updated";
    }(m_customerName, v1, t2, v2, t3, v3);
}

bool TakeOrderState::isProductExtend(const Product &p)
{
    if (p.optionID != QLatin1String("0"))
        return true;
    if (!p.choiceLevel1.isEmpty() || !p.choiceLevel2.isEmpty() || !p.choiceLevel3.isEmpty())
        return true;
    // An unreadable price opens the dialog, where a price can be typed.
    const auto price = sale::readDecimal(p.price);
    return !price || *price <= 0;
}

QCoro::Task<bool> TakeOrderState::addProductToSaleItemList(Product product, std::optional<myAPI::ProductChoice> choice,
                                                           std::optional<OrderItemOption> options, int choiceIndex,
                                                           QString qty, QString price, QString remark,
                                                           QString tileKey)
{
    QPointer<TakeOrderState> self(this);
    const auto q = sale::readWholeNumber(qty);
    if (!q || *q <= 0) {
        emit writeFailed(qtTrId("sale.QuantityRequired"));
        co_return false;
    }
    co_await acquireCart();
    if (!self)
        co_return false;

    QStringList names(6, QString()), values(6, QStringLiteral("0"));
    if (options) {
        for (int i = 0; i < 6; ++i) {
            names[i] = nameOr(options->optionNames, i, QString());
            values[i] = nameOr(options->optionValues, i, QStringLiteral("0"));
        }
    }
    QStringList choices(3, QString());
    if (choice)
        choices = {choice->choiceValue1, choice->choiceValue2, choice->choiceValue3};
    const QString item = (choiceIndex == -1 || !choice) ? product.recordID : choice->item;
    const QStringList signature = signatureOf(product.recordID, item, choices, names, values, remark);

    // A repeat goes into the row the previous add went to, and only while that
    // row is still the cart's last; anything else appends.
    QString mode = QStringLiteral("A");
    QString rowId;
    if (!m_saleItemList.isEmpty() && signature == m_lastSignature && !m_lastRowId.isEmpty()
        && m_saleItemList.last().recordID == m_lastRowId && m_saleItemList.last().productItem == item) {
        mode = QStringLiteral("D");
        rowId = m_lastRowId;
    }

    SaleItem row;
    row.recordID = rowId;
    row.productID = product.recordID;
    row.productItem = item;
    row.productName = product.name;
    row.productCost = product.cost;
    row.stock = product.stock;
    row.discountAble = product.discountAble;
    row.qty = qty.trimmed();
    row.unitPrice = price == QLatin1String("-9999") ? product.price : price;
    row.remark = remark;
    if (choice) {
        row.choiceLevel1 = choice->choiceName1;
        row.choiceLevel2 = choice->choiceName2;
        row.choiceLevel3 = choice->choiceName3;
        row.optionID = choice->optionID;
    }
    row.choiceValue1 = choices.at(0);
    row.choiceValue2 = choices.at(1);
    row.choiceValue3 = choices.at(2);
    row.optionName1 = names[0]; row.optionValue1 = values[0];
    row.optionName2 = names[1]; row.optionValue2 = values[1];
    row.optionName3 = names[2]; row.optionValue3 = values[2];
    row.optionName4 = names[3]; row.optionValue4 = values[3];
    row.optionName5 = names[4]; row.optionValue5 = values[4];
    row.optionName6 = names[5]; row.optionValue6 = values[5];

    if (m_enableTTS)
        emit speak(product.name);

    const myAPI::WriteResult result = co_await myAPI::addSaleItem(row, mode);
    if (!self)
        co_return false;
    // The signature is taken before the next change may run.
    forgetSignature();
    const bool stored = result.ok();
    const bool merged = mode == QLatin1String("D");
    std::function<void()> remember = [this, signature, merged, rowId] {
        m_lastSignature = signature;
        m_lastRowId = merged ? rowId : m_saleItemList.last().recordID;
    };
    co_await settleChange(result, false, remember);
    if (!self)
        co_return false;
    if (stored)
        emit productAdded(tileKey, m_slideProduct == QLatin1String("Y"));
    co_return stored;
}

QCoro::Task<bool> TakeOrderState::updateOrderItem(SaleItem old, QString item, QString qty, QStringList choiceValues,
                                                  QStringList optionNames, QStringList optionValues,
                                                  QString unitPrice, QString remark)
{
    QPointer<TakeOrderState> self(this);
    const auto q = sale::readWholeNumber(qty);
    if (!q || *q <= 0) {
        emit writeFailed(qtTrId("sale.QuantityRequired"));
        co_return false;
    }
    co_await acquireCart();
    if (!self)
        co_return false;
    SaleItem row = old;
    row.productItem = item;
    row.qty = qty.trimmed();
    row.unitPrice = unitPrice;
    row.remark = remark;
    row.choiceValue1 = nameOr(choiceValues, 0, QString());
    row.choiceValue2 = nameOr(choiceValues, 1, QString());
    row.choiceValue3 = nameOr(choiceValues, 2, QString());
    QString *names[6] = {&row.optionName1, &row.optionName2, &row.optionName3,
                         &row.optionName4, &row.optionName5, &row.optionName6};
    QString *values[6] = {&row.optionValue1, &row.optionValue2, &row.optionValue3,
                          &row.optionValue4, &row.optionValue5, &row.optionValue6};
    for (int i = 0; i < 6; ++i) {
        *names[i] = nameOr(optionNames, i, *names[i]);
        *values[i] = nameOr(optionValues, i, *values[i]);
    }
    // A changed row takes no repeat: the next add of anything appends.
    forgetSignature();
    const myAPI::WriteResult result = co_await myAPI::updateSaleItem(row);
    if (!self)
        co_return false;
    co_await settleChange(result, false);
    co_return result.ok();
}

QCoro::Task<bool> TakeOrderState::deleteOrderItem(SaleItem row)
{
    QPointer<TakeOrderState> self(this);
    co_await acquireCart();
    if (!self)
        co_return false;
    qDebug().noquote() << "Delete order item id : " + row.recordID;
    forgetSignature();
    const myAPI::WriteResult result = co_await myAPI::deleteSaleItem(row.recordID);
    if (!self)
        co_return false;
    // Read back either way: a list view may already have dropped the row.
    co_await settleChange(result, true);
    co_return result.ok();
}

QCoro::Task<bool> TakeOrderState::clearCart()
{
    QPointer<TakeOrderState> self(this);
    co_await acquireCart();
    if (!self)
        co_return false;
    forgetSignature();
    const myAPI::WriteResult result = co_await myAPI::truncateFile(cartTable(m_deviceID));
    if (!self)
        co_return false;
    co_await settleChange(result, false);
    if (!self || !result.ok())
        co_return false;
    co_await resetPreference();
    co_return true;
}

// --- products

QCoro::Task<void> TakeOrderState::loadProduct(QString typeCode, QString search)
{
    QPointer<TakeOrderState> self(this);
    const int generation = ++m_productLoadGeneration;
    const auto products = co_await orEmpty(myAPI::getProductList(typeCode, search));
    // Only the newest request shows: a slow answer to an older search text
    // must not replace a newer one.
    if (!self || generation != m_productLoadGeneration)
        co_return;
    m_productList = products;
    m_productListFilter = products;
    emit productsChanged();
}

QString TakeOrderState::productTypeCode(const QString &label) const
{
    if (label == qtTrId("app.ALL"))
        return QStringLiteral("ALL");
    if (label == qtTrId("app.Favorites"))
        return QStringLiteral("FAVORITES");
    if (label == qtTrId("app.Discount"))
        return QStringLiteral("DISCOUNT");
    return label;
}

QCoro::Task<void> TakeOrderState::setProductTypeValue(QString label)
{
    if (label.isEmpty())
        co_return;
    m_productTypeDesc = label;
    m_productType = productTypeCode(label);
    prefs::set(prefs::ProductType, m_productType);
    emit productTypesChanged();
    co_await loadProduct(m_productType, QString());
}

QCoro::Task<void> TakeOrderState::onSearch(QString, QString search)
{
    QList<Product> narrowed;
    for (const auto &p : m_productList)
        if (p.name.contains(search))
            narrowed.append(p);
    m_productListFilter = narrowed;
    emit productsChanged();
    co_await loadProduct(QStringLiteral("ALL"), search);
}

QCoro::Task<void> TakeOrderState::onClear(QString typeLabel, QString search)
{
    co_await loadProduct(productTypeCode(typeLabel), search);
}

QCoro::Task<bool> TakeOrderState::doGetBarCode(QString code)
{
    QPointer<TakeOrderState> self(this);
    code = code.trimmed();
    if (code.isEmpty())
        co_return false;
    const auto found = co_await orEmpty(myAPI::getProductBarCode(code));
    if (!self)
        co_return false;
    m_barcodeProducts = found;
    co_return !found.isEmpty();
}

// --- context

void TakeOrderState::setOrderTypeValue(const QString &description)
{
    if (description.isEmpty())
        return;
    for (const auto &t : m_orderTypeList)
        if (t.description == description)
            m_orderTypeID = t.recordID;
    m_orderTypeDesc = description;
    emit orderTypesChanged();
}

QCoro::Task<void> TakeOrderState::loadDefaultCustomer()
{
    QPointer<TakeOrderState> self(this);
    const auto rows = co_await orEmpty(myAPI::getDefaultCustomer());
    if (!self || rows.isEmpty())
        co_return;
    m_customerInfo = rows;
    m_customerCode = rows.first().customerCode;
    m_customerName = rows.first().customerName;
    m_rates.discountPercent = rows.first().discountPercent;
    emit customerChanged();
}

QCoro::Task<void> TakeOrderState::loadCustomerInfo(QString code)
{
    QPointer<TakeOrderState> self(this);
    const auto rows = co_await orEmpty(myAPI::getCustomerInfo(code));
    if (!self)
        co_return;
    if (!rows.isEmpty()) {
        m_customerInfo = rows;
        m_customerName = rows.first().customerName;
        m_rates.discountPercent = rows.first().discountPercent;
        emit customerChanged();
    }
    prefs::set(prefs::DiscountPercent, m_rates.discountPercent);
    prefs::set(prefs::CustomerName, m_customerName);
}

QCoro::Task<void> TakeOrderState::loadCustomerList()
{
    QPointer<TakeOrderState> self(this);
    const auto rows = co_await orEmpty(myAPI::getCustomerList());
    if (!self)
        co_return;
    m_customerList = rows;
    emit customersChanged();
}

QCoro::Task<void> TakeOrderState::saveCustomer(QString code, QString name)
{
    QPointer<TakeOrderState> self(this);
    m_customerCode = code;
    m_customerName = name;
    emit customerChanged();
    prefs::set(prefs::CustomerCode, code);
    prefs::set(prefs::CustomerName, name);
    co_await loadCustomerInfo(code);
    if (!self)
        co_return;
    co_await loadSaleItem();
}

bool TakeOrderState::savePersonCount(const QString &countText)
{
    const auto n = sale::readWholeNumber(countText);
    if (!n || *n < 0)
        return false;
    prefs::set(prefs::PersonQty, int(*n));
    m_personCount = int(*n);
    emit personCountChanged();
    return true;
}

QCoro::Task<void> TakeOrderState::loadOrderTable(QString zoneId, QString showTable)
{
    QPointer<TakeOrderState> self(this);
    const QString flag = zoneId.isEmpty() ? QStringLiteral("1") : showTable;
    const auto rows = co_await orEmpty(myAPI::getTableOrder(zoneId, flag));
    if (!self)
        co_return;
    m_orderTableList = rows;
    emit orderTableListChanged();
}

bool TakeOrderState::saveOrderTable(const QString &tableNo, const QString &tableName, const QString &personCountText)
{
    qDebug().noquote() << "PersonQty : " + personCountText;
    if (personCountText != QLatin1String("0")) {
        prefs::set(prefs::TableNo, tableNo);
        prefs::set(prefs::TableName, tableName);
        if (const auto n = sale::readWholeNumber(personCountText)) {
            prefs::set(prefs::PersonQty, int(*n));
            m_personCount = int(*n);
            emit personCountChanged();
        }
    }
    m_tableNo = tableNo;
    m_tableName = tableName;
    emit tableChanged();
    const bool waiting = m_saveOrderAfterTable;
    m_saveOrderAfterTable = false;
    return waiting;
}

void TakeOrderState::closeOrderTable()
{
    m_saveOrderAfterTable = false;
}

void TakeOrderState::setSaveOrderAfterTable(bool waiting)
{
    m_saveOrderAfterTable = waiting;
}

QCoro::Task<QList<myAPI::TableList>> TakeOrderState::loadTableDefaultList()
{
    QPointer<TakeOrderState> self(this);
    const auto rows = co_await orEmpty(myAPI::getTableDefaultList());
    if (self)
        m_tableList = rows;
    co_return rows;
}

QCoro::Task<void> TakeOrderState::saveDefaultTable(QString recordId, QString name)
{
    prefs::set(prefs::DefaultTableNo, recordId);
    prefs::set(prefs::TableNo, recordId);
    prefs::set(prefs::TableName, name);
    m_tableNo = recordId;
    m_sleDefaultTableNo = recordId;
    m_tableName = name;
    emit tableChanged();
    co_await loadSaleItem();
}

QCoro::Task<QList<myAPI::TableReferList>> TakeOrderState::loadZoneList()
{
    co_return co_await orEmpty(myAPI::getSelectZoneList());
}

QCoro::Task<void> TakeOrderState::saveZone(QString zoneId, QString zoneDesc)
{
    prefs::set(prefs::ZoneID, zoneId);
    prefs::set(prefs::ZoneDesc, zoneDesc);
    m_zoneID = zoneId;
    m_zoneDesc = zoneDesc;
    emit zoneChanged();
    co_await loadOrderTable(m_zoneID, m_orderShowTable);
}

QCoro::Task<void> TakeOrderState::resetPreference()
{
    QPointer<TakeOrderState> self(this);
    m_rates.discountPercent = QStringLiteral("0");
    m_customerCode.clear();
    m_customerName.clear();
    if (isPosMode())
        m_tableNo = m_sleDefaultTableNo;
    m_saveOrderAfterTable = false;
    prefs::set(prefs::DiscountPercent, m_rates.discountPercent);
    prefs::set(prefs::CustomerCode, QString());
    prefs::set(prefs::CustomerName, QString());
    // The stored table and its name always name the same table.
    prefs::set(prefs::TableNo, m_sleDefaultTableNo);
    prefs::set(prefs::TableName, getTableName(m_sleDefaultTableNo));
    if (isPosMode())
        m_tableName = getTableName(m_sleDefaultTableNo);
    emit tableChanged();
    emit customerChanged();
    co_await loadDefaultCustomer();
    if (!self)
        co_return;
    // The next totals use the default customer's discount.
    runSaleSummary();
}

// --- view preferences

void TakeOrderState::setViewCart(const QString &flag)
{
    m_viewCart = flag;
    saveLayoutView(flag == QLatin1String("Y") ? QStringLiteral("HalfMenu") : QStringLiteral("FullMenu"));
}

void TakeOrderState::saveLayoutView(const QString &layout)
{
    prefs::set(prefs::LayoutView, layout);
    m_layoutView = layout;
    m_viewCart = layout == QLatin1String("HalfMenu") ? QStringLiteral("Y") : QStringLiteral("N");
    emit viewChanged();
}

void TakeOrderState::saveOptionView(const QString &view)
{
    prefs::set(prefs::OptionView, view);
    m_optionView = view;
    emit viewChanged();
}

void TakeOrderState::saveSlideProduct(const QString &flag)
{
    prefs::set(prefs::SlideProduct, flag);
    m_slideProduct = flag;
    emit viewChanged();
}

void TakeOrderState::saveEnableTTS(bool on)
{
    prefs::set(prefs::EnableTTS, on);
    m_enableTTS = on;
    emit viewChanged();
}

void TakeOrderState::saveShowBarcodeInput(bool on)
{
    prefs::set(prefs::ShowBarcodeInput, on);
    m_showBarcodeInput = on;
    emit viewChanged();
}

void TakeOrderState::dismissLongPressHint()
{
    prefs::set(prefs::hasClosedTakeOrderLongPressHint, true);
    m_showLongPressHint = false;
    emit hintChanged(false);
}

void TakeOrderState::showLongPressHintAgain()
{
    prefs::remove(prefs::hasClosedTakeOrderLongPressHint);
    m_showLongPressHint = true;
    emit hintChanged(true);
}

QCoro::Task<void> TakeOrderState::leave()
{
    QPointer<TakeOrderState> self(this);
    prefs::set(prefs::TableNo, QString());
    prefs::set(prefs::PersonQty, 0);
    if (!m_saleItemList.isEmpty()) {
        const myAPI::WriteResult r = co_await myAPI::truncateFile(cartTable(m_deviceID));
        if (!self)
            co_return;
        if (!r.ok())
            qDebug().noquote() << "cart not emptied on leaving";
        co_await resetPreference();
    }
}

void TakeOrderState::leaveKeepingCart()
{
    prefs::set(prefs::ProductType, QString());
}

// --- kitchen order

OrderOutcome TakeOrderState::failed(const QString &message)
{
    OrderOutcome o;
    o.status = OrderOutcome::Status::Failed;
    o.orderNo = m_orderNo;
    o.message = message;
    return o;
}

QCoro::Task<int> TakeOrderState::printOrder(QString orderNo, QString *message)
{
    PrintOrder job(orderNo);
    const int printed = co_await job.getData(m_printContext);
    if (message)
        *message = job.errorMessage();
    co_return printed;
}

const QString TakeOrderState::kOrderJournalKind = QStringLiteral("TableOrder");

OrderHeaderModel TakeOrderState::orderHeaderDraft() const
{
    OrderHeaderModel h;
    h.docType = QStringLiteral("P");
    h.orderStatus = QStringLiteral("A");
    h.orderType = m_orderTypeID;
    h.personQTY = QString::number(m_personCount);
    h.tableNo = m_tableNo;
    h.billto = m_tableNo;
    h.customerCode = m_customerCode;
    h.customerType = QStringLiteral("P1");
    h.discountType = QStringLiteral("CST");
    h.orderAmount = sale::numberText(m_summary.productAmount);
    h.allowDiscountAmount = sale::numberText(m_summary.allowDiscountAmount);
    h.discountPercent = sale::numberText(m_summary.discountPercentValue);
    h.discountAmount = sale::numberText(m_summary.discountAmount);
    h.userName = m_userName;
    h.deviceID = m_deviceID;
    h.customerName = m_customerName;
    h.tableName = m_tableName;
    return h;
}

QList<OrderDetailModel> TakeOrderState::orderLinesDraft() const
{
    QList<OrderDetailModel> lines;
    for (int i = 0; i < m_saleItemList.size(); ++i) {
        const SaleItem &r = m_saleItemList.at(i);
        OrderDetailModel d;
        d.itemNo = QString::number(i + 1);
        d.productCode = r.productID;
        d.item = r.productItem;
        d.choiceValue1 = r.choiceValue1;
        d.choiceValue2 = r.choiceValue2;
        d.choiceValue3 = r.choiceValue3;
        d.productName = r.productName;
        d.orderQty = r.qty;
        d.orderCost = r.productCost;
        d.orderPrice = r.unitPrice;
        d.discountAble = r.discountAble;
        d.remark = r.remark;
        d.stock = r.stock;
        d.optionID = r.optionID;
        d.optionName1 = r.optionName1; d.optionValue1 = r.optionValue1;
        d.optionName2 = r.optionName2; d.optionValue2 = r.optionValue2;
        d.optionName3 = r.optionName3; d.optionValue3 = r.optionValue3;
        d.optionName4 = r.optionName4; d.optionValue4 = r.optionValue4;
        d.optionName5 = r.optionName5; d.optionValue5 = r.optionValue5;
        d.optionName6 = r.optionName6; d.optionValue6 = r.optionValue6;
        lines.append(d);
    }
    return lines;
}

QCoro::Task<bool> TakeOrderState::undoUnfinishedOrders(bool tell)
{
    QPointer<TakeOrderState> self(this);
    bool all = true;
    for (const QString &key : journal::SaveJournal::unfinished(kOrderJournalKind)) {
        journal::SaveJournal j(kOrderJournalKind, key);
        const journal::RunResult r = co_await journal::run(j, ordersteps::undoSteps(j));
        if (!self)
            co_return false;
        if (!r.ok) {
            qDebug().noquote() << "half-written order not cancelled yet:" << ordersteps::orderNo(j);
            all = false;
            continue;
        }
        const QString no = ordersteps::orderNo(j);
        const bool anything = !ordersteps::undoSteps(j).isEmpty();
        j.forget();
        if (tell && anything)
            emit unfinishedHandled(journal::toldUndone(no));
    }
    co_return all;
}

QCoro::Task<void> TakeOrderState::undoUnfinished()
{
    QPointer<TakeOrderState> self(this);
    CounterSaleReceipt sales;
    co_await sales.undoUnfinished();
    if (!self)
        co_return;
    for (const QString &note : sales.notes)
        emit unfinishedHandled(note);
    co_await undoUnfinishedOrders(true);
}

QCoro::Task<OrderOutcome> TakeOrderState::saveOrder()
{
    QPointer<TakeOrderState> self(this);
    OrderOutcome outcome;
    if (m_savingOrder) {
        outcome.status = OrderOutcome::Status::Busy;
        co_return outcome;
    }
    m_savingOrder = true;
    emit orderSavingChanged(true);
    co_await acquireCart();
    if (!self)
        co_return outcome;

    auto finish = [this](OrderOutcome o) {
        releaseCart();
        m_savingOrder = false;
        emit orderSavingChanged(false);
        return o;
    };

    if (m_saleItemList.isEmpty()) {
        outcome.status = OrderOutcome::Status::EmptyCart;
        outcome.message = qtTrId("msg.NoOrderData");
        co_return finish(outcome);
    }
    if (m_totalsStale) {
        outcome.status = OrderOutcome::Status::StaleTotals;
        outcome.message = qtTrId("sale.TotalsStale");
        co_return finish(outcome);
    }

    try {
        emit orderStep(10);
        // An order an earlier save left half stored is cancelled first: it
        // must not stay open on its table to be billed.
        const bool cleared = co_await undoUnfinishedOrders(true);
        if (!self)
            co_return outcome;
        if (!cleared)
            co_return finish(failed(qtTrId("sale.OrderHeaderNotStored") + QLatin1Char(' ')
                                    + qtTrId("client.ServiceNotReached")));

        journal::SaveJournal j(kOrderJournalKind, QUuid::createUuid().toString(QUuid::WithoutBraces));
        j.open(journal::Rule::Undo);
        auto kitchenRows = std::make_shared<QList<OrderKdsModel>>();
        const QList<journal::Step> steps =
            ordersteps::storeSteps(j, orderHeaderDraft(), orderLinesDraft(), m_tableList, kitchenRows);
        const journal::RunResult stored = co_await journal::run(j, steps);
        if (!self)
            co_return outcome;
        m_orderNo = ordersteps::orderNo(j);
        if (!stored.ok) {
            QString message;
            if (stored.step == QLatin1String("order.number")) {
                outcome.status = OrderOutcome::Status::NoOrderNumber;
                outcome.message = qtTrId("sale.NoOrderNumber");
            } else if (stored.step == QLatin1String("order.header")) {
                message = qtTrId("sale.OrderHeaderNotStored") + QLatin1Char(' ') + stored.userMessage();
            } else if (stored.step.startsWith(QLatin1String("order.line/"))) {
                message = qtTrId("sale.OrderLineNotStored").arg(stored.step.section(QLatin1Char('/'), 1).toInt())
                          + QLatin1Char(' ') + stored.userMessage();
            } else {
                message = qtTrId("sale.KitchenRowsNotStored") + QLatin1Char(' ') + stored.userMessage();
            }
            co_await undoUnfinishedOrders(false);
            if (!self)
                co_return outcome;
            if (outcome.status == OrderOutcome::Status::NoOrderNumber)
                co_return finish(outcome);
            co_return finish(failed(message));
        }
        j.forget();
        m_orderKdsList = *kitchenRows;
        emit orderStep(80);

        // The order is stored: from here on nothing undoes it.
        outcome.status = OrderOutcome::Status::Saved;
        outcome.orderNo = m_orderNo;
        outcome.departments = int(m_orderKdsList.size());
        QString printMessage;
        outcome.printed = co_await printOrder(m_orderNo, &printMessage);
        if (!self)
            co_return outcome;
        outcome.printMessage = printMessage;
        emit orderStep(90);

        forgetSignature();
        const myAPI::WriteResult emptied = co_await myAPI::truncateFile(cartTable(m_deviceID));
        if (!self)
            co_return outcome;
        if (!emptied.ok()) {
            outcome.cartKept = true;
            outcome.message = qtTrId("sale.CartNotEmptied") + QLatin1Char(' ') + emptied.userMessage();
        }
        co_await resetPreference();
        if (!self)
            co_return outcome;
        co_await reloadCartLocked();
        if (!self)
            co_return outcome;
        emit orderStep(100);
        co_return finish(outcome);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "order save:" << e.what();
        if (!self)
            co_return outcome;
        co_return finish(failed(myAPI::WriteResult::unreached(QString::fromUtf8(e.what())).userMessage()));
    }
}
