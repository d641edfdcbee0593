#pragma once
// The logic of the catalogue list: the product-type filter (remembered on
// the device), the product list read for it, the name search on the device,
// the record handed to the product editor and the editor's call-back.

#include "client/SaleReplyRecords.h"
#include "client/ReadState.h"
#include "records/ProductModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// One entry of the catalogue's type filter ("0" is every product).
namespace catalogue {

struct ProductTypeList {
    QString recordID;
    QString description;
    bool operator==(const ProductTypeList &) const = default;
};

} // namespace catalogue

class FoodMenuState : public QObject
{
    Q_OBJECT
public:
    explicit FoodMenuState(QObject *parent = nullptr);


    void initState();                    // starts doInitial, not waited for
    QCoro::Task<> doInitial();

    const QList<catalogue::ProductTypeList> &typeEntries() const { return m_typeEntries; }
    const QString &selectedTypeDesc() const { return m_selectedTypeDesc; }
    const QString &defaultTypeId() const { return m_defaultTypeId; }
    const QList<myAPI::Product> &productList() const { return m_productList; }
    const QList<myAPI::Product> &productListFilter() const { return m_productListFilter; }
    bool isSearching() const { return m_isSearching; }
    const QString &searchText() const { return m_searchText; }

    // "ALL" for the all-products label, any other label as it stands.
    static QString typeText(const QString &label);

    // The filter drop-down's change.
    void chooseType(const QString &label);
    QCoro::Task<> setProductTypeValue(QString label);
    // Pull to refresh.
    QCoro::Task<> refresh();

    // The reads that failed (the product types, the products), one per line,
    // naming each read and why; "" when all answered. What was shown before
    // a failed read stays (nothing at the first open).
    // For the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }
    bool typesFailed() const { return m_reads.has(QStringLiteral("types")); }
    bool productsFailed() const { return m_reads.has(QStringLiteral("products")); }

    void searchSwitch();
    void onSearch(const QString &text);
    void clearSearch();

    // Picture address of a row, with its version suffix.
    QString pictureUrl(const myAPI::Product &row) const;
    int pictureVersion(const QString &recordId) const { return m_pictureVersions.value(recordId, 0); }

    // The record for the editor: read anew for "Edit", the new-product defaults for "Add".
    // nullopt when the product could not be read (the editor is not opened).
    QCoro::Task<std::optional<QList<ProductModel>>> doGetProductItem(QString mode, int index);
    static ProductModel newProduct();
    // The index of the first row with that record id, or -1.
    int indexOfRecord(const QString &recordId) const;

    QCoro::Task<> actionBack(QList<myAPI::Product> productList, QList<ProductModel> products, QString mode, int index,
                             QString productId, QString productName, QString imageFile, QString typeLabel,
                             QString searchText);

signals:
    void typesChanged();
    void selectionChanged(const QString &label);
    void listChanged();
    void searchingChanged(bool on);
    void searchTextChanged(const QString &text);
    void loadingShown(bool on);
    // A changed picture: the widget drops the cached copy of that address.
    void pictureDropped(const QString &url);
    void snack(const QString &message);

private:
    // The filter's entries: every product, then the types; throws myAPI::ApiError.
    QCoro::Task<QList<catalogue::ProductTypeList>> doProductTypeList();
    // Reads again what failed: the types (then the products for the filter), or the products.
    QCoro::Task<> readWhatFailed();
    QCoro::Task<> loadProductFirst(QString typeText);
    QCoro::Task<> loadProduct(QString typeText, QString searchText);
    QList<myAPI::Product> filtered(const QString &text) const;

    QString m_serverName;
    QString m_cloudId;
    QList<catalogue::ProductTypeList> m_typeEntries;
    QString m_selectedTypeDesc;
    QString m_defaultTypeId;
    bool m_isSearching = false;
    QString m_searchText;
    QList<myAPI::Product> m_productList;
    QList<myAPI::Product> m_productListFilter;
    QHash<QString, int> m_pictureVersions;
    quint64 m_loadRequest = 0;
    ReadState m_reads{[this] { return readWhatFailed(); }};
};
