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
    // One grid cell: the screen's width shared by its columns, 110 pixels high.
    void setCardSize(const QSize &size) { m_size = size; }

private:
    QSize m_size{280, 110};
};
