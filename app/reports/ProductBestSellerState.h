#pragma once
// The best-selling products report without its window: products ranked by
// quantity or amount over a range, and the pie items of the same rows.

#include "shell/Money.h"
#include "ReportItem.h"
#include "ReportRangeState.h"

#include "records/ProductBestSellerModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QUrl>

class ProductBestSellerState : public ReportRangeState
{
    Q_OBJECT
public:
    explicit ProductBestSellerState(QObject *parent = nullptr);

    QString serverName;
    QString cloudID;
    QString sort = QStringLiteral("Qty");        // "Qty" or "Amount"
    QString limit = QStringLiteral("10");        // "10", "20", "50", "100"
    QString selectedItemsOnly = QStringLiteral("1");
    static QStringList limitChoices();
    QList<ProductBestSellerModel> menuListData;
    Money amountTotal;   // SumAmount of the rows, whatever the sort

    void loadPref();
    void reload() override { loadPref(); }
    QCoro::Task<> getDatalist();

    // Filter changes; each stores and loads. chooseSort of the current sort
    // changes nothing (false); chooseLimit always loads.
    bool chooseSort(const QString &choice);
    void chooseSelectedItemsOnly(bool on);
    void chooseLimit(const QString &choice);

    // Where a product's picture is on the service ("" without a file name).
    QUrl pictureUrl(const ProductBestSellerModel &row) const;
    // The pie of the rows: quantity or amount, as sorted.
    QList<ReportItem> pieItems() const;
    // "menu.product_best_seller - app.FromProductQuantity" (or FromSaleAmount), translated.
    QString pieTitle() const;

private:
    void readPreferences();
};
