#pragma once
// The edit-line dialog's logic: restores a cart line's choice row and
// options by name and hands back what the user changed.

#include "ItemDialogState.h"

class OrderItemDialogState : public ItemDialogState
{
    Q_OBJECT
public:
    // What Save hands to CartState::updateOrderItem.
    struct Result {
        myAPI::SaleItem line;
        QString item;
        QString qty;
        QStringList choiceValues;   // 3
        QStringList optionNames;    // 6
        QStringList optionValues;   // 6
        QString unitPrice;
        QString remark;
    };

    // `productOptionId`: the product's option group, for a line added without
    // a choice row (such a line carries no OptionID of its own).
    OrderItemDialogState(myAPI::SaleItem line, QList<myAPI::RemarkList> remarks, QString productOptionId = {},
                         QObject *parent = nullptr);

    const myAPI::SaleItem &saleItem() const { return m_line; }
    // The row that matched the line (-1: none); the mark starts there.
    int choicePointer() const { return m_choicePointer; }
    bool choiceChanged() const { return m_choiceChanged; }

    QCoro::Task<void> doGetData();
    QCoro::Task<void> handleChoiceChanged(int index);
    std::optional<Result> saveOrderItem();

protected:
    Money basePrice() const override;

private:
    int chosenRow() const;
    // The unit price a line takes from choice row `row`.
    QString rowPrice(int row) const;

    myAPI::SaleItem m_line;
    QString m_productOptionId;
    int m_choicePointer = -1;
    bool m_choiceChanged = false;
    QStringList m_choiceValues;
    QStringList m_optionNames;
    QStringList m_optionValues;
};
