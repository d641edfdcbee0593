#pragma once
// The sale screen's logic, without a window: the device's cart kept on the
// service, its totals, the sale's context (mode, table, customer, persons,
// order type, zone), the product lists and the kitchen-order save. The sale
// screen, the payment dialog, the table service and the previews bind to it.

#include "OrderItemOption.h"
#include "SaleSummary.h"

#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"
#include "printing/PrintJobs.h"
#include "records/CustomerModel.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "records/OrderKdsModel.h"
#include "records/OrderTableModel.h"
#include "records/ProductModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace sale {

// One entry of the product-type drop-down.
struct ProductTypeList {
    QString recordID;
    QString description;  // shown
    QString productType;  // the filter sent to the product search and stored
    bool operator==(const ProductTypeList &) const = default;
};

// What became of an Order.
struct OrderOutcome {
    enum class Status {
        Saved,          // stored; see printed and printMessage
        Busy,           // a save is running: nothing done
        EmptyCart,      // nothing to order
        StaleTotals,    // the totals could not be worked out: reload first
        NoOrderNumber,  // the service gave no number: nothing stored
        Failed          // a write failed: message says which; the cart is kept
    };
    Status status = Status::Failed;
    QString orderNo;
    int printed = 0;         // kitchen tickets printed
    int departments = 0;     // kitchen departments of the order
    QString printMessage;    // why a ticket did not print ("" when all did)
    QString message;         // what to show for a refusal or a failure
    bool cartKept = false;   // stored, but the cart could not be emptied
};

} // namespace sale

class TakeOrderState : public QObject
{
    Q_OBJECT
public:
    explicit TakeOrderState(QObject *parent = nullptr);
    ~TakeOrderState() override;

    // --- Start: copies the settings, prepares the device's cart on the service
    // and loads the lists. Reads that fail leave their lists empty.
    QCoro::Task<void> start();
    bool isStarted() const { return m_started; }

    // --- Context
    QString saleMode() const { return m_saleMode; }
    bool isPosMode() const { return m_saleMode == QLatin1String("POS"); }
    QString tableNo() const { return m_tableNo; }
    QString tableName() const { return m_tableName; }
    QString defaultTableNo() const { return m_sleDefaultTableNo; }
    int personCount() const { return m_personCount; }
    QString customerCode() const { return m_customerCode; }
    QString customerName() const { return m_customerName; }
    QString discountPercent() const { return m_rates.discountPercent; }
    QString zoneID() const { return m_zoneID; }
    QString zoneDesc() const { return m_zoneDesc; }
    QString orderTypeID() const { return m_orderTypeID; }
    QString orderTypeDesc() const { return m_orderTypeDesc; }
    QString orderNo() const { return m_orderNo; }
    // What the kitchen tickets tell the screen of their progress.
    void setPrintPrompts(PrintJobs::Prompts prompts) { m_printPrompts = std::move(prompts); }
    QString deviceID() const { return m_deviceID; }
    QString posID() const { return m_posID; }
    bool accessOrder() const { return m_accessOrder == QLatin1String("Y"); }
    bool accessReceipt() const { return m_accessReceipt == QLatin1String("Y"); }
    bool saveOrderAfterTable() const { return m_saveOrderAfterTable; }
    // The Description of the first table whose number is `tableNo`, "" when none.
    QString getTableName(const QString &tableNo) const;

    // --- Lists
    const QList<myAPI::SaleItem> &saleItemList() const { return m_saleItemList; }
    int saleItemCount() const { return int(m_saleItemList.size()); }
    const QList<sale::ProductTypeList> &productTypeList() const { return m_productTypeList; }
    const QList<myAPI::Product> &productList() const { return m_productList; }
    const QList<myAPI::Product> &productListFilter() const { return m_productListFilter; }
    const QList<myAPI::OrderTypeList> &orderTypeList() const { return m_orderTypeList; }
    const QList<myAPI::TableList> &tableList() const { return m_tableList; }
    const QList<OrderTableModel> &orderTableList() const { return m_orderTableList; }
    const QList<CustomerModel> &customerList() const { return m_customerList; }
    const QList<CustomerModel> &customerInfo() const { return m_customerInfo; }
    const QList<myAPI::RemarkList> &remarkList() const { return m_remarkList; }
    const QList<myAPI::BuffetList> &buffetList() const { return m_buffetList; }
    const QList<ProductModel> &barcodeProducts() const { return m_barcodeProducts; }
    const QList<OrderKdsModel> &orderKdsList() const { return m_orderKdsList; }

    // --- Totals of the cart as last loaded
    const sale::SaleSummary &summary() const { return m_summary; }
    const sale::SaleRates &rates() const { return m_rates; }
    QString serviceChargeText() const { return m_serviceChargeText; }
    // True when the last cart could not be read or priced: Pay and Order
    // must wait for a reload that succeeds rather than offer old amounts.
    bool totalsStale() const { return m_totalsStale; }
    // What Pay hands to the payment dialog as the amount due.
    QString grandTotal() const { return m_summary.grandTotal; }
    bool canPay() const { return !m_saleItemList.isEmpty() && !m_totalsStale && accessReceipt(); }

    // --- View preferences
    QString productType() const { return m_productType; }       // filter code
    QString productTypeDesc() const { return m_productTypeDesc; } // shown label
    QString optionView() const { return m_optionView; }
    QString layoutView() const { return m_layoutView; }
    QString viewCart() const { return m_viewCart; }
    QString slideProduct() const { return m_slideProduct; }
    bool enableTTS() const { return m_enableTTS; }
    bool showBarcodeInput() const { return m_showBarcodeInput; }
    bool showLongPressHint() const { return m_showLongPressHint; }

    // --- Cart. Every change is posted, then the rows are read again and the
    // totals rerun. Changes run one after another, so an add always decides
    // between a new row and a repeat on the rows its predecessor left.
    // False when the change did not reach the service or was refused
    // (writeFailed carries the message).
    QCoro::Task<bool> addProductToSaleItemList(myAPI::Product product, std::optional<myAPI::ProductChoice> choice,
                                               std::optional<OrderItemOption> options, int choiceIndex,
                                               QString qty, QString price, QString remark, QString tileKey = {});
    QCoro::Task<bool> updateOrderItem(myAPI::SaleItem row, QString item, QString qty, QStringList choiceValues,
                                      QStringList optionNames, QStringList optionValues, QString unitPrice,
                                      QString remark);
    QCoro::Task<bool> deleteOrderItem(myAPI::SaleItem row);
    // Empties the whole cart and resets the sale (after the user said yes).
    QCoro::Task<bool> clearCart();
    QCoro::Task<bool> loadSaleItem();
    // A product the grid adds at once (no choice rows, no options, a price above 0).
    static bool isProductExtend(const myAPI::Product &product);

    // --- Products
    QCoro::Task<void> loadProduct(QString typeCode, QString search);
    QCoro::Task<void> setProductTypeValue(QString label);
    QCoro::Task<void> onSearch(QString typeLabel, QString search);
    QCoro::Task<void> onClear(QString typeLabel, QString search);
    QString productTypeCode(const QString &label) const;
    // Looks the code up; the products found are barcodeProducts() (empty: none).
    QCoro::Task<bool> doGetBarCode(QString code);

    // --- Context changes, mirrored in the preferences
    void setOrderTypeValue(const QString &description);
    QCoro::Task<void> saveCustomer(QString code, QString name);
    QCoro::Task<void> loadCustomerInfo(QString code);
    QCoro::Task<void> loadDefaultCustomer();
    QCoro::Task<void> loadCustomerList();
    // False (and nothing changes) when the text is not a whole number.
    bool savePersonCount(const QString &countText);
    QCoro::Task<void> loadOrderTable(QString zoneId, QString showTable);
    // True when an Order was waiting for this table: the caller runs it now.
    bool saveOrderTable(const QString &tableNo, const QString &tableName, const QString &personCountText);
    void closeOrderTable();
    void setSaveOrderAfterTable(bool waiting);
    QCoro::Task<QList<myAPI::TableList>> loadTableDefaultList();
    QCoro::Task<void> saveDefaultTable(QString recordId, QString name);
    QCoro::Task<QList<myAPI::TableReferList>> loadZoneList();
    QCoro::Task<void> saveZone(QString zoneId, QString zoneDesc);
    QCoro::Task<void> resetPreference();

    // --- View preferences
    void setViewCart(const QString &flag);
    void saveLayoutView(const QString &layout);
    void saveOptionView(const QString &view);
    void saveSlideProduct(const QString &flag);
    void saveEnableTTS(bool on);
    void saveShowBarcodeInput(bool on);
    void dismissLongPressHint();
    void showLongPressHintAgain();
    // Back: clears the table and persons, empties a non-empty cart.
    QCoro::Task<void> leave();
    // Back held: the next opening starts with every product.
    void leaveKeepingCart();

    // --- Kitchen order: number, header, lines, kitchen-display rows, tickets,
    // then the cart is emptied and the context reset. Stops at the first
    // failed write and keeps the cart for a retry. One save at a time.
    // Through the save journal; rule: undo. A failed order is cancelled at
    // once (or, when that fails too, by the next save or the next start).
    QCoro::Task<sale::OrderOutcome> saveOrder();
    // The screen's start: counter sales and orders left half stored are
    // undone, each said in unfinishedHandled.
    QCoro::Task<void> undoUnfinished();
    static const QString kOrderJournalKind;
    bool isSavingOrder() const { return m_savingOrder; }

signals:
    void started();
    void cartChanged();                 // saleItemList replaced
    void totalsChanged();               // summary() recomputed
    void totalsStaleChanged(bool stale);
    void productAdded(const QString &tileKey, bool animate);
    void speak(const QString &text);    // only while speech is on
    void writeFailed(const QString &message);
    void cartLoadFailed(const QString &message);
    void productsChanged();
    void productTypesChanged();
    void orderTypesChanged();
    void tableChanged();                // tableNo / tableName
    void personCountChanged();
    void customerChanged();             // code, name, discount percent
    void customersChanged();            // customerList
    void zoneChanged();
    void orderTableListChanged();
    void remarksChanged();
    void viewChanged();                 // view preferences
    void hintChanged(bool shown);
    void orderSavingChanged(bool saving);
    void orderStep(int percent);        // progress of a kitchen-order save
    void unfinishedHandled(const QString &message);   // a document left half stored was undone
    void cartIdle();                    // internal: a cart change finished

protected:
    // Prints the kitchen tickets of a stored order; returns the number printed
    // and sets `message` when a ticket did not print.
    virtual QCoro::Task<int> printOrder(QString orderNo, QString *message);

private:
    QCoro::Task<void> acquireCart();
    QCoro::Task<bool> undoUnfinishedOrders(bool tell);
    OrderHeaderModel orderHeaderDraft() const;
    QList<OrderDetailModel> orderLinesDraft() const;
    void releaseCart();
    QCoro::Task<bool> reloadCartLocked();
    // After a change was posted under the cart lock: reports a refusal, reads
    // the cart back (after a refusal too when asked), runs `onReadBack` when
    // the stored change was read back, and lets the next change go.
    QCoro::Task<bool> settleChange(myAPI::WriteResult result, bool readAnyway,
                                   std::function<void()> onReadBack = {});
    void runSaleSummary();
    void forgetSignature();
    QCoro::Task<void> doGetRemarkList();
    QCoro::Task<void> loadTypes();
    QCoro::Task<void> loadOrderTypes();
    void getDefaultTable();
    void setStale(bool stale);
    sale::OrderOutcome failed(const QString &message);

    bool m_started = false;
    bool m_cartBusy = false;
    bool m_savingOrder = false;
    bool m_totalsStale = false;
    bool m_saveOrderAfterTable = false;

    QString m_saleMode;
    QString m_tableNo;
    QString m_tableName;
    QString m_sleDefaultTableNo;
    int m_personCount = 0;
    QString m_customerCode;
    QString m_customerName;
    QString m_zoneID;
    QString m_zoneDesc;
    QString m_orderShowTable;
    QString m_orderTypeID = QStringLiteral("1");
    QString m_orderTypeDesc;
    QString m_orderNo;
    PrintJobs::Prompts m_printPrompts;
    QString m_userName;
    QString m_deviceID;
    QString m_posID;
    QString m_accessOrder;
    QString m_accessReceipt;
    QString m_serviceChargeText = QStringLiteral("0");
    sale::SaleRates m_rates;
    sale::SaleSummary m_summary;

    QString m_productType = QStringLiteral("ALL");
    QString m_productTypeDesc;
    QString m_optionView = QStringLiteral("GridView");
    QString m_layoutView = QStringLiteral("FullMenu");
    QString m_viewCart = QStringLiteral("N");
    QString m_slideProduct = QStringLiteral("Y");
    bool m_enableTTS = false;
    bool m_showBarcodeInput = false;
    bool m_showLongPressHint = false;

    QList<myAPI::SaleItem> m_saleItemList;
    QList<sale::ProductTypeList> m_productTypeList;
    QList<myAPI::Product> m_productList;
    QList<myAPI::Product> m_productListFilter;
    QList<myAPI::OrderTypeList> m_orderTypeList;
    QList<myAPI::TableList> m_tableList;
    QList<OrderTableModel> m_orderTableList;
    QList<CustomerModel> m_customerList;
    QList<CustomerModel> m_customerInfo;
    QList<myAPI::RemarkList> m_remarkList;
    QList<myAPI::BuffetList> m_buffetList;
    QList<ProductModel> m_barcodeProducts;
    QList<OrderKdsModel> m_orderKdsList;
    int m_productLoadGeneration = 0;

    // The last add: the 17 texts that make a repeat, and the row it went to.
    QStringList m_lastSignature;
    QString m_lastRowId;
};
