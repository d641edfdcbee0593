#pragma once
// Paints one product card: the picture in a 100 x 100 square on the left,
// the product type (bold) and the name on the right.

#include <QStyledItemDelegate>

class FoodMenuCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
