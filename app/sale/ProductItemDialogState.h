#pragma once
// The add-item dialog's logic: a product's choice row, options, quantity,
// remark and, for a product sold at an open price, the price.

#include "ItemDialogState.h"
#include "OrderItemOption.h"

#include <optional>

class ProductItemDialogState : public ItemDialogState
{
    Q_OBJECT
public:
    // What Save hands to CartState::addProductToSaleItemList.
    struct Result {
        myAPI::Product product;
        std::optional<myAPI::ProductChoice> choice;
        OrderItemOption options;
        int choiceIndex = -1;
        QString qty;
        QString price;
        QString remark;
    };

    ProductItemDialogState(myAPI::Product product, QList<myAPI::RemarkList> remarks, QObject *parent = nullptr);

    const myAPI::Product &product() const { return m_product; }
    // The price field is offered for a product whose price is exactly "0",
    // unless the chosen choice row carries a price of its own.
    bool hasOpenPrice() const;
    QString priceText() const { return m_price; }
    void setPriceText(const QString &text);

    QCoro::Task<void> doGetData();
    QCoro::Task<void> handleChoiceChanged(int index);
    // nullopt, with refused(), when the line cannot be saved yet: no
    // quantity above 0, or an open price without a price.
    std::optional<Result> saveOrderItem();

protected:
    Money basePrice() const override;

private:
    myAPI::Product m_product;
    QString m_price;
};
